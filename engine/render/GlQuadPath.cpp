#include "engine/render/GlQuadPath.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {

// Attribute places, fixed before linking. Position is 0: on a compatibility context attribute 0
// is the one that makes a vertex.
constexpr GLuint kPosition = 0, kColor = 1, kTexCoord = 2;
// Quads the index buffer covers (16-bit indices, as every GL ES 2 driver takes them); a longer
// batch is drawn in pieces.
constexpr int kIndexedQuads = 16384;

// SDL's own textured-geometry shaders in generic attributes: the same operations in the same
// order, so the driver works every pixel out as it does for SDL. Two pictures: with their alpha
// (RGBA), and without (RGB: the fourth byte of a 32-bit pixel is no alpha, it is read as 1).
// Quads of white, fully opaque vertices (most tiles and sprites) are drawn by a shader without
// the colour: the picture times exactly 1.0 is the picture, and the driver sets up and
// interpolates one value fewer for every triangle and pixel.
const char* const kTintedVertexShader =
    "uniform mat4 u_projection;\n"
    "attribute vec2 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);\n"
    "    v_color = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

const char* const kPlainVertexShader =
    "uniform mat4 u_projection;\n"
    "attribute vec2 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

#define SKARNOX_FRAGMENT_HEAD    \
    "#ifdef GL_ES\n"             \
    "precision mediump float;\n" \
    "#endif\n"                   \
    "varying vec2 v_texCoord;\n" \
    "uniform sampler2D u_texture;\n"

// By [with alpha][tinted].
const char* const kFragmentShaders[2][2] = {
    {SKARNOX_FRAGMENT_HEAD "void main()\n"
                           "{\n"
                           "    gl_FragColor = texture2D(u_texture, v_texCoord);\n"
                           "    gl_FragColor.a = 1.0;\n"
                           "}\n",
     SKARNOX_FRAGMENT_HEAD "varying vec4 v_color;\n"
                           "void main()\n"
                           "{\n"
                           "    gl_FragColor = texture2D(u_texture, v_texCoord);\n"
                           "    gl_FragColor.a = 1.0;\n"
                           "    gl_FragColor *= v_color;\n"
                           "}\n"},
    {SKARNOX_FRAGMENT_HEAD "void main()\n"
                           "{\n"
                           "    gl_FragColor = texture2D(u_texture, v_texCoord);\n"
                           "}\n",
     SKARNOX_FRAGMENT_HEAD "varying vec4 v_color;\n"
                           "void main()\n"
                           "{\n"
                           "    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;\n"
                           "}\n"}};

#undef SKARNOX_FRAGMENT_HEAD

}  // namespace

// The GL 2.0 entry points the path uses, from the current context.
struct GlQuadPath::Calls {
    void(APIENTRY* getIntegerv)(GLenum, GLint*) = nullptr;
    GLboolean(APIENTRY* isEnabled)(GLenum) = nullptr;
    void(APIENTRY* enable)(GLenum) = nullptr;
    void(APIENTRY* disable)(GLenum) = nullptr;
    void(APIENTRY* viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* scissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* blendFuncSeparate)(GLenum, GLenum, GLenum, GLenum) = nullptr;
    void(APIENTRY* blendEquationSeparate)(GLenum, GLenum) = nullptr;
    GLuint(APIENTRY* createShader)(GLenum) = nullptr;
    void(APIENTRY* shaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*) = nullptr;
    void(APIENTRY* compileShader)(GLuint) = nullptr;
    void(APIENTRY* getShaderiv)(GLuint, GLenum, GLint*) = nullptr;
    void(APIENTRY* deleteShader)(GLuint) = nullptr;
    GLuint(APIENTRY* createProgram)() = nullptr;
    void(APIENTRY* attachShader)(GLuint, GLuint) = nullptr;
    void(APIENTRY* bindAttribLocation)(GLuint, GLuint, const GLchar*) = nullptr;
    void(APIENTRY* linkProgram)(GLuint) = nullptr;
    void(APIENTRY* getProgramiv)(GLuint, GLenum, GLint*) = nullptr;
    void(APIENTRY* deleteProgram)(GLuint) = nullptr;
    void(APIENTRY* useProgram)(GLuint) = nullptr;
    GLint(APIENTRY* getUniformLocation)(GLuint, const GLchar*) = nullptr;
    void(APIENTRY* uniform1i)(GLint, GLint) = nullptr;
    void(APIENTRY* uniformMatrix4fv)(GLint, GLsizei, GLboolean, const GLfloat*) = nullptr;
    void(APIENTRY* genBuffers)(GLsizei, GLuint*) = nullptr;
    void(APIENTRY* deleteBuffers)(GLsizei, const GLuint*) = nullptr;
    void(APIENTRY* bindBuffer)(GLenum, GLuint) = nullptr;
    void(APIENTRY* bufferData)(GLenum, GLsizeiptr, const void*, GLenum) = nullptr;
    void(APIENTRY* bufferSubData)(GLenum, GLintptr, GLsizeiptr, const void*) = nullptr;
    void(APIENTRY* vertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) = nullptr;
    void(APIENTRY* enableVertexAttribArray)(GLuint) = nullptr;
    void(APIENTRY* disableVertexAttribArray)(GLuint) = nullptr;
    void(APIENTRY* drawElements)(GLenum, GLsizei, GLenum, const void*) = nullptr;

