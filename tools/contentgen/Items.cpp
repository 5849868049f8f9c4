/*
 * Draws the pictures of things found on the map, in code rather than from image files. A drawing
 * function paints one picture on its own canvas, back to front, and hands over the finished
 * surface. Within it, a call sets a shape and the next call fills or outlines it, so the pairs
 * must stay together and later shapes cover earlier ones. The functions share no state; frames()
 * calls them in turn and pairs the surfaces with file names. Numbered pictures count from 1, and
 * the same number picks the variant and goes into the name.
 */
#include "Items.h"

#include <cmath>

#include "ArtKit.h"
#include "Palette.h"
#include "Rng.h"

namespace cgen {

namespace {

Surface medkit() {
    Canvas c(28, 24);
    ArtKit::shadow(c, 14, 14, 13, 10);
    c.roundRect(2, 3, 24, 18, 3);
    c.solid(Color::hex(0xf2f2f2), 1.4);
    c.roundRect(11, 6, 6, 12, 1);
    c.fill(palette::kRed);
    c.roundRect(8, 9, 12, 6, 1);
    c.fill(palette::kRed);
    c.roundRect(10, 1, 8, 3, 1.5);
    c.solid(palette::kSteelDark, 0.8);
    return c.take();
}

// Ammunition for gun `gun` (1..5): an olive crate with a coloured band and rounds on top. Narrow
// enough that the top bar's count, which starts 10 units right of the icon's centre, stays clear.
Surface ammo(int gun) {
    // Indexed by gun - 1, so gun 3 takes 0x4fd8ff. A sixth gun needs a sixth colour here before
    // the loop in frames() may grow.
    static const uint32_t bands[5] = {0xc0c0c0, 0x4f8cff, 0x4fd8ff, 0xff5a3c, 0xffc040};
    Canvas c(18, 22);
    ArtKit::shadow(c, 9, 13, 8, 9);
    c.roundRect(1, 4, 16, 16, 2);
    c.solid(Color::hex(0x5a6a34), 1.4);
    c.roundRect(1, 13, 16, 4, 0);
    c.fill(Color::hex(bands[gun - 1]));
    for (int i = 0; i < 3; ++i) {
        // The rounds start at x 3, 7.5 and 12, so the last ends at 15.2, inside the crate's right
        // edge at 17. They span y 1 to 10 while the crate starts at 4, so their tips stand 3 units
        // above it.
        c.roundRect(3 + i * 4.5, 1, 3.2, 9, 1.5);
        c.fillLinear(0, 1, 0, 10, Color::hex(0xffe8a0), Color::hex(0xb07818), true);
        c.stroke(Color::hex(0x6a4a10), 0.8);
    }
    // Drawn last because it lies over the third round.
    c.text(std::to_string(gun), FontStyle::SansBold, 8, 14, 9, palette::kWhite, palette::kInk, 1);
    return c.take();
}

Surface crate(int variant) {
    Canvas c(32, 32);
    Color wood = Color::hex(0xa0703a);
    switch (variant) {
        case 1:  // wooden crate with a cross brace
            c.roundRect(1, 1, 30, 30, 2);
            c.solid(wood, 1.6);
            c.line(5, 5, 27, 27, wood.shade(0.6), 4);
            c.line(27, 5, 5, 27, wood.shade(0.6), 4);
            c.roundRect(3, 3, 26, 26, 1);
            c.stroke(wood.shade(0.55), 2);
            break;
        case 2:  // plank crate
            c.roundRect(1, 1, 30, 30, 2);
            c.solid(wood.shade(1.1), 1.6);
            // Seams at y 8.5, 16 and 23.5 cut the 30-unit body into four planks of 7.5, and the
            // rivet rows below fall close to the middle of each plank.
            for (int i = 1; i < 4; ++i) c.line(2, 1 + i * 7.5, 30, 1 + i * 7.5, wood.shade(0.5), 1.2);
            for (double x : {6.0, 26.0})
                for (double y : {5.0, 12.5, 20.0, 27.0}) ArtKit::rivet(c, x, y, 1.2);
            break;
        case 3:  // steel crate
            c.roundRect(1, 1, 30, 30, 3);
            c.solid(palette::kSteel, 1.6);
            c.roundRect(6, 6, 20, 20, 2);
            c.stroke(palette::kSteelDark, 1.5);
            for (double x : {4.0, 28.0})
                for (double y : {4.0, 28.0}) ArtKit::rivet(c, x, y, 1.5);
            c.line(8, 16, 24, 16, palette::kSteelDark, 2);
            break;
        // Any number other than 1 to 3 lands here; frames() passes 4.
        default:  // military crate with stencil marks
            c.roundRect(1, 1, 30, 30, 2);
            c.solid(Color::hex(0x4e6a3a), 1.6);
            c.roundRect(1, 12, 30, 8, 0);
            c.fill(Color::hex(0x3e5430));
            c.text("///", FontStyle::SansBold, 8, 16, 16, Color::hex(0xe0d080));
            break;
    }
    return c.take();
}

// VIP crates: gilded, with a star and the word VIP so they stand out from ordinary ones.
Surface vipCrate(int variant) {
    // Indexed by variant - 1 with no fallback, unlike crate(), so variant must stay within 1 to 3.
    static const uint32_t bodies[3] = {0x2a4fa0, 0x8a2aa0, 0x1f8a6a};
    Canvas c(32, 32);
    Color body = Color::hex(bodies[variant - 1]);
    // The glow goes down before the opaque body, so it shows just around the rim and corners.
    ArtKit::glow(c, 16, 16, 16, palette::kGold.alpha(0.5));
    c.roundRect(2, 2, 28, 28, 3);
    c.solid(body, 1.4);
    c.roundRect(3.5, 3.5, 25, 25, 2);
    c.stroke(palette::kGold, 2);
    c.star(16, 13, 8, 3.5, 5);
    // The gradient runs from y 5 to 21, the star's centre at 13 plus and minus its outer radius of
    // 8. Move them together.
    c.fillLinear(0, 5, 0, 21, Color::hex(0xfff2a0), palette::kAmberDark, true);
    c.stroke(Color::hex(0x6a3a00), 0.8);
    c.text("VIP", FontStyle::SansBold, 7.5, 16, 25, palette::kWhite, palette::kInk, 1);
    return c.take();
}

// The mission item: a glowing data canister.
Surface canister() {
    Canvas c(24, 32);
    ArtKit::glow(c, 12, 16, 14, palette::kCyan.alpha(0.55));
    c.roundRect(5, 3, 14, 26, 4);
    c.solid(palette::kSteel, 1.2);
    c.roundRect(7.5, 8, 9, 16, 2);
    c.fillLinear(0, 8, 0, 24, Color::hex(0xd8faff), palette::kCyan.shade(0.6));
    // The end caps come after the body and are 16 wide against its 14, so they cover its ends and
    // jut out 1 unit on each side.
    c.roundRect(4, 2, 16, 4, 1.5);
    c.solid(palette::kSteelDark, 1.0);
    c.roundRect(4, 26, 16, 4, 1.5);
    c.solid(palette::kSteelDark, 1.0);
    return c.take();
}

// The alien hive: a ribbed organic mound around a dark mouth.
Surface hive() {
    Canvas c(46, 80);
    Color flesh = Color::hex(0x6a3a7a);
    ArtKit::shadow(c, 23, 44, 22, 36);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), 23, 2);
    cairo_curve_to(c.cr(), 44, 10, 46, 60, 36, 77);
    cairo_curve_to(c.cr(), 28, 80, 18, 80, 10, 77);
    cairo_curve_to(c.cr(), 0, 60, 2, 10, 23, 2);
    cairo_close_path(c.cr());
    // The centre of the gradient sits left of and above the middle, which makes the mound look lit
    // from that side.
    c.fillRadial(18, 30, 50, flesh.shade(1.5), flesh.shade(0.5), true);
    c.stroke(flesh.shade(0.3), 1.5);
    for (int i = 0; i < 6; ++i) {
        double y = 12 + i * 11;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 7, y + 3);
        // The ends sit at y + 3 and both control points at y - 3, so each rib arches up to y - 1.5
        // in the middle.
        cairo_curve_to(c.cr(), 16, y - 3, 30, y - 3, 39, y + 3);
        c.stroke(flesh.shade(0.45), 1.6);
    }
    // The mouth must follow the ribs, since it hides their middle parts.
    c.ellipse(23, 42, 9, 15);
    c.fillRadial(23, 42, 15, Color::hex(0x000000), Color::hex(0x2a0a30), true);
    c.stroke(Color::hex(0xb070d0), 1.5);
    ArtKit::glow(c, 23, 42, 7, palette::kAcid.alpha(0.6));
    // A constant seed repeats the same number sequence on every run.
    Rng rng(77);
    for (int i = 0; i < 6; ++i) {
        c.circle(rng.range(9, 37), rng.range(10, 72), rng.range(1.5, 3));
        c.fill(palette::kAcid.alpha(0.55));
    }
    return c.take();
}

// The director pointer: an amber arrowhead pointing +x.
Surface pointer() {
    Canvas c(16, 16);
    // The fourth point, (5, 8), notches the back edge between the corners at x 1; the tip is at x
    // 15.
    c.polygon({1, 2, 15, 8, 1, 14, 5, 8});
    c.fillLinear(0, 2, 0, 14, Color::hex(0xffe070), palette::kAmberDark, true);
    c.stroke(palette::kInk, 1.2);
    return c.take();
}

}  // namespace

FrameList Items::frames() {
    FrameList out;
    out.push_back({"heath.png", medkit()});
    for (int g = 1; g <= 5; ++g) out.push_back({ArtKit::numbered("ammo", g), ammo(g)});
    for (int v = 1; v <= 4; ++v) out.push_back({ArtKit::numbered("box_nor_", v), crate(v)});
    for (int v = 1; v <= 3; ++v) out.push_back({ArtKit::numbered("box_vip_", v), vipCrate(v)});
    out.push_back({"item.png", canister()});
    out.push_back({"hole.png", hive()});
    out.push_back({"cursor.png", pointer()});
    return out;
}

}  // namespace cgen
