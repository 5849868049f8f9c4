// Feeds arbitrary bytes to the map reader. An input may carry an external tileset after a NUL
// byte; without one, tilesets come from the content pack's own tileset file, as the levels use it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TmxReader.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::string contentTileset;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::setEchoToStderr(false);
    eng::Files::setContentRoot(SKARNOX_CONTENT_DIR);
    contentTileset = eng::Files::readAll("resources/tileset/tileset.tsx").value_or("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string input(reinterpret_cast<const char*>(bytes), size);
    std::string map = input;
    std::optional<std::string> tileset = contentTileset;
    if (auto nul = input.find('\0'); nul != std::string::npos) {
        map = input.substr(0, nul);
        tileset = input.substr(nul + 1);
    }
    eng::TmxMapData data;
    const bool ok =
        eng::TmxReader::parse(map, "resources/tileset/fuzz.tmx", data, [&](const std::string&) { return tileset; });
    if (!ok) return 0;
    // What a successful read promises its users.
    check(data.width > 0 && data.height > 0 && data.tileWidth > 0 && data.tileHeight > 0);
    size_t tiles = 0;
    for (const auto& layer : data.layers) {
        check(layer.gids.size() == static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height));
        tiles += layer.gids.size();
        for (uint32_t gid : layer.gids) data.tilesetFor(gid);
    }
    check(tiles <= eng::TmxReader::kMaxTiles);
    for (const auto& set : data.tilesets) {
        check(set.firstGid >= 1);
        check(set.transparentColor >= -1 && set.transparentColor <= 0xFFFFFF);
        check(set.imageWidth >= 0 && set.imageHeight >= 0);
    }
    // Game code reads object fields through these conversions whatever the file held.
    for (const auto& group : data.objectGroups)
        for (const auto& object : group.objects)
            for (const auto& [key, value] : object.properties) {
                value.asInt();
                value.asDouble();
                value.asBool();
                value.asString();
            }
    return 0;
}
