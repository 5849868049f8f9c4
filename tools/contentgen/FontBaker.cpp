/*
 * Turns one sized font face into a page picture and a text description of where each character
 * lies on it. bake() measures the line, has FreeType render one character at a time, dresses it
 * into a cell of its own, packs the cells and writes both outputs. Packing must come before the
 * description, because it fills in the page positions that the description prints. Characters
 * without ink get no place on the page but still keep their entry and advance.
 */
#include "FontBaker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "Surface.h"

namespace cgen {

namespace {

// Both ends are included, which makes 95 characters before the extras.
constexpr int kFirst = 32, kLast = 126;
// Beyond ASCII: the infinity sign, the ammunition count of the gun that never runs out.
constexpr int kExtra[] = {0x221E};
constexpr int kPageWidth = 512;

// A drawn character and its numbers for the description. The offsets run from the line's top left
// to the cell's; x and y stay 0 until packedPage() places the cell.
struct Glyph {
    int id;
    Surface cell;
    int xoffset, yoffset, xadvance;
    int x = 0, y = 0;
};

// Copies FreeType's 8-bit coverage into a Cairo alpha surface. The two pad their rows differently,
// so each row is addressed through its own stride or pitch.
Surface maskFrom(const FT_Bitmap& bm) {
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(w, 1), std::max(h, 1));
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) data[y * stride + x] = bm.buffer[y * bm.pitch + x];
    // Cairo must be told that the pixels were changed behind its back, just as it had to be
    // flushed before the direct access.
    cairo_surface_mark_dirty(s);
    return Surface(s);
}

// Where a line's glyphs sit: the baseline, the line's height and the top of the capitals, from
// which the fill's gradient starts.
struct LineMetrics {
    int base, lineHeight;
    double capTop;
};

// FreeType gives these metrics in 64ths of a pixel. With ascender 19, descender 5, outline 2,
// shadow 1 and no margin, the baseline is at 21 and the line is 29 high: the outline counts above
// and below, the shadow only below.
LineMetrics lineMetrics(FT_Face face, const FontLook& look) {
    const int o = look.outlineWidth;
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // The descender is negative, so shifting before negating rounds its depth up: -300 becomes -5,
    // then 5.
    const int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
    const int base = look.topMargin + ascender + o;
    return {base, look.topMargin + ascender + descender + 2 * o + look.shadowOffset, base - look.pixelSize * 0.73};
}

// This order is also the order of the entries in the description.
std::vector<int> characterCodes() {
    std::vector<int> codes;
    for (int c = kFirst; c <= kLast; ++c) codes.push_back(c);
    codes.insert(codes.end(), std::begin(kExtra), std::end(kExtra));
    return codes;
}

// Stamps the mask all round its place within the outline's radius: the shadow and the outline.
void stampRound(cairo_t* cr, const Surface& mask, int radius, int x, int y) {
    // The extra 1 in the test rounds out small circles: at radius 2 the offset (2, 1) counts but
    // (2, 2) does not. Radius 0 still stamps once, so a shadow works without an outline. Stamps
    // overlap, so a translucent colour builds up where they do.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius + 1) cairo_mask_surface(cr, mask.get(), x + dx, y + dy);
}

// The glyph FreeType has just rendered, dressed: shadow, outline, then the gradient fill.
Glyph dressedGlyph(int code, FT_GlyphSlot g, const FontLook& look, const LineMetrics& line) {
    const int o = look.outlineWidth, sh = look.shadowOffset;
    // The advance is widened by half the outline, rounded down: an outline of 3 adds 1 pixel.
    Glyph out{code, Surface(), 0, 0, static_cast<int>(g->advance.x >> 6) + o / 2};
    // A space has no bitmap, so it leaves with its advance and an empty cell.
    if (g->bitmap.width == 0 || g->bitmap.rows == 0) return out;
    Surface mask = maskFrom(g->bitmap);
    // The outline needs room on all sides, the shadow only right and below. A 10 by 14 bitmap with
    // outline 2 and shadow 1 gets a 15 by 19 cell.
    out.cell = Surface(static_cast<int>(g->bitmap.width) + 2 * o + sh, static_cast<int>(g->bitmap.rows) + 2 * o + sh);
    out.xoffset = g->bitmap_left - o;
    // With the baseline at 21, a bitmap top 14 above it and outline 2, the cell starts 5 below the
    // line's top.
    out.yoffset = line.base - g->bitmap_top - o;
    cairo_t* cr = cairo_create(out.cell.get());
    if (sh > 0) {
        cairo_set_source_rgba(cr, look.shadow.r, look.shadow.g, look.shadow.b, look.shadow.a);
        stampRound(cr, mask, o, o + sh, o + sh);
    }
    if (o > 0) {
        cairo_set_source_rgba(cr, look.outline.r, look.outline.g, look.outline.b, look.outline.a);
        stampRound(cr, mask, o, o, o);
    }
    // One gradient for the whole line, so every letter shares the same light.
    double top = line.capTop - out.yoffset, bottom = line.base - out.yoffset;
    // The ends are converted to cell coordinates. Beyond them Cairo extends the end colours, so
    // tails below the baseline take the bottom colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, look.top.r, look.top.g, look.top.b, look.top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, look.bottom.r, look.bottom.g, look.bottom.b, look.bottom.a);
    cairo_set_source(cr, p);
    cairo_mask_surface(cr, mask.get(), o, o);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    return out;
}

