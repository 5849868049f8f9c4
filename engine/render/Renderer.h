#pragma once
// Draws in scene units on SDL2's renderer. Scene space is y up with (0, 0) at the bottom left of
// the visible area; the renderer maps it to screen pixels with the design scale. Every call takes
// the node's world (node -> scene) transform, so callers draw in their own node space.
//
// On OpenGL, quads are gathered into one SDL_RenderGeometry batch per run of quads from the same
// texture, and the batch goes to SDL when the texture changes, a rectangle is filled, or the frame
// is finished (flush). On the software renderer a quad is one SDL_RenderCopyExF when the transform
// has no skew (measured faster there than geometry), SDL_RenderGeometry otherwise.
//
// Drawing can be sent to a RenderTarget for a while (beginTarget ... endTarget): there, "scene"
// coordinates are the target's pixels (y down, no scale) and everything outside it is dropped.
//
// On OpenGL a node can keep the quads it drew in a QuadCache and hand them over again while
// nothing they were built from has changed: the renderer checks the screen's mapping, the node
// its own place and looks.
//
// On SDL's OpenGL renderer the quads go to the driver on a path of our own (GlQuadPath): the
// frame's vertices, in drawing order, are kept in a vertex buffer of the driver's, and a node whose
// quads are kept (QuadCache) and land where they landed in the frame before writes nothing at all;
// only the ranges that changed are written. SDL's per-vertex conversion and per-batch set-up are
// gone; SDL still draws the rest (clears, filled rectangles, targets' copies). The objects of ours
// in the driver are made again with the renderer after a lost context.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Transform.h"
#include "engine/render/QuadCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class GlQuadPath;
class RenderTarget;
class Texture;

// A quad as drawn, in screen pixels (y down) with its texture coordinates (0..1) and colour, for
// a tool that wants a frame's geometry (texture null: a filled rectangle).
struct DrawnQuad {
    const Texture* texture = nullptr;
    float x[4], y[4], u[4], v[4];
    uint8_t r, g, b, a;
};

struct QuadStyle {
    Color3 tint = Color3::white();
    uint8_t opacity = 255;
    bool flipX = false;
    bool flipY = false;
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    // The renderer of the current view (textures are made for it); null without a view.
    static Renderer* current();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Screen pixels per scene unit, screen height in pixels and the visible area in scene units;
    // margin is where that area starts on the screen, in pixels from the left and from the bottom
    // (the bars around a letterboxed area).
    void setViewport(float scale, int screenHeight, const Rect& visibleRect, Vec2 margin = {});
    float scale() const { return scale_; }
    // The part of scene space on screen; draw calls entirely outside it are dropped.
    const Rect& visibleRect() const { return visible_; }
    // Scene units to screen pixels (y down), or to target pixels while drawing into a target.
    const Transform& sceneToScreen() const { return sceneToScreen_; }
    // Whether a node-space rectangle under a world transform can be seen at all.
    bool isVisible(const Rect& local, const Transform& world) const;

    void beginFrame(Color4 clear);
    // Draws region (texture pixels, y down; stored turned 90 degrees clockwise when rotated) of a
    // texture upright into the node-space rectangle local.
    void drawTexture(Texture* texture, const Rect& region, bool rotated, const Rect& local, const Transform& world,
                     const QuadStyle& style);
    void fillRect(const Rect& local, const Transform& world, Color4 color);

    // Draws the quads kept in cache again, as they were built, when they were built for the
    // screen as it is mapped now (and nothing is being captured); false when the caller must draw
    // them afresh. The caller answers for the rest: it asks only when its own place and looks are
    // those the quads were built from.
    bool drawKept(const QuadCache& cache);
    // Every quad kept so far is built afresh at its next draw: the pictures it was built from
    // were read again (another pack), and a device copy made since may sit where the old one was.
    void forgetKeptQuads() { remap(); }
    // Everything drawn from here to endKeeping is also kept in cache (replacing what it held).
    // Only quads of textures can be kept: a filled rectangle or a target copy in between, or a
    // renderer that draws quad by quad (software), leaves the cache empty. Not nested.
    void beginKeeping(QuadCache& cache);
    void endKeeping();
    // While set, every quad drawn is also appended to `out` (which must outlive the setting).
    void setCapture(std::vector<DrawnQuad>* out) { capture_ = out; }
    // Hands the gathered quads to SDL: before the frame is shown, read back or drawn over by SDL
    // directly.
    void flush() const;

    // Whether still layers (tile maps) should be drawn once into targets and copied from there:
    // on by default on the software renderer, where each quad is a costly blend and a copy is not.
    bool cachesStillLayers() const { return cachesStillLayers_; }
    void setCachesStillLayers(bool on) { cachesStillLayers_ = on; }
    // Clears the target to transparent and draws into it until endTarget, which finds out whether
    // the target ended opaque. Not nested.
    void beginTarget(RenderTarget& target);
    void endTarget();
    // Copies the w x h pixels at (srcX, srcY) of an opaque target to the screen at (x, y) pixels
    // (y down), unblended.
    void copyTarget(const RenderTarget& target, int srcX, int srcY, int w, int h, int x, int y);

