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
#include "engine/render/GlQuadPath.h"
#include "engine/render/Texture.h"

struct SDL_Texture;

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
    using Vertex = QuadVertex;
    // Quads of one texture, in drawing order.
    struct Run {
        RefPtr<Texture> texture;
        SDL_Texture* device = nullptr;  // the texture's device copy when the quads were built
        int vertices = 0;
    };
    // Adds a quad (four vertices in SDL's layout).
    void add(Texture* texture, SDL_Texture* device, const void* quad);
    const Vertex* vertices() const { return more_.empty() ? one_ : more_.data(); }
    template <class Visit>
    void eachRun(Visit visit) const {
        if (runs_ == 0) return;
        visit(first_);
        for (const Run& run : moreRuns_) visit(run);
    }

    // A sprite's one quad is kept in the node itself, next to what the node reads to draw anyway;
    // a node with more quads keeps them all on the heap.
    Vertex one_[4] = {};
    std::vector<Vertex> more_;
    int vertexCount_ = 0;
    Run first_;
    std::vector<Run> moreRuns_;
    int runs_ = 0;
    int drawCalls_ = 0;
    int culled_ = 0;
    uint64_t mapping_ = 0;  // the renderer's mapping they were built for; 0 when none are kept
    // Where in which frame of the renderer's vertices the quads last went (0: nowhere yet).
    mutable uint64_t placedFrame_ = 0;
    mutable int placedAt_ = 0;
};

}  // namespace eng
