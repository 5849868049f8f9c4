#pragma once
// The quads one node drew in a frame, kept as the renderer built them for the screen (pixel
// positions, texture coordinates, colours), so that a node whose place and looks have not changed
// hands them over again instead of building them afresh. The node knows what its quads are made
// from and says when they still stand (Renderer::drawKept); the renderer checks that the screen is
// mapped as it was when they were built (scale, visible area, drawing target).
//
//     if (sameAsLastFrame && renderer.drawKept(kept_)) return;
//     renderer.beginKeeping(kept_);
//     ... draw as usual ...
//     renderer.endKeeping();
#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class QuadCache {
public:
    QuadCache();
    ~QuadCache();
    QuadCache(const QuadCache&) = delete;
    QuadCache& operator=(const QuadCache&) = delete;

    // Forgets the quads: the next draw builds them again.
    void clear();
    // Whether quads (possibly none: everything off screen) are kept.
    bool holdsQuads() const { return mapping_ != 0; }

private:
    friend class Renderer;
    // Quads of one texture, in drawing order.
    struct Run {
        RefPtr<Texture> texture;
        SDL_Texture* device;  // the texture's device copy when the quads were built
        int vertices;
    };
    std::vector<SDL_Vertex> vertices_;
    std::vector<Run> runs_;
    int drawCalls_ = 0;
    int culled_ = 0;
    uint64_t mapping_ = 0;  // the renderer's mapping they were built for; 0 when none are kept
};

}  // namespace eng
