#pragma once
// Reads a TMX level map (and the external tilesets it names) into a LevelMap.
#include <cstdint>
#include <string>

#include "LevelMap.h"

namespace sklevels {

class TmxReader {
public:
    // Largest map we agree to look at, in tiles per side: bounds the memory a check may take.
    static constexpr int kMaxTiles = 512;
    static constexpr uintmax_t kMaxFileBytes = uintmax_t(64) << 20;

    // On failure `error` holds one sentence saying what is wrong with the file.
    static bool read(const std::string& path, LevelMap& map, std::string& error);
};

}  // namespace sklevels
