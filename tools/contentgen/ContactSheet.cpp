/*
 * Draws the frames of the chosen atlases into one tall PNG. A first pass flows the frames into
 * rows and records where each goes, which gives the sheet's height; only then can the canvas be
 * made and a second pass draw headings, checkerboards, pictures and names. The recorded places
 * point into the local atlas list, which must stay unchanged until drawing is done.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "Canvas.h"
#include "ContentPack.h"
#include "Palette.h"

namespace cgen {

namespace {

constexpr int kWidth = 1600, kCell = 104, kLabel = 14, kMargin = 8;

void checker(Canvas& c, double x, double y, double w, double h) {
    for (double yy = y; yy < y + h; yy += 8)
        for (double xx = x; xx < x + w; xx += 8) {
            bool dark = (static_cast<int>((xx - x) / 8) + static_cast<int>((yy - y) / 8)) % 2;
            // Tiles at the right and bottom edges are cut to fit: in a 100 wide area the last one
            // starts at 96 and is 4 wide.
            c.roundRect(xx, yy, std::min(8.0, x + w - xx), std::min(8.0, y + h - yy), 0);
            c.fill(dark ? Color::hex(0x9a9a9a) : Color::hex(0xc8c8c8));
        }
}

}  // namespace

bool ContactSheet::write(const std::string& path, const std::string& only, int zoom) {
    std::vector<AtlasSource> atlases;
    for (AtlasSource& a : ContentPack::atlases())
        if (only.empty() || a.name == only) atlases.push_back(std::move(a));
    if (atlases.empty()) {
        std::fprintf(stderr, "contentgen: no atlas named %s\n", only.c_str());
        return false;
    }
    // Lay out first to know the height: big frames take as many cells as they need.
    struct Place {
        const Frame* frame;
        int x, y, w, h;
    };
    std::vector<Place> places;
    std::vector<std::pair<std::string, int>> headings;
    int y = kMargin;
    for (const AtlasSource& a : atlases) {
        headings.push_back({a.name, y});
        y += 24;
        int x = kMargin, rowH = 0;
        for (const Frame& f : a.frames) {
            // Leaves at least 4 pixels around the picture. A 60 x 40 frame at zoom 2 needs 128
            // across, more than the minimum cell, while its 88 down fits in the minimum 90, giving
            // a 128 x 104 cell with the label strip.
            int w = std::max(kCell, f.image.width() * zoom + 8);
            int h = std::max(kCell - kLabel, f.image.height() * zoom + 8) + kLabel;
            if (x + w > kWidth - kMargin) {
                x = kMargin;
                y += rowH + kMargin;
                rowH = 0;
            }
            places.push_back({&f, x, y, w, h});
            x += w + kMargin;
            rowH = std::max(rowH, h);
        }
        y += rowH + 2 * kMargin;
    }
    Canvas c(kWidth, y);
    c.roundRect(0, 0, kWidth, y, 0);
    c.fill(Color::hex(0x20242c));
    for (const auto& h : headings)
        c.text(h.first + ".plist", FontStyle::SansBold, 16, kMargin, h.second + 10, palette::kAmber, Color{}, 0, 0);
    for (const Place& p : places) {
        int imgH = p.h - kLabel;
        checker(c, p.x, p.y, p.w, imgH);
        c.save();
        // These are whole-number divisions, so pictures start on exact pixels and, with the
        // nearest filter below, stay sharp when enlarged.
        c.translate(p.x + (p.w - p.frame->image.width() * zoom) / 2, p.y + (imgH - p.frame->image.height() * zoom) / 2);
        c.scale(zoom, zoom);
        // Goes to Cairo directly because Canvas::paint() offers no choice of filter.
        cairo_set_source_surface(c.cr(), p.frame->image.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(c.cr()), CAIRO_FILTER_NEAREST);
        cairo_paint(c.cr());
        c.restore();
        c.text(p.frame->name, FontStyle::Sans, 10, p.x + p.w / 2.0, p.y + imgH + kLabel / 2.0, palette::kWhite);
    }
    Surface s = c.take();
    if (!s.writePng(path)) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace cgen
