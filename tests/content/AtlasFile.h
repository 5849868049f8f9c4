#pragma once
// Reads a sprite-sheet property list as the game's loader would see it, for the checks.
#include <map>
#include <optional>
#include <string>

namespace sktest {

struct AtlasFrame {
    int x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
    int colorX = 0, colorY = 0, colorW = 0, colorH = 0;
    int sourceW = 0, sourceH = 0;
    double offsetX = 0, offsetY = 0;
};

struct AtlasFile {
    std::string textureFileName;
    int width = 0, height = 0;
    std::map<std::string, AtlasFrame> frames;

    // Nothing when the file is not a readable sheet; `error` then says why.
    static std::optional<AtlasFile> load(const std::string& path, std::string& error);
};

}  // namespace sktest
