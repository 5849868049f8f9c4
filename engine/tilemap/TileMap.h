#pragma once
// A tile map node on a TMX map: draws its visible tile layers (only the tiles on screen) below its
// children, and gives the game the map's size, tile size, properties and object groups. The node's
// origin is the map's bottom-left corner and its content size the map in pixels, anchored at (0, 0).
// Where the renderer asks for it (software), the layers are drawn through a TileLayerCache while
// the map is drawn plainly: moved but not turned or scaled, untinted and opaque, every tile in its
// own cell. Otherwise (OpenGL) the visible tiles' quads are built once and handed to the renderer
// again while the map's place, colour and opacity stay.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/QuadCache.h"
#include "engine/render/Texture.h"
#include "engine/tilemap/TileLayerCache.h"
#include "engine/tilemap/TmxMapData.h"

namespace eng {

class TileMap : public Node {
public:
    // Null (logged) when the map cannot be read. Tileset pictures that cannot be loaded are logged
    // and their tiles draw nothing.
    [[nodiscard]] static TileMap* create(const std::string& tmxFile);
    [[nodiscard]] static TileMap* createWithData(TmxMapData data);

    // In tiles, and the size of one tile in pixels.
    Size mapSize() const { return {static_cast<float>(data_.width), static_cast<float>(data_.height)}; }
    Size tileSize() const { return {static_cast<float>(data_.tileWidth), static_cast<float>(data_.tileHeight)}; }
    const ValueMap& properties() const { return data_.properties; }
    const std::vector<TmxObjectGroup>& objectGroups() const { return data_.objectGroups; }
    // Null when the map has no group of that name.
    const TmxObjectGroup* objectGroup(const std::string& name) const { return data_.objectGroup(name); }
    const TmxMapData& data() const { return data_; }

    void draw(Renderer& renderer, const Transform& world) override;
    // The layer cache, once the map has been drawn through it; null before or without one.
    const TileLayerCache* layerCache() const { return cache_.get(); }

protected:
    TileMap() = default;

private:
    // What the kept quads were built from (the map's tiles never change).
    struct DrawnFrom {
        Transform world;
        Color3 tint;
        uint8_t opacity = 0;
        bool operator==(const DrawnFrom&) const = default;
    };
    bool cacheable(const Renderer& renderer, const Transform& world) const;
    TileRange visibleCells(const Renderer& renderer, const Transform& world) const;
    void drawTiles(Renderer& renderer, const Transform& world, const TileRange& cells);
    void drawLayer(Renderer& renderer, const Transform& world, const TmxTileLayer& layer, int layerIndex,
                   const TileRange& cells);
    // For each of the cells, the layer whose tile hides the layers below it there (-1: none).
    void findHiddenCells(const TileRange& cells);
    // Whether a tile (its gid and flip flags) covers its whole cell with opaque pixels.
    bool tileHides(uint32_t raw);

    TmxMapData data_;
    std::vector<RefPtr<Texture>> textures_;  // one per tileset, null when its picture is missing
    int extraColumns_ = 0;                   // tiles larger than the map's grid reach this far out
    int extraRows_ = 0;
    std::unique_ptr<TileLayerCache> cache_;
    QuadCache kept_;
    DrawnFrom drawnFrom_;
    // Per tileset, per tile: whether it hides what is below it (-1: not worked out yet), for the
    // picture's width it was worked out at.
    struct TileCover {
        int pictureWidth = -1;
        std::vector<int8_t> tiles;
    };
    std::vector<TileCover> covers_;
    // findHiddenCells' answer, row by row over the cells drawn.
    std::vector<int8_t> hiddenBelow_;
    int hiddenColumns_ = 0;
};

}  // namespace eng