    // Whether batches go to the GL driver on our own path (SDL's OpenGL renderer; see above) or
    // through SDL. On wherever the driver allows it; off, SDL draws every batch (the tests compare
    // the two).
    bool drawsBatchesItself() const { return gl_ && ownBatches_; }
    void setDrawsBatchesItself(bool on);

    // Reads the last drawn frame back and writes it as a PNG; false (logged) on failure.
    bool saveFrame(const std::string& path) const;

    // Quads and rectangles drawn and dropped as off screen since beginFrame.
    int drawCalls() const { return drawCalls_; }
    // Drawing calls handed to SDL for them since beginFrame (one per batch on OpenGL).
    int submissions() const { return submissions_; }
    int culled() const { return culled_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    // Name of SDL's renderer back end ("opengl", "software").
    std::string backendName() const;
    // Whether a texture of w x h pixels can be made: within the device's largest texture
    // (SDL's max_texture_width/height; none for the software renderer) and the cap, if set.
    bool fitsTexture(int width, int height) const;
    // The device's largest texture side as fitsTexture sees it, 0 for no limit.
    int maxTextureSide() const;
    // Takes no texture larger than `side` pixels a side from now on, whatever the device says
    // (0: the device's own): to play as a phone whose GPU has that limit.
    static void capTextureSide(int side);

private:
    // drawTexture's steps: where the quad lands on the screen (its corner p, its edges su and sv and
    // their lengths), the copy kept for a capture, and the two ways of handing it to SDL.
    struct ScreenQuad {
        Vec2 p, su, sv;
        float lu, lv;
    };
    ScreenQuad screenQuadOf(bool rotated, const Rect& local, const Transform& world, const QuadStyle& style) const;
    void captureQuad(const Texture* texture, const Rect& region, const ScreenQuad& quad, const QuadStyle& style);
    void copyUnskewed(SDL_Texture* sdl, const Rect& region, const ScreenQuad& quad, const QuadStyle& style);
    void drawAsTriangles(Texture* texture, const Rect& region, const ScreenQuad& quad, const QuadStyle& style);
    // Swaps an opaque target's texture (software renderer) for one in the screen's own format.
    void keepAsScreenPixels(RenderTarget& target, const std::vector<uint32_t>& pixels);
    // Adds quads (four vertices each) of one texture to the batch.
    void batch(SDL_Texture* texture, const void* vertices, int count);
    // Appends vertices to the frame's, to be written to the driver's buffer before they are drawn.
    void append(const void* vertices, int count) const;
    // Draws the batch gathered so far (the texture changes, or the frame's drawing is handed back).
    void drawBatch() const;
    // The quads being drawn cannot be kept.
    void spoilKeeping() { keepingSpoiled_ = true; }
    // A new mapping from scene to screen: quads kept under the old one are built again.
    void remap();
    // Draws the batch on our own path; false when it could not (SDL draws it then).
    bool drawBatchOnGl() const;
    // Hands the driver's state back to SDL after quads of ours.
    void endGlPass() const;
    void captureFill(const Rect& local, const Transform& screen, Color4 color);
    // A white pixel of the device's, filled rectangles' texture on our own path; null if none.
    SDL_Texture* whitePixel();

    SDL_Renderer* sdl_;
    float scale_ = 1;
    Rect visible_;
    Transform sceneToScreen_{1, 0, 0, -1, 0, 0};
    int drawCalls_ = 0;
    int culled_ = 0;
    mutable int submissions_ = 0;
    std::vector<DrawnQuad>* capture_ = nullptr;
    bool cachesStillLayers_ = false;
    // The screen's mapping while a target is drawn into; null when drawing to the screen.
    RenderTarget* target_ = nullptr;
    Rect screenVisible_;
    Transform screenSceneToScreen_;
    // Names the mapping (scale, visible area, target) quads are built for, unique among renderers.
    uint64_t mapping_ = 0;
    uint64_t screenMapping_ = 0;
    QuadCache* keeping_ = nullptr;
    bool keepingSpoiled_ = false;
    // Quads gathered for one texture (OpenGL only); drawn by flush.
    bool batching_ = false;
    mutable SDL_Texture* batchTexture_ = nullptr;
    // The frame's vertices in drawing order, as the driver's buffer holds them once the written
    // ranges are sent (the longest frame's; beyond cursor_, the frame before's). The batch is
    // [batchStart_, cursor_).
    mutable std::vector<QuadVertex> frame_;
    mutable int cursor_ = 0;
    mutable int batchStart_ = 0;
    // Ranges of frame_ (first, end) written since the buffer was last brought up to date.
    mutable std::vector<std::pair<int, int>> written_;
    mutable bool bufferStale_ = true;
    // Names this frame and the one before, unique among renderers: kept quads placed in the frame
    // before at the place they come to now are in the buffer already.
    uint64_t frameId_ = 0;
    uint64_t previousFrameId_ = 0;
    int keepingFrom_ = 0;
    // Two triangles for each quad of the batch, for SDL: made once, as long as the longest batch.
    mutable std::vector<int> batchIndices_;
    // Our own path to the driver; null when SDL draws the batches.
    std::unique_ptr<GlQuadPath> gl_;
    mutable bool glRefused_ = false;
    SDL_Texture* white_ = nullptr;
    bool whiteFailed_ = false;
    bool ownBatches_ = true;
};

}  // namespace eng
