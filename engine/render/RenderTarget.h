#pragma once
// A picture the renderer draws into instead of the screen (a cache of something that is costly to
// draw and seldom changes), then copies to the screen pixel for pixel. Made for the current renderer.
// Drawn into once: finished and found opaque, the software renderer keeps its pixels in the
// screen's own format instead, which it copies a row at a time.
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

struct SDL_Texture;

namespace eng {

class RenderTarget : public Ref {
public:
    // w x h pixels, every one transparent; null (logged) when the renderer cannot draw into textures.
    // Held by the caller alone, not by the release pool: targets are made while drawing, which also
    // happens outside the frame loop (a map preview, a screenshot), where no pool is drained after.
    [[nodiscard]] static RefPtr<RenderTarget> create(int w, int h);

    int width() const { return width_; }
    int height() const { return height_; }
    // Whether every pixel was opaque when the renderer last finished drawing into it.
    bool opaque() const { return opaque_; }
    SDL_Texture* sdlTexture() const { return texture_; }

private:
    friend class Renderer;
    RenderTarget(SDL_Texture* texture, int w, int h) : texture_(texture), width_(w), height_(h) {}
    ~RenderTarget() override;

    SDL_Texture* texture_;
    int width_;
    int height_;
    bool opaque_ = false;
};

}  // namespace eng
