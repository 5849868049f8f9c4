#pragma once
// A tile map as read from a TMX file: plain data, no textures. Geometry of objects is already in
// the frame the game uses: origin at the map's bottom-left corner, y up, (x, y) the object's
// bottom-left corner. The level checker reads the same structures, so the game and the checker
// can never disagree on what a file holds. Custom properties (of the map, tilesets, layers, groups
// and objects) declared "int" or "float" in the file hold numbers; all others, and declared
// numbers that do not parse as one, hold their text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tilemap/Value.h"

namespace eng {

// Flip bits the map editor stores in the top of each gid.
constexpr uint32_t kTileFlipHorizontal = 0x80000000u;
constexpr uint32_t kTileFlipVertical = 0x40000000u;
constexpr uint32_t kTileFlipDiagonal = 0x20000000u;
constexpr uint32_t kTileGidMask = 0x0FFFFFFFu;

struct TmxTileset {
    int firstGid = 1;
    std::string name;
    std::string source;  // the .tsx it came from, empty when embedded
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    int offsetX = 0;  // drawing offset of every tile, pixels, y down as in the file
    int offsetY = 0;
    std::string image;   // picture path, resolved against the file that named it
    int imageWidth = 0;  // as the file gives it or, when it gives none, as the PNG file says
    int imageHeight = 0;
    int transparentColor = -1;  // 0xRRGGBB: pixels of the picture in this colour are not drawn; -1 none
    ValueMap properties;

    bool holds(uint32_t gid) const {
        return gid >= static_cast<uint32_t>(firstGid) &&
               gid < static_cast<uint32_t>(firstGid) + static_cast<uint32_t>(tileCount);
    }
};

struct TmxTileLayer {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1.0f;
    // Row-major from the top row of the map, as the file stores it, flip bits kept.
    std::vector<uint32_t> gids;
    ValueMap properties;

    uint32_t gidAt(int column, int rowFromTop) const {
        return gids[static_cast<size_t>(rowFromTop) * static_cast<size_t>(width) + static_cast<size_t>(column)];
    }
};

// One object of an object group.
struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;  // "type", or "class" as newer files call it
    double x = 0;      // bottom-left corner in the game's frame, map pixels
    double y = 0;
    double width = 0;
    double height = 0;
    bool tile = false;  // a tile object: the file anchors it at its bottom edge
    ValueMap properties;

    bool has(const std::string& key) const { return properties.count(key) != 0; }
    // The property's value, or the null value when the object has none of that name.
    const Value& property(const std::string& key) const { return valueAt(properties, key); }
};

struct TmxObjectGroup {
    std::string name;
    ValueMap properties;
    std::vector<TmxObject> objects;
};

struct TmxMapData {
    std::string orientation;
    std::string renderOrder = "right-down";  // the order tiles of a layer are drawn in
    int width = 0;                           // in tiles
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    ValueMap properties;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxTileLayer> layers;
    std::vector<TmxObjectGroup> objectGroups;

    int pixelWidth() const { return width * tileWidth; }
    int pixelHeight() const { return height * tileHeight; }

    const TmxObjectGroup* objectGroup(const std::string& name) const {
        for (const auto& g : objectGroups)
            if (g.name == name) return &g;
        return nullptr;
    }
    const TmxTileLayer* layer(const std::string& name) const {
        for (const auto& l : layers)
            if (l.name == name) return &l;
        return nullptr;
    }
    // The tileset a gid (flip bits ignored) belongs to, or null for gid 0 and unknown gids.
    const TmxTileset* tilesetFor(uint32_t gid) const {
        gid &= kTileGidMask;
        if (gid == 0) return nullptr;
        const TmxTileset* best = nullptr;
        for (const auto& t : tilesets)
            if (static_cast<uint32_t>(t.firstGid) <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
        return best;
    }
};

}  // namespace eng