    bool load() {
        bool all = true;
        auto get = [&all](auto& entry, const char* name) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(SDL_GL_GetProcAddress(name));
            all = all && entry;
        };
        get(getIntegerv, "glGetIntegerv");
        get(isEnabled, "glIsEnabled");
        get(enable, "glEnable");
        get(disable, "glDisable");
        get(viewport, "glViewport");
        get(scissor, "glScissor");
        get(blendFuncSeparate, "glBlendFuncSeparate");
        get(blendEquationSeparate, "glBlendEquationSeparate");
        get(createShader, "glCreateShader");
        get(shaderSource, "glShaderSource");
        get(compileShader, "glCompileShader");
        get(getShaderiv, "glGetShaderiv");
        get(deleteShader, "glDeleteShader");
        get(createProgram, "glCreateProgram");
        get(attachShader, "glAttachShader");
        get(bindAttribLocation, "glBindAttribLocation");
        get(linkProgram, "glLinkProgram");
        get(getProgramiv, "glGetProgramiv");
        get(deleteProgram, "glDeleteProgram");
        get(useProgram, "glUseProgram");
        get(getUniformLocation, "glGetUniformLocation");
        get(uniform1i, "glUniform1i");
        get(uniformMatrix4fv, "glUniformMatrix4fv");
        get(genBuffers, "glGenBuffers");
        get(deleteBuffers, "glDeleteBuffers");
        get(bindBuffer, "glBindBuffer");
        get(bufferData, "glBufferData");
        get(bufferSubData, "glBufferSubData");
        get(vertexAttribPointer, "glVertexAttribPointer");
        get(enableVertexAttribArray, "glEnableVertexAttribArray");
        get(disableVertexAttribArray, "glDisableVertexAttribArray");
        get(drawElements, "glDrawElements");
        return all;
    }
};

std::unique_ptr<GlQuadPath> GlQuadPath::load() {
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, x) == offsetof(SDL_Vertex, position) &&
                      offsetof(Vertex, r) == offsetof(SDL_Vertex, color) &&
                      offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
                  "the buffer's vertices are SDL's, so SDL can draw them too");
    std::unique_ptr<GlQuadPath> path(new GlQuadPath);
    path->gl_ = std::make_unique<Calls>();
    if (!path->gl_->load()) return nullptr;
    return path;
}

GlQuadPath::~GlQuadPath() {
    // The objects live in the context the path was made in; a renderer going (or being remade
    // after a lost context) deletes them while that context is still the current one.
    if (!SDL_GL_GetCurrentContext()) return;
    if (inPass_) end();
    if (vertexBuffer_) gl_->deleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl_->deleteBuffers(1, &indexBuffer_);
    for (const auto& byTint : programs_)
        for (const Program& p : byTint)
            if (p.id) gl_->deleteProgram(p.id);
}

