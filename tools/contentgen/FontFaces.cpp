/*
 * Holds one FreeType library and, per style, a FreeType face with a Cairo face built on it, as
 * state shared by the whole program. The getters return null until open() has succeeded and again
 * after close(), which resets everything so that open() can run once more.
 */
#include "FontFaces.h"

#include <cairo-ft.h>

#include <cstdio>

namespace cgen {

namespace {

constexpr int kStyles = 4;
// The order must match FontStyle, whose values index these arrays.
const char* const kFiles[kStyles] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf",
                                     "DejaVuSansMono-Bold.ttf"};
FT_Library gLibrary = nullptr;
FT_Face gFaces[kStyles] = {};
cairo_font_face_t* gCairo[kStyles] = {};

}  // namespace

bool FontFaces::open(const std::string& dir) {
    // A repeated call keeps the faces already open and ignores dir.
    if (gLibrary) return true;
    if (FT_Init_FreeType(&gLibrary) != 0) {
        std::fprintf(stderr, "contentgen: FreeType cannot start\n");
        return false;
    }
    for (int i = 0; i < kStyles; ++i) {
        std::string path = dir + "/" + kFiles[i];
        if (FT_New_Face(gLibrary, path.c_str(), 0, &gFaces[i]) != 0) {
            std::fprintf(stderr, "contentgen: cannot open font %s\n", path.c_str());
            // Works on a half-filled set, since close() skips null entries.
            close();
            return false;
        }
        gCairo[i] = cairo_ft_font_face_create_for_ft_face(gFaces[i], 0);
    }
    return true;
}

void FontFaces::close() {
    for (int i = 0; i < kStyles; ++i) {
        // The Cairo face uses the FreeType face, so it is released first.
        if (gCairo[i]) cairo_font_face_destroy(gCairo[i]);
        gCairo[i] = nullptr;
        if (gFaces[i]) FT_Done_Face(gFaces[i]);
        gFaces[i] = nullptr;
    }
    if (gLibrary) FT_Done_FreeType(gLibrary);
    gLibrary = nullptr;
}

FT_Face FontFaces::ft(FontStyle style) { return gFaces[static_cast<int>(style)]; }
cairo_font_face_t* FontFaces::cairo(FontStyle style) { return gCairo[static_cast<int>(style)]; }
FT_Library FontFaces::library() { return gLibrary; }

}  // namespace cgen
