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
        case 3:    // grate: floor-coloured bars over a shallow trough that shows the floor beneath,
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

// Floor markings are drawn on nothing, as overlays of the decor layer: the same crack or stain lies
// on steel plate, tread plate or cave rock alike.
void decoration(Canvas& c, int v) {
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

// Cave rock: no rivets or seams, a mottled ground of stones and grit; the last two are the same
// ground under standing water, for a flooded chamber.
const Color kRock = Color::hex(0x6a5038);
const Color kWater = Color::hex(0x24505e);

void rockFloor(Canvas& c, int v) {
    c.roundRect(0, 0, T, T, 0);
    c.fill(kRock.shade(1.0 + 0.04 * (v % 3) - 0.04));
    Rng rng(500 + v);
    for (int i = 0; i < 9; ++i) {
        c.ellipse(rng.range(2, 30), rng.range(2, 30), rng.range(1.5, 4.5), rng.range(1, 3));
        c.fill(kRock.shade(rng.range(0.75, 1.2)).alpha(0.8));
    }
    for (int i = 0; i < 50; ++i) {
        c.circle(rng.range(0, T), rng.range(0, T), rng.range(0.3, 0.8));
        c.fill(rng.unit() < 0.5 ? Color{0, 0, 0, 0.18} : Color{1, 1, 1, 0.07});
    }
    if (v == 4) {  // a fissure
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 0, 20);
        cairo_curve_to(c.cr(), 8, 14, 20, 24, 32, 12);
        c.stroke(Color{0, 0, 0, 0.45}, 1.4);
    }
    if (v == 5)  // gravel
        for (int i = 0; i < 12; ++i) {
            c.circle(rng.range(3, 29), rng.range(3, 29), rng.range(0.8, 1.6));
            c.fill(kRock.shade(1.35), true);
            c.stroke(Color{0, 0, 0, 0.3}, 0.5);
        }
    if (v >= 6) {  // standing water: the ground shows through a flat, dark blue sheet
        c.roundRect(0, 0, T, T, 0);
        c.fill(kWater.alpha(0.72));
        for (int i = 0; i < 3; ++i) {
            const double y = 6 + i * 10 + (v == 7 ? 4 : 0);
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 2, y);
            cairo_curve_to(c.cr(), 10, y - 2, 18, y + 2, 30, y);
            c.stroke(Color::hex(0x8fc4d0, 0.35), 1);
        }
    }
}

