#include "engine/render/QuadCache.h"

#include <SDL2/SDL.h>

namespace eng {

QuadCache::QuadCache() = default;

QuadCache::~QuadCache() = default;

void QuadCache::clear() {
    vertices_.clear();
    runs_.clear();
    drawCalls_ = 0;
    culled_ = 0;
    mapping_ = 0;
}

}  // namespace eng
