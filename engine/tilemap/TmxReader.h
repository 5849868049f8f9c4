#pragma once
// Reads orthogonal TMX maps as the standard tile-map editor writes them: tile layers in CSV,
// base64, base64 + zlib, base64 + gzip (or plain <tile> elements); embedded and external (.tsx)
// tilesets; object groups with their own and their objects' custom properties; layer groups.
// A map that cannot be read gives one log line and leaves the output untouched.
#include <functional>
#include <optional>
#include <string>

#include "engine/tilemap/TmxMapData.h"

namespace eng {

class TmxReader {
public:
    // Fetches a file named relative to the content root (external tilesets).
    using FileLoader = std::function<std::optional<std::string>(const std::string& name)>;

    // Most tiles a map may hold over all its layers; more is refused before anything is allocated.
    static constexpr size_t kMaxTiles = size_t(1) << 24;

    // Reads a map file from the content; tilesets it names are looked up beside it.
    static bool load(const std::string& file, TmxMapData& out);

    // Parses map text. `name` is the map's file name: used in log lines and to resolve the
    // tilesets and pictures it names. Without a loader, external tilesets come from the content.
    static bool parse(const std::string& xml, const std::string& name, TmxMapData& out,
                      const FileLoader& loader = {});
};

}  // namespace eng
