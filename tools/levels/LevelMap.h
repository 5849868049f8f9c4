#pragma once
// A level map as read from its TMX file: only what the level checks need.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sklevels {

// An object in the editor's own frame: origin top left, y down, in map pixels.
struct MapObject {
    int id = 0;
    std::string name;
    double x = 0, y = 0, width = 0, height = 0;
    std::map<std::string, std::string> properties;

    bool has(const std::string& key) const { return properties.count(key) != 0; }
};

struct ObjectGroup {
    std::string name;
    std::map<std::string, std::string> properties;
    std::vector<MapObject> objects;
};

struct TileLayer {
    std::string name;
    std::vector<uint32_t> gids;  // row by row from the top, flip flags removed
};

struct TilesetRef {
    uint32_t firstGid = 0;
    uint32_t tileCount = 0;
    std::string source;  // empty for a tileset embedded in the map
};

struct LevelMap {
    std::string orientation;
    int width = 0, height = 0;          // in tiles
    int tileWidth = 0, tileHeight = 0;  // in pixels
    std::vector<TilesetRef> tilesets;
    std::vector<TileLayer> layers;
    std::vector<ObjectGroup> groups;

    int pixelWidth() const { return width * tileWidth; }
    int pixelHeight() const { return height * tileHeight; }
    const ObjectGroup* group(const std::string& groupName) const {
        for (const ObjectGroup& g : groups)
            if (g.name == groupName) return &g;
        return nullptr;
    }
    const TileLayer* layer(const std::string& layerName) const {
        for (const TileLayer& l : layers)
            if (l.name == layerName) return &l;
        return nullptr;
    }
};

}  // namespace sklevels