bool GlQuadPath::makeProgram(Program& program, const char* vertexSource, const char* fragmentSource) {
    if (program.id) return true;
    if (program.failed) return false;
    auto compile = [this](GLenum type, const char* source) {
        const GLuint shader = gl_->createShader(type);
        gl_->shaderSource(shader, 1, &source, nullptr);
        gl_->compileShader(shader);
        GLint ok = GL_FALSE;
        gl_->getShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            gl_->deleteShader(shader);
            return 0u;
        }
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint id = 0;
    GLint linked = GL_FALSE;
    if (vertex && fragment) {
        id = gl_->createProgram();
        gl_->attachShader(id, vertex);
        gl_->attachShader(id, fragment);
        gl_->bindAttribLocation(id, kPosition, "a_position");
        if (std::strstr(vertexSource, "a_color")) gl_->bindAttribLocation(id, kColor, "a_color");
        gl_->bindAttribLocation(id, kTexCoord, "a_texCoord");
        gl_->linkProgram(id);
        gl_->getProgramiv(id, GL_LINK_STATUS, &linked);
    }
    if (vertex) gl_->deleteShader(vertex);
    if (fragment) gl_->deleteShader(fragment);
    if (linked != GL_TRUE) {
        if (id) gl_->deleteProgram(id);
        program.failed = true;
        ENG_LOG("the GL driver does not take our quad shader; SDL draws the quads");
        return false;
    }
    program.id = id;
    program.projection = gl_->getUniformLocation(id, "u_projection");
    program.projectionSet = false;
    // The program is made in a pass (begin), so it is put to use at once.
    gl_->useProgram(id);
    current_ = &program;
    gl_->uniform1i(gl_->getUniformLocation(id, "u_texture"), 0);
    return true;
}

bool GlQuadPath::makeBuffers() {
    if (vertexBuffer_) return true;
    // Two triangles a quad, (0 1 2) and (0 2 3), for as many quads as one draw takes.
    std::vector<GLushort> indices;
    indices.reserve(static_cast<size_t>(kIndexedQuads) * 6);
    for (int q = 0; q < kIndexedQuads; ++q)
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(q * 4 + i));
    gl_->genBuffers(1, &indexBuffer_);
    gl_->genBuffers(1, &vertexBuffer_);
    gl_->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_->bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                    GL_STATIC_DRAW);
    gl_->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return vertexBuffer_ && indexBuffer_;
}

void GlQuadPath::reserve(int vertices, const Vertex* all, int held) {
    if (vertices <= capacity_ || !vertexBuffer_) return;
    int capacity = std::max(capacity_ * 2, 4096);
    while (capacity < vertices) capacity *= 2;
    gl_->bindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_->bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity) * static_cast<GLsizeiptr>(sizeof(Vertex)),
                    nullptr, GL_DYNAMIC_DRAW);
    if (held > 0)
        gl_->bufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(held) * static_cast<GLsizeiptr>(sizeof(Vertex)),
                           all);
    capacity_ = capacity;
    if (!inPass_) gl_->bindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlQuadPath::write(int first, int count, const Vertex* vertices) {
    if (count <= 0 || first + count > capacity_) return;
    if (!inPass_) gl_->bindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_->bufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * static_cast<GLintptr>(sizeof(Vertex)),
                       static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(Vertex)), vertices);
    if (!inPass_) gl_->bindBuffer(GL_ARRAY_BUFFER, 0);
}

bool GlQuadPath::begin(int width, int height, bool screen, const int* scissor) {
    if (inPass_) return true;
    if (width <= 0 || height <= 0 || !makeBuffers()) return false;
    Calls& gl = *gl_;
    // What SDL set up last, to be put back.
    gl.getIntegerv(GL_CURRENT_PROGRAM, &sdlProgram_);
    sdlBlend_ = gl.isEnabled(GL_BLEND) == GL_TRUE;
    gl.getIntegerv(GL_BLEND_SRC_RGB, &sdlBlendFuncs_[0]);
    gl.getIntegerv(GL_BLEND_DST_RGB, &sdlBlendFuncs_[1]);
    gl.getIntegerv(GL_BLEND_SRC_ALPHA, &sdlBlendFuncs_[2]);
    gl.getIntegerv(GL_BLEND_DST_ALPHA, &sdlBlendFuncs_[3]);
    gl.getIntegerv(GL_BLEND_EQUATION_RGB, &sdlBlendEquations_[0]);
    gl.getIntegerv(GL_BLEND_EQUATION_ALPHA, &sdlBlendEquations_[1]);
    gl.getIntegerv(GL_VIEWPORT, sdlViewport_);
    sdlScissorOn_ = gl.isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    gl.getIntegerv(GL_SCISSOR_BOX, sdlScissor_);

    // glOrtho's matrix as SDL asks for it (0..w, h..0 on the screen, 0..h in a target), column by
    // column, worked out in floats as the driver works it out.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float top = screen ? 0 : h, bottom = screen ? h : 0;
    const float projection[16] = {2.0f / w, 0, 0, 0,     0, 2.0f / (top - bottom), 0,
                                  0,        0, 0, -2.0f, 0, -(w + 0) / w,          -(top + bottom) / (top - bottom),
                                  -1.0f,    1};
    std::copy(projection, projection + 16, projection_);
    for (auto& byTint : programs_)
        for (Program& p : byTint) p.projectionSet = false;
    current_ = nullptr;
    gl.viewport(0, 0, width, height);
    if (scissor) {
        gl.enable(GL_SCISSOR_TEST);
        gl.scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    } else {
        gl.disable(GL_SCISSOR_TEST);
    }
    gl.enable(GL_BLEND);
    gl.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.blendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    blending_ = true;
    gl.bindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint a : {kPosition, kColor, kTexCoord}) gl.enableVertexAttribArray(a);
    inPass_ = true;
    return true;
}

