#pragma once
// The tile layers of a map drawn once into square chunks of a few tiles and, from then on, copied
// to the screen a chunk at a time: where the software renderer would blend every tile of every
// layer each frame, it copies one opaque picture. A map's tiles never change once loaded, so a
// chunk is drawn again only when the screen's scale or renderer changes, or when it comes back
// into view after having been dropped. Chunks are drawn as they come into view and one ring of
// chunks around the screen ahead of time (a few a frame); chunks beyond that ring are dropped, so
// the cache holds at most (screen chunks across + 2) x (screen chunks down + 2) of them. A chunk
// that is not opaque everywhere (a cell with no tile, a see-through tile on nothing) cannot stand
// in for its tiles over what is below the map: its tiles are drawn as they are.
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Transform.h"
#include "engine/render/RenderTarget.h"

namespace eng {

class Renderer;

// Cells of a map, columns left to right and rows counted from the bottom, both ends included.
struct TileRange {
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    bool empty() const { return c1 < c0 || r1 < r0; }
};

class TileLayerCache {
public:
    // Draws every layer's tiles of the cells in range under a node-to-scene transform.
    using DrawTiles = std::function<void(Renderer&, const Transform& world, const TileRange& cells)>;

    // columns x rows cells of tileW x tileH map pixels, chunks of chunkTiles x chunkTiles cells.
    TileLayerCache(int columns, int rows, int tileW, int tileH, int chunkTiles);
    ~TileLayerCache();
    TileLayerCache(const TileLayerCache&) = delete;
    TileLayerCache& operator=(const TileLayerCache&) = delete;

    // Draws the visible cells of a map whose node-to-scene transform is a translation only.
    void draw(Renderer& renderer, const Transform& world, const TileRange& visible, const DrawTiles& drawTiles);

    // Chunks held and the pixels they hold (4 bytes each), for the figures of a benchmark.
    int chunksHeld() const;
    long long pixelsHeld() const;

private:
    struct Chunk {
        bool drawn = false;           // drawn once since the scale last changed
        RefPtr<RenderTarget> target;  // null when drawn but not opaque
    };

    TileRange cellsOf(int kc, int kr) const;
    void build(Renderer& renderer, int kc, int kr, const DrawTiles& drawTiles);
    void copy(Renderer& renderer, const Transform& world, int kc, int kr, const TileRange& cells);

    int columns_, rows_, tileW_, tileH_, chunkTiles_;
    int chunkColumns_, chunkRows_;
    std::vector<Chunk> chunks_;  // chunkColumns_ x chunkRows_, row-major from the bottom
    const Renderer* renderer_ = nullptr;
    float scale_ = 0;
    // Its chunks are the renderer's textures: dropped when the renderer is made again.
    int deviceReset_ = 0;
};

}  // namespace eng
