#pragma once
// Bakes a bitmap font from a DejaVu face: every printable ASCII character (and the infinity sign) rendered with
// FreeType, dressed with a gradient fill, an outline and a drop shadow, packed on one page,
// and described in the BMFont text format.
#include <string>

#include "Color.h"
#include "FontFaces.h"

namespace cgen {

struct FontLook {
    std::string name;  // file stem: "<name>.fnt" and "<name>.png"
    FontStyle face;
    int pixelSize;
    Color top, bottom;  // fill gradient from the top of capitals to the baseline
    Color outline;
    int outlineWidth;
    Color shadow;
    int shadowOffset;
    // Empty rows above the glyphs in every line. A label is placed by the centre of its line box,
    // so this lowers the text below the point it is placed at, by half of it.
    int topMargin = 0;
};

class FontBaker {
public:
    // Writes dir/<name>.fnt and dir/<name>.png; false with a message on stderr on failure.
    static bool bake(const FontLook& look, const std::string& dir);
};

}  // namespace cgen