bool GlQuadPath::use(bool withAlpha, bool tinted) {
    Program& program = programs_[withAlpha][tinted];
    if (!program.id &&
        !makeProgram(program, tinted ? kTintedVertexShader : kPlainVertexShader, kFragmentShaders[withAlpha][tinted]))
        return false;
    if (current_ != &program) {
        gl_->useProgram(program.id);
        current_ = &program;
    }
    if (!program.projectionSet) {
        gl_->uniformMatrix4fv(program.projection, 1, GL_FALSE, projection_);
        program.projectionSet = true;
    }
    return true;
}

void GlQuadPath::setBlending(bool on) {
    if (on == blending_) return;
    if (on) {
        gl_->enable(GL_BLEND);
    } else {
        gl_->disable(GL_BLEND);
    }
    blending_ = on;
}

bool GlQuadPath::draw(SDL_Texture* texture, int first, int vertices, const Vertex* held) {
    if (!inPass_ || vertices <= 0 || first + vertices > capacity_) return false;
    // The shader SDL would draw the picture with: ours for its 32-bit formats, SDL's own for the
    // rest (planar video).
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
    const bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888;
    if (!withAlpha && format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_BGR888) return false;
    float tw = 0, th = 0;
    // SDL binds it and notes it bound. Our shader reads the whole texture as 0..1: a driver that
    // stores pictures in larger textures (or as rectangles) is left to SDL.
    bool tinted = false;
    for (int i = 0; i < vertices && !tinted; ++i) tinted = (held[i].r & held[i].g & held[i].b & held[i].a) != 255;
    if (SDL_GL_BindTexture(texture, &tw, &th) != 0 || tw != 1.0f || th != 1.0f || !use(withAlpha, tinted)) return false;
    // A picture without alpha under vertices of full opacity covers what is below: copied, not
    // blended, to the same bytes (the blend would weigh the old pixel by 0), the rasteriser spared
    // reading the old pixels.
    bool blend = withAlpha;
    for (int i = 0; i < vertices && !blend; ++i) blend = held[i].a != 255;
    setBlending(blend);
    Calls& gl = *gl_;
    constexpr GLsizei stride = sizeof(Vertex);
    while (vertices > 0) {
        const int piece = std::min(vertices, kIndexedQuads * 4);
        const auto at = static_cast<uintptr_t>(first) * stride;
        gl.vertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(at + offsetof(Vertex, x)));
        gl.vertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               reinterpret_cast<const void*>(at + offsetof(Vertex, r)));
        gl.vertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(at + offsetof(Vertex, u)));
        gl.drawElements(GL_TRIANGLES, piece / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
        first += piece;
        vertices -= piece;
    }
    return true;
}

void GlQuadPath::end() {
    if (!inPass_) return;
    Calls& gl = *gl_;
    for (GLuint a : {kPosition, kColor, kTexCoord}) gl.disableVertexAttribArray(a);
    gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.useProgram(static_cast<GLuint>(sdlProgram_));
    if (sdlBlend_) {
        gl.enable(GL_BLEND);
    } else {
        gl.disable(GL_BLEND);
    }
    gl.blendFuncSeparate(static_cast<GLenum>(sdlBlendFuncs_[0]), static_cast<GLenum>(sdlBlendFuncs_[1]),
                         static_cast<GLenum>(sdlBlendFuncs_[2]), static_cast<GLenum>(sdlBlendFuncs_[3]));
    gl.blendEquationSeparate(static_cast<GLenum>(sdlBlendEquations_[0]), static_cast<GLenum>(sdlBlendEquations_[1]));
    gl.viewport(sdlViewport_[0], sdlViewport_[1], sdlViewport_[2], sdlViewport_[3]);
    if (sdlScissorOn_) {
        gl.enable(GL_SCISSOR_TEST);
    } else {
        gl.disable(GL_SCISSOR_TEST);
    }
    gl.scissor(sdlScissor_[0], sdlScissor_[1], sdlScissor_[2], sdlScissor_[3]);
    inPass_ = false;
}

}  // namespace eng
