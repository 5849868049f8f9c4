/*
 * Gathers a node's quads into runs by device texture, so the renderer can replay them in drawing
 * order.
 */
#include "engine/render/QuadCache.h"

#include <cstring>

namespace eng {

QuadCache::QuadCache() = default;

QuadCache::~QuadCache() = default;

void QuadCache::clear() {
    more_.clear();
    vertexCount_ = 0;
    first_ = {};
    moreRuns_.clear();
    runs_ = 0;
    drawCalls_ = 0;
    culled_ = 0;
    mapping_ = 0;
    placedFrame_ = 0;
}

void QuadCache::add(Texture* texture, SDL_Texture* device, const void* quad) {
    if (vertexCount_ == 0) {
        std::memcpy(one_, quad, sizeof one_);
    } else {
        // The second quad brings the first along, so vertices() stays one array: at is 4, the size
        // becomes 8.
        if (more_.empty()) more_.assign(one_, one_ + 4);
        const size_t at = more_.size();
        more_.resize(at + 4);
        std::memcpy(&more_[at], quad, sizeof one_);
    }
    vertexCount_ += 4;
    // Only the latest run can grow: devices A, B, A make three runs, which keeps the order.
    Run* last = runs_ == 0 ? nullptr : runs_ == 1 ? &first_ : &moreRuns_.back();
    if (!last) {
        first_ = {texture, device, 4};
    } else if (last->device == device) {
        last->vertices += 4;
        ++drawCalls_;
        return;
    } else {
        moreRuns_.push_back({texture, device, 4});
    }
    ++runs_;
    ++drawCalls_;
}

}  // namespace eng