// Marks of the fighting and the station's plumbing, overlays of the decor layer. Kept flat, dark
// and long (pipes, cables, smears): nothing round, bright or framed, so that none of them reads as
// a box to break, an item to pick up or an alien.
void overlay(Canvas& c, int v) {
    Rng rng(700 + v);
    const Color pipe = kSteelDark.shade(1.15);
    switch (v) {
        case 0:  // scorch mark from a blast: soot fading outward, a few faint streaks (a ring of
                 // bold spikes would read as a crawling thing)
            c.ellipse(16, 16, 14, 12);
            c.fillRadial(16, 16, 14, Color{0.03, 0.02, 0.02, 0.55}, Color{0.03, 0.02, 0.02, 0.0});
            for (int i = 0; i < 20; ++i) {
                const double a = rng.range(0, 6.283), r0 = rng.range(4, 8), r1 = r0 + rng.range(3, 7);
                c.line(16 + std::cos(a) * r0, 16 + std::sin(a) * r0, 16 + std::cos(a) * r1, 16 + std::sin(a) * r1,
                       Color{0.03, 0.02, 0.02, 0.2}, 1);
            }
            break;
        case 1:  // a marine's blood, dried brown-red, smeared along the floor
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 3, 20);
            cairo_curve_to(c.cr(), 9, 14, 18, 18, 29, 11);
            cairo_curve_to(c.cr(), 27, 16, 18, 23, 4, 23);
            cairo_close_path(c.cr());
            c.fill(Color::hex(0x4a1612, 0.6));
            for (int i = 0; i < 4; ++i) {
                c.circle(rng.range(6, 28), rng.range(8, 26), rng.range(0.6, 1.3));
                c.fill(Color::hex(0x4a1612, 0.55));
            }
            break;
        case 2:  // pipe run, left to right
        case 3:  // pipe run, top to bottom
            for (int side = 0; side < 2; ++side) {
                const double at = side == 0 ? 11 : 21;
                const double wide = side == 0 ? 6 : 4;
                if (v == 2) {
                    c.line(0, at, T, at, Color{0, 0, 0, 0.35}, wide + 2);
                    c.line(0, at, T, at, pipe, wide);
                    c.line(0, at - wide / 3, T, at - wide / 3, Color{1, 1, 1, 0.16}, 1);
                } else {
                    c.line(at, 0, at, T, Color{0, 0, 0, 0.35}, wide + 2);
                    c.line(at, 0, at, T, pipe, wide);
                    c.line(at - wide / 3, 0, at - wide / 3, T, Color{1, 1, 1, 0.16}, 1);
                }
            }
            // a clamp across both pipes
            if (v == 2)
                c.line(16, 6, 16, 25, kInk.alpha(0.7), 2.5);
            else
                c.line(6, 16, 25, 16, kInk.alpha(0.7), 2.5);
            break;
        case 4:  // cable bundle snaking across
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(c.cr());
                cairo_move_to(c.cr(), 0, 12 + i * 3);
                cairo_curve_to(c.cr(), 10, 4 + i * 3, 22, 26 + i * 2, 32, 16 + i * 3);
                c.stroke(i == 1 ? Color::hex(0x3a2a20, 0.9) : Color::hex(0x1c1c22, 0.9), 2);
            }
            break;
        case 5:  // hazard stripes across the floor (a hangar's lane, a reactor's keep-out line)
            for (double x = -32; x < 32; x += 10) {
                c.polygon({x, 12, x + 5, 12, x + 9, 20, x + 4, 20});
                c.fill(kAmber.alpha(0.5));
            }
            c.line(0, 12, T, 12, Color{0, 0, 0, 0.3}, 1);
            c.line(0, 20, T, 20, Color{0, 0, 0, 0.3}, 1);
            break;
        case 6:  // drag marks: something heavy hauled away
            for (int i = 0; i < 4; ++i) {
                const double x = 7 + i * 6 + rng.range(-1, 1);
                c.line(x, 0, x + rng.range(-3, 3), T, Color{0, 0, 0, 0.28}, 1.3);
            }
            break;
        default:  // acid splashes, burnt in: dark green streaks, no glow
            for (int i = 0; i < 5; ++i) {
                const double x = rng.range(4, 26), y = rng.range(4, 26);
                c.line(x, y, x + rng.range(2, 6), y + rng.range(-2, 2), Color::hex(0x283418, 0.7), 2.4);
            }
            break;
    }
}

// The landmarks' own pieces, standing on the walls layer (the marine walks round them): a reactor
// core over two by two tiles, a console bank, a cargo container over two tiles, a collapsed wall.
void reactorQuarter(Canvas& c, int quarter) {
    // The core is drawn whole, centred on the corner the four quarters share, and clipped to this
    // quarter, so the four tiles join into one round machine.
    const double cx = quarter % 2 == 0 ? T : 0, cy = quarter < 2 ? T : 0;
    c.roundRect(0, 0, T, T, 0);
    c.fill(kSteelDark.shade(0.8));
    for (double d = -T; d < T; d += 8) c.line(d, T, d + T, 0, kSteelDark.shade(0.65), 2);
    c.circle(cx, cy, 30);
    c.fill(kSteel.shade(0.9), true);
    c.stroke(kInk, 2);
    c.circle(cx, cy, 22);
    c.fill(kSteelDark, true);
    c.stroke(kInk.alpha(0.8), 1.5);
    for (int i = 0; i < 8; ++i) {  // coolant ribs
        const double a = i * 0.7854 + 0.39;
        c.line(cx + std::cos(a) * 22, cy + std::sin(a) * 22, cx + std::cos(a) * 30, cy + std::sin(a) * 30,
               kInk.alpha(0.7), 2);
    }
    c.circle(cx, cy, 12);
    c.fillRadial(cx, cy, 12, Color::hex(0x9fe8ff), Color::hex(0x2a6a90));
    c.circle(cx, cy, 12);
    c.stroke(kInk, 1.5);
}

