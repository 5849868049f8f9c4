#pragma once
// Reads BMFont descriptions in the text format (info, common, page, chars, char, kernings, kerning;
// any number of pages). A description without its "common" line gives one log line and leaves the
// output untouched; bad single lines are skipped.
#include <string>

#include "engine/text/BitmapFontData.h"

namespace eng {

class BitmapFontReader {
public:
    // Most pages a font may have; more is refused rather than allocated.
    static constexpr int kMaxPages = 64;

    // Reads a font file from the content and checks that its page pictures exist; a missing page
    // is logged and marked, its characters then draw nothing.
    [[nodiscard]] static bool load(const std::string& file, BitmapFontData& out);

    // `name` is the font's file name: used in log lines and to resolve page files.
    static bool parse(const std::string& text, const std::string& name, BitmapFontData& out);
};

}  // namespace eng
