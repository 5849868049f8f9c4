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
        case 3:  // grate
        case 4: {
            c.roundRect(0, 0, T, T, 0);
            c.fill(Color::hex(0x16191e));
            Color bar = kSteel.shade(v == 3 ? 0.8 : 0.7);
            for (double x = 2; x < T; x += 6) c.line(x, 0, x, T, bar, 2.5);
            if (v == 4)
                for (double y = 2; y < T; y += 6) c.line(0, y, T, y, bar.shade(0.8), 1.5);
            c.line(0, 1, T, 1, kSteel, 2);
            c.line(0, T - 1, T, T - 1, kSteelDark, 2);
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
        default:  // blue-lit floor light
            plate(c, kFloor.shade(0.9), 7);
            c.roundRect(10, 10, 12, 12, 3);
            c.fillRadial(16, 16, 10, kCyan.alpha(0.9), kCyan.shade(0.4).alpha(0.6));
            break;
    }
}

// A wall block seen from above: a raised top face with a bright lip and dark sides.
void wallTile(Canvas& c, const Color& col, int v, uint64_t seed) {
    c.roundRect(0, 0, T, T, 0);
    c.fill(col.shade(0.45));
    c.roundRect(2, 2, T - 4, T - 5, 2);
    c.fillLinear(0, 2, 0, T - 3, col.shade(1.25), col.shade(0.85), true);
    c.stroke(col.shade(0.3), 1);
    c.line(3, 3, T - 3, 3, col.shade(1.6), 1.2);
    Rng rng(seed);
    switch (v % 8) {
        case 0: break;
        case 1:
            for (double x : {6.0, 26.0})
                for (double y : {6.0, 24.0}) ArtKit::rivet(c, x, y, 1.4);
            break;
        case 2:  // pipes
            c.line(2, 11, T - 2, 11, col.shade(0.6), 5);
            c.line(2, 11, T - 2, 11, col.shade(1.4), 2);
            c.line(2, 21, T - 2, 21, col.shade(0.6), 4);
            break;
        case 3:  // vent
            for (double y = 9; y < 25; y += 4) c.line(8, y, 24, y, col.shade(0.35), 2);
            break;
        case 4:  // warning light
            c.circle(16, 15, 5);
            c.fillRadial(16, 15, 6, Color::hex(0xfff0a0), kAmberDark);
            break;
        case 5:  // hazard stripes
            c.save();
            c.roundRect(2, 2, T - 4, T - 5, 2);
            cairo_clip(c.cr());
            for (double x = -32; x < 32; x += 10) {
                c.polygon({x, T, x + 5, T, x + 5 + T, 0, x + T, 0});
                c.fill(kAmber.alpha(0.8));
            }
            c.restore();
            break;
        case 6:  // cross brace
            c.line(5, 5, T - 5, T - 6, col.shade(0.55), 2.5);
            c.line(T - 5, 5, 5, T - 6, col.shade(0.55), 2.5);
            break;
        default:  // worn and scratched
            for (int i = 0; i < 5; ++i)
                c.line(rng.range(4, 28), rng.range(4, 26), rng.range(4, 28), rng.range(4, 26), col.shade(0.6), 0.8);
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
        case 2:  // acid burn
            c.ellipse(17, 15, 9, 8);
            c.fillRadial(17, 15, 9, kAcid.alpha(0.55), kAcid.shade(0.4).alpha(0.05));
            for (int i = 0; i < 4; ++i) {
                c.circle(rng.range(8, 26), rng.range(6, 24), rng.range(1, 2));
                c.fill(kAcid.alpha(0.5));
            }
            break;
        case 3:  // alien blood
            c.circle(16, 16, 6);
            c.fill(Color::hex(0x6a2a8a, 0.7));
            for (int i = 0; i < 6; ++i) {
                double a = rng.range(0, 2 * M_PI), d = rng.range(7, 12);
                c.circle(16 + d * std::cos(a), 16 + d * std::sin(a), rng.range(1, 2.2));
                c.fill(Color::hex(0x6a2a8a, 0.7));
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
            case 1: wallTile(tile, Color::hex(0x6a7a8c), v, 200 + v); break;
            case 2: decoration(tile, v); break;
            default: wallTile(tile, Color::hex(0x9a5a34), v, 400 + v); break;
        }
        Surface s = tile.take();
        cairo_set_source_surface(sheet.cr(), s.get(), v * kTile, row * kTile);
        cairo_paint(sheet.cr());
    }
    return sheet.take();
}

}  // namespace cgen
