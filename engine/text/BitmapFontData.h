#pragma once
// A bitmap font as its BMFont text description gives it: plain data, no textures.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct BitmapGlyph {
    uint32_t id = 0;
    // Place on its page, pixels from the page's top-left corner.
    int x = 0, y = 0, width = 0, height = 0;
    // Where the picture goes relative to the pen (y down from the line top), and the pen's advance.
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

struct BitmapFontPage {
    std::string file;     // resolved against the font file's folder
    bool present = true;  // false when the font was loaded from a file and the page is missing
};

struct BitmapFontData {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    std::vector<BitmapFontPage> pages;
    std::unordered_map<uint32_t, BitmapGlyph> glyphs;
    std::unordered_map<uint64_t, int> kernings;  // (first << 32 | second) -> amount

    const BitmapGlyph* glyph(uint32_t id) const {
        auto it = glyphs.find(id);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    int kerning(uint32_t first, uint32_t second) const {
        auto it = kernings.find(uint64_t(first) << 32 | second);
        return it == kernings.end() ? 0 : it->second;
    }
};

}  // namespace eng
