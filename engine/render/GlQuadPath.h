#pragma once
// Our own way of handing quads to the GL driver under SDL's OpenGL renderer: one shader program of
// ours (the picture SDL's own textured-geometry shader gives, to the byte), the frame's vertices in
// a vertex buffer kept on the driver's side and written only where they changed, and one index
// buffer of two triangles a quad made once. SDL's renderer still makes the context, the textures
// and the targets, and draws everything else (clears, filled rectangles, target copies).
//
// SDL keeps a record of the driver's state and does not look at the driver again. So the quads
// are drawn in passes: begin() notes what SDL left (program, blending, viewport, scissor) and sets
// ours; end() puts SDL's back, so its record stays true. Textures are bound through SDL
// (SDL_GL_BindTexture), which updates that record itself.
//
// Each program is compiled when the first quad that needs it is drawn, not when the renderer is
// made: a run compiles only what it draws with (pictures with alpha or without, under tinted or
// plain white vertices).
#include <cstdint>
#include <memory>

struct SDL_Texture;

namespace eng {

// A quad's corner in screen pixels as the driver takes it, and as SDL takes it too (SDL_Vertex's
// layout: position, colour bytes, texture coordinates).
struct QuadVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

class GlQuadPath {
public:
    using Vertex = QuadVertex;

    // The path for the current GL context, or null when the driver lacks what it needs.
    static std::unique_ptr<GlQuadPath> load();
    ~GlQuadPath();
    GlQuadPath(const GlQuadPath&) = delete;
    GlQuadPath& operator=(const GlQuadPath&) = delete;

    // The buffer holds at least `vertices` vertices from now on; when it has to grow, `all`
    // (`held` vertices: everything the buffer held) is written into the new one.
    void reserve(int vertices, const Vertex* all, int held);
    // Writes count vertices at `first` of the buffer.
    void write(int first, int count, const Vertex* vertices);

    // Draws into a w x h picture: the screen (y down, flipped to GL's y up) or a target (y as
    // the texture's rows), cut to the scissor box when given (x, y from the bottom left, w, h).
    // False when the buffers cannot be made (then nothing is drawn and end() is not needed).
    bool begin(int width, int height, bool screen, const int* scissor);
    // Draws `vertices` vertices (whole quads) from `first` of the buffer with the texture (held:
    // the same vertices on our side); false when it cannot (a format or a driver our shaders do
    // not take), for SDL to draw them.
    bool draw(SDL_Texture* texture, int first, int vertices, const Vertex* held);
    void end();
    bool inPass() const { return inPass_; }

private:
    struct Calls;
    struct Program {
        unsigned id = 0;
        int projection = -1;
        bool failed = false;
        bool projectionSet = false;
    };
    GlQuadPath() = default;
    bool makeProgram(Program& program, const char* vertexSource, const char* fragmentSource);
    bool makeBuffers();
    // Puts the program for pictures with (or without) alpha, under tinted (or white, opaque)
    // vertices, to use; made the first time.
    bool use(bool withAlpha, bool tinted);
    void setBlending(bool on);

    std::unique_ptr<Calls> gl_;
    Program programs_[2][2];
    Program* current_ = nullptr;
    float projection_[16] = {};
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int capacity_ = 0;
    bool inPass_ = false;
    bool blending_ = true;
    // What SDL left, put back by end().
    int sdlProgram_ = 0;
    bool sdlBlend_ = false;
    int sdlBlendFuncs_[4] = {};
    int sdlBlendEquations_[2] = {};
    int sdlViewport_[4] = {};
    bool sdlScissorOn_ = false;
    int sdlScissor_[4] = {};
};

}  // namespace eng
