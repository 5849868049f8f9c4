#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace cgen {

namespace {

struct Trim {
    int x, y, w, h;
};

// The smallest rectangle holding every visible pixel, widened by one pixel where needed so
// the centre shift stays a whole number (offsets are written as integers).
Trim trimOf(const Surface& s) {
    int w = s.width(), h = s.height();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (s.alphaAt(x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {0, 0, w, h};
    int cutL = left, cutR = w - 1 - right, cutT = top, cutB = h - 1 - bottom;
    if ((cutL - cutR) % 2 != 0) (cutL > cutR) ? --cutL : --cutR;
    if ((cutT - cutB) % 2 != 0) (cutT > cutB) ? --cutT : --cutB;
    return {cutL, cutT, w - cutL - cutR, h - cutT - cutB};
}

}  // namespace

Atlas AtlasPacker::pack(const FrameList& frames) const {
    Atlas atlas;
    atlas.frames.resize(frames.size());
    std::vector<Surface> trimmed(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const Surface& src = frames[i].image;
        Trim t = trimOf(src);
        PackedFrame& f = atlas.frames[i];
        f.name = frames[i].name;
        f.width = t.w;
        f.height = t.h;
        f.colorX = t.x;
        f.colorY = t.y;
        f.sourceWidth = src.width();
        f.sourceHeight = src.height();
        // The cuts on opposite sides differ by an even number, so these are exact.
        f.offsetX = (t.x - (src.width() - t.x - t.w)) / 2;
        f.offsetY = ((src.height() - t.y - t.h) - t.y) / 2;
        // Quarter-turn the clearly tall ones: shelves pack wide pictures better.
        f.rotated = t.h > t.w + t.w / 4 && t.h >= 24;
        trimmed[i] = src.crop(t.x, t.y, t.w, t.h);
    }

    // Tallest first (ties by name) so shelves waste little and the result never depends on chance.
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    auto packedH = [&](size_t i) { return atlas.frames[i].rotated ? atlas.frames[i].width : atlas.frames[i].height; };
    auto packedW = [&](size_t i) { return atlas.frames[i].rotated ? atlas.frames[i].height : atlas.frames[i].width; };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (packedH(a) != packedH(b)) return packedH(a) > packedH(b);
        return atlas.frames[a].name < atlas.frames[b].name;
    });

    int x = padding_, y = padding_, shelf = 0, usedW = 0;
    for (size_t i : order) {
        int w = packedW(i), h = packedH(i);
        if (x + w + padding_ > sheetWidth_ && x > padding_) {
            y += shelf + padding_;
            x = padding_;
            shelf = 0;
        }
        atlas.frames[i].x = x;
        atlas.frames[i].y = y;
        x += w + padding_;
        usedW = std::max(usedW, x);
        shelf = std::max(shelf, h);
    }
    int sheetH = y + shelf + padding_;
    int sheetW = std::min(sheetWidth_, usedW);
    // Sheets sized in multiples of 4 keep every GPU upload path happy.
    sheetW = (sheetW + 3) / 4 * 4;
    sheetH = (sheetH + 3) / 4 * 4;

    atlas.sheet = Surface(sheetW, sheetH);
    cairo_t* cr = cairo_create(atlas.sheet.get());
    for (size_t i = 0; i < frames.size(); ++i) {
        const PackedFrame& f = atlas.frames[i];
        cairo_save(cr);
        if (f.rotated) {
            cairo_translate(cr, f.x + f.height, f.y);
            cairo_rotate(cr, M_PI / 2);
        } else {
            cairo_translate(cr, f.x, f.y);
        }
        cairo_set_source_surface(cr, trimmed[i].get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(atlas.sheet.get());
    return atlas;
}

}  // namespace cgen
