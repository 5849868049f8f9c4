#pragma once
// Reads a BMFont text file for the checks.
#include <map>
#include <optional>
#include <string>

namespace sktest {

struct FontGlyph {
    int x = 0, y = 0, w = 0, h = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
};

struct BitmapFontFile {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::map<int, std::string> pageFiles;
    std::map<int, FontGlyph> glyphs;

    static std::optional<BitmapFontFile> load(const std::string& path, std::string& error);
};

}  // namespace sktest
