#pragma once
// The DejaVu faces, opened once with FreeType, for both Cairo text on pictures and the
// bitmap-font baker. Loading the files ourselves (not through fontconfig) keeps the pixels the
// same on every machine that has the same font package.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace cgen {

enum class FontStyle { Sans, SansBold, CondensedBold, MonoBold };

class FontFaces {
public:
    // Opens the faces from a folder holding the DejaVu TrueType files; false (with a message on
    // stderr) when one is missing.
    static bool open(const std::string& dir);
    static void close();
    static FT_Face ft(FontStyle style);
    static cairo_font_face_t* cairo(FontStyle style);
    static FT_Library library();
};

}  // namespace cgen
