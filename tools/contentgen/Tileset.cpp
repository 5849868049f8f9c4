#include "Tileset.h"

#include <cmath>

#include "ArtKit.h"
#include "Palette.h"
#include "Rng.h"

namespace cgen {

namespace {

using namespace palette;
constexpr double T = Tileset::kTile;

const Color kFloor = Color::hex(0x4a525c);

void plate(Canvas& c, const Color& col, uint64_t seed) {
    c.roundRect(0, 0, T, T, 0);
    c.fill(col);
    Rng rng(seed);
    for (int i = 0; i < 40; ++i) {
        c.circle(rng.range(0, T), rng.range(0, T), rng.range(0.3, 0.9));
        c.fill((rng.unit() < 0.5 ? Color{0, 0, 0, 0.12} : Color{1, 1, 1, 0.06}));
    }
    c.line(0.5, 0, 0.5, T, Color{1, 1, 1, 0.10}, 1);
    c.line(0, 0.5, T, 0.5, Color{1, 1, 1, 0.10}, 1);
    c.line(T - 0.5, 0, T - 0.5, T, Color{0, 0, 0, 0.3}, 1);
    c.line(0, T - 0.5, T, T - 0.5, Color{0, 0, 0, 0.3}, 1);
}

void floorTile(Canvas& c, int v) {
    switch (v) {
        case 0:
            plate(c, kFloor, 1);
            for (double x : {4.0, 28.0})
                for (double y : {4.0, 28.0}) ArtKit::rivet(c, x, y, 1.2);
            break;
        case 1:
            plate(c, kFloor.shade(0.95), 2);
            c.line(6, 20, 14, 12, Color{1, 1, 1, 0.12}, 1);
            c.line(18, 26, 27, 22, Color{1, 1, 1, 0.10}, 1);
            for (double x : {4.0, 28.0}) ArtKit::rivet(c, x, 16, 1.2);
            break;
        case 2:  // diamond tread plate
            plate(c, kFloor.shade(1.05), 3);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    double cx = 4 + x * 8 + (y % 2) * 4, cy = 4 + y * 8;
                    c.line(cx - 2, cy + 1.5, cx + 2, cy - 1.5, Color{1, 1, 1, 0.18}, 1.6);
                }
            break;
        case 3:  // grate: floor-coloured bars over a shallow trough that shows the floor beneath,
        case 4: {  // so it reads as metal to walk on and not as a hole
            plate(c, kFloor.shade(0.82), 3);
            Color bar = kFloor.shade(v == 3 ? 1.12 : 1.06);
            for (double x = 3; x < T; x += 6.4) c.line(x, 2, x, T - 2, bar, 2.4);
            if (v == 4)
                for (double y = 5; y < T; y += 8) c.line(1, y, T - 1, y, bar.shade(0.92), 1.4);
            c.roundRect(1, 1, T - 2, T - 2, 0);
            c.stroke(kFloor.shade(1.2), 1.5);
            break;
        }
        case 5:  // panel seams
            plate(c, kFloor, 5);
            c.line(16, 0, 16, T, Color{0, 0, 0, 0.35}, 1.2);
            c.line(0, 16, T, 16, Color{0, 0, 0, 0.35}, 1.2);
            c.line(17, 0, 17, T, Color{1, 1, 1, 0.08}, 1);
            break;
        case 6:
            plate(c, kFloor.shade(0.8), 6);
            c.roundRect(6, 6, 20, 20, 2);
            c.stroke(Color{0, 0, 0, 0.3}, 1.2);
            break;
        default:  // floor light: a flat, framed lamp strip, white and without a halo, unlike
                  // the glow around items
            plate(c, kFloor.shade(0.9), 7);
            c.roundRect(5, 12, 22, 8, 1.5);
            c.fill(kSteelDark, true);
            c.stroke(kInk.alpha(0.6), 1);
            c.roundRect(7, 14, 18, 4, 1);
            c.fill(Color::hex(0xd8dccc));
            break;
    }
}

// A wall seen from above: a solid mass with a diagonal hatch that runs on across tile edges, and no
// rim or corner rivets of its own, so that a run of wall tiles reads as one structure and never as a
// stack of the breakable crates (which are each framed, bevelled and braced).
void wallTile(Canvas& c, const Color& col, int v, uint64_t seed) {
    c.roundRect(0, 0, T, T, 0);
    c.fill(col);
    for (double d = -T; d < T; d += 8) c.line(d, T, d + T, 0, col.shade(0.82), 2.2);
    Rng rng(seed);
    for (int i = 0; i < 24; ++i) {
        c.circle(rng.range(0, T), rng.range(0, T), rng.range(0.4, 1.1));
        c.fill(Color{0, 0, 0, 0.18});
    }
    switch (v % 8) {
        case 0: break;
        case 1:  // a seam across the whole tile
            c.line(0, 16, T, 16, col.shade(0.55), 2);
            break;
        case 2:  // pipes running through
            c.line(0, 11, T, 11, col.shade(0.5), 5);
            c.line(0, 10, T, 10, col.shade(1.35), 1.5);
            c.line(0, 22, T, 22, col.shade(0.5), 4);
            break;
        case 3:  // vent slots
            for (double y = 10; y < 24; y += 4) c.line(9, y, 23, y, col.shade(0.3), 2);
            break;
        case 4:  // warning lamp set into the wall
            c.circle(16, 16, 4);
            c.fill(Color::hex(0xffd060));
            c.circle(16, 16, 4);
            c.stroke(col.shade(0.4), 1.5);
            break;
        case 5:  // hazard stripes painted on
            for (double x = -32; x < 32; x += 10) {
                c.polygon({x, T, x + 5, T, x + 5 + T, 0, x + T, 0});
                c.fill(kAmber.alpha(0.55));
            }
            break;
        case 6:  // a cable along the wall
            c.line(0, 20, T, 20, Color::hex(0x202020), 3);
            c.line(0, 19.5, T, 19.5, col.shade(1.3), 0.8);
            break;
        default:  // worn and scratched
            for (int i = 0; i < 5; ++i)
                c.line(rng.range(2, 30), rng.range(2, 30), rng.range(2, 30), rng.range(2, 30), col.shade(0.6), 0.8);
            break;
    }
}

void decoration(Canvas& c, int v) {
    plate(c, kFloor, 100 + v);
    Rng rng(300 + v);
    switch (v) {
        case 0: {  // crack
            cairo_new_path(c.cr());
            double x = 4, y = 6;
            cairo_move_to(c.cr(), x, y);
            for (int i = 0; i < 6; ++i) cairo_line_to(c.cr(), x += rng.range(3, 6), y += rng.range(2, 5));
            c.stroke(Color{0, 0, 0, 0.6}, 1.3);
            break;
        }
        case 1:  // oil stain
            c.ellipse(15, 17, 10, 7);
            c.fillRadial(15, 17, 10, Color{0.05, 0.05, 0.08, 0.7}, Color{0.05, 0.05, 0.08, 0.1});
            break;
        case 2:  // acid burn: a scorched, flat ring, no bright blob
            c.ellipse(17, 15, 9, 8);
            c.stroke(Color::hex(0x2a3418, 0.7), 3);
            c.ellipse(17, 15, 6, 5);
            c.fill(Color::hex(0x1e2412, 0.45));
            break;
        case 3:  // dried alien blood: a flat, dark smear with drips, nothing round or bright
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 6, 14);
            cairo_curve_to(c.cr(), 10, 8, 20, 10, 26, 13);
            cairo_curve_to(c.cr(), 28, 17, 22, 21, 14, 20);
            cairo_curve_to(c.cr(), 8, 20, 4, 18, 6, 14);
            cairo_close_path(c.cr());
            c.fill(Color::hex(0x2a1830, 0.55));
            for (int i = 0; i < 3; ++i) {
                double x = rng.range(9, 24);
                c.line(x, 18, x + rng.range(-1, 1), 18 + rng.range(4, 9), Color::hex(0x2a1830, 0.5), 1.6);
            }
            break;
        case 4:  // painted arrow
            c.polygon({6, 13, 18, 13, 18, 7, 27, 16, 18, 25, 18, 19, 6, 19});
            c.fill(kAmber.alpha(0.55));
            break;
        case 5:  // hazard border
            for (double x = -8; x < 32; x += 8) {
                c.polygon({x, 8, x + 4, 8, x + 8, 0, x + 4, 0});
                c.fill(kAmber.alpha(0.7));
            }
            break;
        case 6:  // drain
            c.circle(16, 16, 9);
            c.fill(Color::hex(0x16191e), true);
            c.stroke(kSteel, 2);
            for (int i = -1; i <= 1; ++i) c.line(10, 16 + i * 4, 22, 16 + i * 4, kSteel.shade(0.8), 1.6);
            break;
        default:  // rubble
            for (int i = 0; i < 7; ++i) {
                c.circle(rng.range(6, 26), rng.range(6, 26), rng.range(1.2, 3));
                c.fill(kSteelDark.shade(rng.range(0.8, 1.4)), true);
                c.stroke(Color{0, 0, 0, 0.5}, 0.6);
            }
            break;
    }
}

}  // namespace

Surface Tileset::picture() {
    Canvas sheet(kColumns * kTile, kRows * kTile);
    for (int id = 0; id < kColumns * kRows; ++id) {
        Canvas tile(kTile, kTile);
        int row = id / kColumns, v = id % kColumns;
        switch (row) {
            case 0: floorTile(tile, v); break;
            case 1: wallTile(tile, Color::hex(0x7d8a9a), v, 200 + v); break;
            case 2: decoration(tile, v); break;
            default: wallTile(tile, Color::hex(0x5e4a5a), v, 400 + v); break;
        }
        sheet.paint(tile.take(), v * kTile, row * kTile);
    }
    return sheet.take();
}

}  // namespace cgen