// Shelf-packs the drawn cells, tallest first, and draws them on one page.
Surface packedPage(std::vector<Glyph>& glyphs) {
    // Sorting pointers leaves the vector in code order while the positions are written into its
    // elements.
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs)
        if (g.cell) order.push_back(&g);
    // Tallest first lets the first cell on a shelf set its height. The stable sort keeps equal
    // heights in code order, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](Glyph* a, Glyph* b) { return a->cell.height() > b->cell.height(); });
    int x = 1, y = 1, shelf = 0;
    for (Glyph* g : order) {
        // One pixel stays free at the right edge: at x = 490 a cell 21 wide just fits, and one of
        // 22 starts a new shelf.
        if (x + g->cell.width() + 1 > kPageWidth) {
            x = 1;
            y += shelf + 2;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->cell.width() + 2;
        shelf = std::max(shelf, g->cell.height());
    }
    // Rounds the height up to a multiple of 4: y = 60 with a shelf of 21 needs 82 and gets 84.
    Surface page(kPageWidth, (y + shelf + 1 + 3) / 4 * 4);
    cairo_t* cr = cairo_create(page.get());
    for (Glyph* g : order) {
        cairo_set_source_surface(cr, g->cell.get(), g->x, g->y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return page;
}

// The BMFont text description of the page.
std::string description(FT_Face face, const FontLook& look, const LineMetrics& line, int pageHeight,
                        const std::string& pageName, const std::vector<Glyph>& glyphs) {
    std::ostringstream f;
    f << "info face=\"" << face->family_name << "\" size=" << look.pixelSize
      << " bold=1 italic=0 charset=\"\" unicode=1"
      << " stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=" << look.outlineWidth << "\n";
    f << "common lineHeight=" << line.lineHeight << " base=" << line.base << " scaleW=" << kPageWidth
      << " scaleH=" << pageHeight << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    f << "page id=0 file=\"" << pageName << "\"\n";
    // Counts the characters without a cell too, since each of them gets a line below.
    f << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        f << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.cell.width()
          << " height=" << g.cell.height() << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
          << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    f << "kernings count=0\n";
    return f.str();
}

}  // namespace

bool FontBaker::bake(const FontLook& look, const std::string& dir) {
    FT_Face face = FontFaces::ft(look.face);
    if (!face || FT_Set_Pixel_Sizes(face, 0, look.pixelSize) != 0) {
        std::fprintf(stderr, "contentgen: cannot size font for %s\n", look.name.c_str());
        return false;
    }
    // The metrics belong to the chosen pixel size, so this has to follow the sizing.
    const LineMetrics line = lineMetrics(face, look);
    std::vector<Glyph> glyphs;
    for (int c : characterCodes()) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) {
            std::fprintf(stderr, "contentgen: no glyph %d in %s\n", c, look.name.c_str());
            return false;
        }
        // The next load overwrites the face's single glyph slot, so the character is dressed at
        // once.
        glyphs.push_back(dressedGlyph(c, face->glyph, look, line));
    }

    const Surface page = packedPage(glyphs);
    const std::string pageName = look.name + ".png";
    if (!page.writePng(dir + "/" + pageName)) {
        std::fprintf(stderr, "contentgen: cannot write %s/%s\n", dir.c_str(), pageName.c_str());
        return false;
    }
    std::ofstream out(dir + "/" + look.name + ".fnt", std::ios::binary);
    out << description(face, look, line, page.height(), pageName, glyphs);
    // A file that could not be opened ends up here as well, because writing to it leaves the
    // stream failed.
    if (!out) {
        std::fprintf(stderr, "contentgen: cannot write %s/%s.fnt\n", dir.c_str(), look.name.c_str());
        return false;
    }
    return true;
}

}  // namespace cgen
