#pragma once
// Reads orthogonal TMX maps as the standard tile-map editor writes them: tile layers in CSV,
// base64, base64 + zlib, base64 + gzip (or plain <tile> elements); embedded and external (.tsx)
// tilesets; object groups with their own and their objects' custom properties; layer groups.
// A map that cannot be read gives one report and leaves the output untouched; so does one beyond
// the limits below, or with an object whose place or size is not a finite number near the map.
//
// The one reader of map files: the engine's tile map, the level checker, the tests and the
// fuzzers all use it. It needs nothing of the engine but its base (the log, and the content
// source, which reads through SDL_RWops and PhysicsFS) with pugixml and zlib, so tools link it
// (library sktmx) without the rest of the engine. A program that links the engine has it already.
//
//     eng::TmxMapData map;
//     if (!eng::TmxReader::load("maps/level1.tmx", map, eng::TmxReader::readFile)) return;
//     for (const eng::TmxObject& o : map.objectGroup("mission")->objects) use(o.x, o.y);
#include <functional>
#include <optional>
#include <string>

#include "engine/tilemap/TmxMapData.h"

namespace eng {

class TmxReader {
public:
    // Fetches a file by the name the reader asks for: the map's own name for load(), and for an
    // external tileset the map's folder joined with the name the map gives. Nothing when it
    // cannot be read.
    using FileLoader = std::function<std::optional<std::string>(const std::string& name)>;
    // Receives each thing wrong with a file, as one sentence without the file's name: the reason
    // a read failed, and what was read with a part left out (a tileset file that is missing).
    // Without one, each goes to the engine log as "TMX <name>: <what>".
    using Reporter = std::function<void(const std::string& what)>;

    // Most tiles a map may hold over all its layers (512 x 512 in one layer, fifty times the largest
    // level); more is refused before anything is allocated.
    static constexpr size_t kMaxTiles = size_t(1) << 18;
    // Most objects a map may hold over all its groups: each one becomes a body in the physics
    // world, and a few thousand piled up bring it to a halt.
    static constexpr size_t kMaxObjects = 1024;
    // Largest map or tileset file read.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    // Reads map `name` and the tilesets it names, each through `loader`.
    [[nodiscard]] static bool load(const std::string& name, TmxMapData& out, const FileLoader& loader,
                                   const Reporter& report = {});

    // Parses map text. `name` is the map's file name: used in reports and to resolve the tilesets
    // and pictures it names. Without a loader external tilesets cannot be read (reported, and
    // their tiles belong to no picture).
    [[nodiscard]] static bool parse(const std::string& xml, const std::string& name, TmxMapData& out,
                                    const FileLoader& loader = {}, const Reporter& report = {});

    // A loader for plain files: the name is a path in the file system; files larger than
    // kMaxFileBytes are not read.
    static std::optional<std::string> readFile(const std::string& path);
};

}  // namespace eng
