#include "engine/tilemap/TileLayerCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DeviceReset.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Chunks drawn ahead of time in a frame that drew none coming into view.
constexpr int kAheadPerFrame = 2;

// One axis of a chunk copied to the screen: `length` pixels from `source` in the chunk to
// `screen` on the screen.
struct Span {
    int source, screen, length;
};

// The span of cells first..last (counted from the chunk's near edge, of `count`) of a chunk `size`
// pixels long whose near edge is at screen coordinate `origin`, cells `cell` pixels long: where
// the renderer would put those tiles drawn alone (at their position rounded down).
Span span(float origin, float cell, int first, int last, int count, int size) {
    auto chunkAt = [&](int t) { return t == count ? size : static_cast<int>(static_cast<float>(t) * cell); };
    const int source = chunkAt(first);
    return {source, static_cast<int>(std::floor(origin + static_cast<float>(first) * cell)),
            chunkAt(last + 1) - source};
}

}  // namespace

TileLayerCache::TileLayerCache(int columns, int rows, int tileW, int tileH, int chunkTiles)
    : columns_(columns),
      rows_(rows),
      tileW_(tileW),
      tileH_(tileH),
      chunkTiles_(std::max(1, chunkTiles)),
      chunkColumns_((columns + chunkTiles_ - 1) / chunkTiles_),
      chunkRows_((rows + chunkTiles_ - 1) / chunkTiles_),
      chunks_(static_cast<size_t>(chunkColumns_) * static_cast<size_t>(chunkRows_)) {
    deviceReset_ = DeviceReset::add([this] {
        chunks_.assign(chunks_.size(), Chunk{});
        renderer_ = nullptr;
    });
}

TileLayerCache::~TileLayerCache() { DeviceReset::remove(deviceReset_); }

TileRange TileLayerCache::cellsOf(int kc, int kr) const {
    return {kc * chunkTiles_, std::min(columns_, (kc + 1) * chunkTiles_) - 1, kr * chunkTiles_,
            std::min(rows_, (kr + 1) * chunkTiles_) - 1};
}

void TileLayerCache::draw(Renderer& renderer, const Transform& world, const TileRange& visible,
                          const DrawTiles& drawTiles) {
    if (&renderer != renderer_ || renderer.scale() != scale_) {
        chunks_.assign(chunks_.size(), Chunk{});
        renderer_ = &renderer;
        scale_ = renderer.scale();
    }
    if (visible.empty()) return;
    const int k0 = visible.c0 / chunkTiles_, k1 = visible.c1 / chunkTiles_;
    const int l0 = visible.r0 / chunkTiles_, l1 = visible.r1 / chunkTiles_;
    bool drewAny = false;
    for (int kr = l0; kr <= l1; ++kr)
        for (int kc = k0; kc <= k1; ++kc) {
            Chunk& chunk = chunks_[static_cast<size_t>(kr * chunkColumns_ + kc)];
            if (!chunk.drawn) {
                build(renderer, kc, kr, drawTiles);
                drewAny = true;
            }
            TileRange all = cellsOf(kc, kr);
            TileRange cells{std::max(all.c0, visible.c0), std::min(all.c1, visible.c1), std::max(all.r0, visible.r0),
                            std::min(all.r1, visible.r1)};
            if (chunk.target) {
                copy(renderer, world, kc, kr, cells);
            } else {
                drawTiles(renderer, world, cells);
            }
        }
    // The ring around the screen: kept, and drawn ahead a few at a time; everything else dropped.
    int ahead = drewAny ? 0 : kAheadPerFrame;
    for (int kr = 0; kr < chunkRows_; ++kr)
        for (int kc = 0; kc < chunkColumns_; ++kc) {
            Chunk& chunk = chunks_[static_cast<size_t>(kr * chunkColumns_ + kc)];
            const bool inRing = kc >= k0 - 1 && kc <= k1 + 1 && kr >= l0 - 1 && kr <= l1 + 1;
            if (!inRing) {
                if (chunk.drawn) chunk = Chunk{};
            } else if (!chunk.drawn && ahead > 0) {
                build(renderer, kc, kr, drawTiles);
                --ahead;
            }
        }
}

void TileLayerCache::build(Renderer& renderer, int kc, int kr, const DrawTiles& drawTiles) {
    Chunk& chunk = chunks_[static_cast<size_t>(kr * chunkColumns_ + kc)];
    chunk.drawn = true;
    const TileRange cells = cellsOf(kc, kr);
    const float x0 = static_cast<float>(cells.c0 * tileW_), y1 = static_cast<float>((cells.r1 + 1) * tileH_);
    const float w = static_cast<float>((cells.c1 + 1 - cells.c0) * tileW_);
    const float h = static_cast<float>((cells.r1 + 1 - cells.r0) * tileH_);
    RefPtr<RenderTarget> target =
        RenderTarget::create(static_cast<int>(std::ceil(w * scale_)), static_cast<int>(std::ceil(h * scale_)));
    if (!target) return;
    // Map pixels (y up) to the chunk's pixels (y down, from its top-left corner), at the screen's scale.
    const Transform toChunk{scale_, 0, 0, -scale_, -x0 * scale_, y1 * scale_};
    renderer.beginTarget(*target);
    drawTiles(renderer, toChunk, cells);
    renderer.endTarget();
    if (target->opaque()) chunk.target = target;
}

void TileLayerCache::copy(Renderer& renderer, const Transform& world, int kc, int kr, const TileRange& cells) {
    const Chunk& chunk = chunks_[static_cast<size_t>(kr * chunkColumns_ + kc)];
    const TileRange all = cellsOf(kc, kr);
    const Transform screen = renderer.sceneToScreen() * world;
    const Vec2 corner = screen.apply({static_cast<float>(all.c0 * tileW_), static_cast<float>((all.r1 + 1) * tileH_)});
    const float s = renderer.scale();
    const Span across = span(corner.x, static_cast<float>(tileW_) * s, cells.c0 - all.c0, cells.c1 - all.c0,
                             all.c1 + 1 - all.c0, chunk.target->width());
    const Span down = span(corner.y, static_cast<float>(tileH_) * s, all.r1 - cells.r1, all.r1 - cells.r0,
                           all.r1 + 1 - all.r0, chunk.target->height());
    renderer.copyTarget(*chunk.target, across.source, down.source, across.length, down.length, across.screen,
                        down.screen);
}

int TileLayerCache::chunksHeld() const {
    return static_cast<int>(std::count_if(chunks_.begin(), chunks_.end(), [](const Chunk& c) { return c.target; }));
}

long long TileLayerCache::pixelsHeld() const {
    long long pixels = 0;
    for (const Chunk& c : chunks_)
        if (c.target) pixels += static_cast<long long>(c.target->width()) * c.target->height();
    return pixels;
}

}  // namespace eng