void landmark(Canvas& c, int v) {
    if (v < 4) {
        reactorQuarter(c, v);
        return;
    }
    Rng rng(900 + v);
    switch (v) {
        case 4: {  // console bank: a desk of screens and keys against the wall
            c.roundRect(0, 0, T, T, 0);
            c.fill(kPanel.shade(0.8));
            c.roundRect(2, 3, 28, 14, 2);
            c.fill(kInk, true);
            c.stroke(kSteel, 1);
            for (int i = 0; i < 4; ++i) c.line(5, 7 + i * 3, 5 + rng.range(8, 20), 7 + i * 3, kCyan.alpha(0.55), 1);
            c.roundRect(2, 20, 28, 9, 1.5);
            c.fill(kSteelDark, true);
            c.stroke(kInk, 1);
            for (int i = 0; i < 6; ++i) {
                c.roundRect(4 + i * 4.3, 22, 3, 2.5, 0.5);
                c.fill(i == 2 ? kRed.shade(0.8) : kSteel.shade(1.2));
            }
            break;
        }
        case 5:
        case 6: {  // cargo container, ribbed, in two halves side by side
            const Color body = Color::hex(0x8a4a2a);
            c.roundRect(0, 0, T, T, 0);
            c.fill(body);
            c.line(0, 2, T, 2, body.shade(0.55), 3);
            c.line(0, T - 2, T, T - 2, body.shade(0.55), 3);
            for (double x = v == 5 ? 6 : 2; x < T; x += 5) c.line(x, 4, x, T - 4, body.shade(0.78), 2);
            const double end = v == 5 ? 1.5 : T - 1.5;
            c.line(end, 0, end, T, body.shade(0.45), 3);
            if (v == 6) {  // door bars on the far end
                c.line(T - 8, 6, T - 8, T - 6, kSteel, 1.5);
                c.line(T - 12, 6, T - 12, T - 6, kSteel, 1.5);
            }
            break;
        }
        default: {  // collapsed wall: slabs of the wall, broken and tipped, rebar sticking out
            c.roundRect(0, 0, T, T, 0);
            c.fill(kSteelDark.shade(0.75));
            for (int i = 0; i < 6; ++i) {
                const double x = rng.range(0, 22), y = rng.range(0, 22), s = rng.range(7, 12);
                c.polygon(
                    {x, y + rng.range(0, 3), x + s, y, x + s + rng.range(-2, 2), y + s, x + rng.range(-2, 1), y + s});
                c.fill(Color::hex(0x7d8a9a).shade(rng.range(0.7, 1.05)), true);
                c.stroke(kInk.alpha(0.7), 1);
            }
            for (int i = 0; i < 3; ++i) {
                const double x = rng.range(4, 28), y = rng.range(4, 28);
                c.line(x, y, x + rng.range(-7, 7), y + rng.range(-7, 7), Color::hex(0x6a3a22), 1.2);
            }
            break;
        }
    }
}

// Cave walls: rock massed and rounded, no hatching, in the floor's own earth colours, darker.
void rockWall(Canvas& c, int v) {
    const Color rock = Color::hex(0x3e3028);
    c.roundRect(0, 0, T, T, 0);
    c.fill(rock);
    Rng rng(1100 + v);
    for (int i = 0; i < 6; ++i) {
        c.ellipse(rng.range(0, T), rng.range(0, T), rng.range(5, 11), rng.range(4, 8));
        c.fill(rock.shade(rng.range(0.8, 1.3)), true);
        c.stroke(Color{0, 0, 0, 0.25}, 1);
    }
    if (v == 3 || v == 6) {  // a vein of crystal, dull violet: the hive's mark on the rock
        c.line(rng.range(2, 10), rng.range(2, 30), rng.range(22, 30), rng.range(2, 30), Color::hex(0x5c3c6a, 0.8), 2);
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
            case 3: wallTile(tile, Color::hex(0x5e4a5a), v, 400 + v); break;
            case 4: rockFloor(tile, v); break;
            case 5: overlay(tile, v); break;
            case 6: landmark(tile, v); break;
            default: rockWall(tile, v); break;
        }
        sheet.paint(tile.take(), v * kTile, row * kTile);
    }
    return sheet.take();
}

}  // namespace cgen
