/*
 * Draws short animations frame by frame, each picture painted from scratch as a function of a
 * moment t or a step number, and gathers them into one list under numbered names. Nothing carries
 * over between frames: continuity comes from seeding the random generator anew with the same
 * value, so that the same draws come back and only t moves them. Within a frame the order of
 * random draws matters as much as the order of painting, because inserting or skipping a draw
 * shifts what follows it. frames() holds the tuning: sizes, colours, counts and seeds.
 */
#include "Effects.h"

#include <cmath>

#include "ArtKit.h"
#include "Palette.h"
#include "Rng.h"

namespace cgen {

namespace {

// The look of one explosion on a square picture of size pixels a side. The hot, mid and cool
// colours are the stages the fireball passes through, and debrisColor matters only when debris is
// above zero. The table in frames() fills these fields by position, so their order must not change
// without it.
struct BlastLook {
    int size;
    Color hot, mid, cool;
    Color smoke;
    int puffs, sparks, debris;
    bool ring;
    Color debrisColor;
};

// Starts fast and settles: halfway through the time, 0.5 gives 0.75 of the distance.
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }

// One moment t (0..1) of an explosion; the seed keeps puffs and sparks on the same paths
// from frame to frame.
Surface blast(const BlastLook& b, double t, uint64_t seed) {
    Canvas c(b.size, b.size);
    double cx = b.size / 2.0, R = b.size / 2.0;
    // Reseeded on each call, so the number of draws before any given particle must not depend on
    // t. That is why the loops below draw their values first and decide about skipping afterwards.
    Rng rng(seed);
    // Full strength up to t = 0.55, then a straight fall to nothing at 1; at 0.775 half is left.
    double fade = t < 0.55 ? 1.0 : std::max(0.0, 1 - (t - 0.55) / 0.45);
    if (b.ring) {
        // The radius runs from 0.2 R to 0.95 R, which leaves a margin at the picture's edge, while
        // the line thins from 4 pixels to 1.
        c.circle(cx, cx, R * (0.2 + 0.75 * easeOut(t)));
        c.stroke(b.mid.shade(1.3).alpha(0.7 * (1 - t)), 1 + 3 * (1 - t));
    }
    // Smoke rises late and lingers.
    for (int i = 0; i < b.puffs; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(0.1, 0.55) * R * easeOut(t);
        double r = R * rng.range(0.18, 0.32) * (0.6 + 0.8 * t);
        // Opacity climbs to 0.5 at t = 0.3 and sinks to zero at the end, passing 0.25 at t = 0.65.
        double alpha = t < 0.3 ? t / 0.3 * 0.5 : 0.5 * std::max(0.0, 1 - (t - 0.3) / 0.7);
        c.circle(cx + d * std::cos(a), cx + d * std::sin(a), r);
        c.fill(b.smoke.alpha(alpha));
    }
    // Fireball: hot puffs that swell and cool.
    Color heat = t < 0.35 ? b.hot.mix(b.mid, t / 0.35) : b.mid.mix(b.cool, std::min(1.0, (t - 0.35) / 0.5));
    for (int i = 0; i < b.puffs; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(0, 0.35) * R * easeOut(t);
        // Growth follows the eased time; after t = 0.7 a second factor shrinks the puff, down to
        // 0.46 at the end. It equals 1 at 0.7, so there is no jump.
        double r = R * rng.range(0.2, 0.38) * (0.35 + 0.9 * easeOut(t)) * (t > 0.7 ? 1 - (t - 0.7) * 1.8 : 1);
        // Both draws are already made, so leaving out a tiny puff does not disturb the ones after
        // it.
        if (r <= 0.5) continue;
        double x = cx + d * std::cos(a), y = cx + d * std::sin(a);
        c.circle(x, y, r);
        // The gradient's centre sits up and to the left of the puff's, which makes the disc read
        // as a lit ball.
        c.fillRadial(x - r * 0.2, y - r * 0.2, r * 1.1, heat.shade(1.5).alpha(fade), heat.alpha(0.85 * fade));
        if (t < 0.6) {
            // White-hot heart of each puff while the blast is young.
            c.circle(x, y, r * 0.55);
            c.fillRadial(x, y, r * 0.55, b.hot.alpha(1 - t / 0.6), b.mid.alpha(0));
        }
    }
    // The opening flash widens from 0.5 R towards 0.8 R as it fades, and is gone by t = 0.3.
    if (t < 0.3) {
        ArtKit::glow(c, cx, cx, R * (0.5 + t), palette::kWhite.alpha(1 - t / 0.3));
    }
    for (int i = 0; i < b.sparks; ++i) {
        double a = rng.range(0, 2 * M_PI), speed = rng.range(0.6, 1.0);
        // d0 is the spark's head and d1 its tail. The power 0.6 sends the head out quickly at
        // first, and the streak shortens from 0.18 R as t grows.
        double d0 = R * 0.95 * std::pow(t, 0.6) * speed, d1 = d0 - R * 0.18 * (1 - t);
        // Tested after the draws, so the debris keeps its directions in the late frames too.
        if (t > 0.85) continue;
        c.line(cx + d1 * std::cos(a), cx + d1 * std::sin(a), cx + d0 * std::cos(a), cx + d0 * std::sin(a),
               b.hot.shade(1.3).alpha(1 - t), 1.6);
    }
    for (int i = 0; i < b.debris; ++i) {
        // Pieces come to rest between 0.45 R and 0.9 R from the centre, each turning by up to 6
        // radians either way on top of its heading.
        double a = rng.range(0, 2 * M_PI), d = R * 0.9 * easeOut(t) * rng.range(0.5, 1.0);
        double spin = rng.range(-6, 6) * t, len = rng.range(4, 9);
        // The save and restore confine the move and turn to this piece; otherwise each piece would
        // start from the last one's position.
        c.save();
        c.translate(cx + d * std::cos(a), cx + d * std::sin(a));
        c.rotate(spin + a);
        // Centred on the origin, so the piece spins about its own middle.
        c.roundRect(-len / 2, -1.5, len, 3, 1);
        // The factor 1.6 is capped at 1, which keeps debris solid until t = 0.375 before it fades.
        c.fill(b.debrisColor.alpha(std::min(1.0, 1.6 * (1 - t))));
        c.restore();
    }
    return c.take();
}

// Samples the middle of each frame's time slice: with 10 frames t runs 0.05, 0.15 up to 0.95. The
// blank extremes at 0 and 1 are thus avoided. All frames share one seed.
void addBlast(FrameList& out, const std::string& prefix, int count, const BlastLook& look, uint64_t seed) {
    for (int i = 1; i <= count; ++i) out.push_back({ArtKit::numbered(prefix, i), blast(look, (i - 0.5) / count, seed)});
}

// Each star swells and shrinks once along half a sine wave.
Surface twinkle(int size, double t, int stars, uint64_t seed) {
    Canvas c(size, size);
    Rng rng(seed);
    double cx = size / 2.0;
    for (int i = 0; i < stars; ++i) {
        // A star starts at its delay, at most 0.5, and lasts 0.5, so it is done by t = 1. A delay
        // of 0.2 means it shines from 0.2 to 0.7.
        double delay = rng.range(0, 0.5), a = rng.range(0, 2 * M_PI), d = rng.range(0, 0.3) * size;
        // The first star shines through the whole animation, the others flash in turn.
        double local = i == 0 ? t : (t - delay) / 0.5;
        // The first star sits in the centre. Its distance is still drawn and then dropped, so the
        // sequence is the same for all stars.
        if (i == 0) d = 0;
        if (local <= 0 || local >= 1) continue;
        double r = size * 0.32 * std::sin(local * M_PI) * (i == 0 ? 1.3 : 0.8);
        Color col = (i % 2) ? palette::kGold : Color::hex(0xbff4ff);
        ArtKit::sparkle(c, cx + d * std::cos(a), cx + d * std::sin(a), std::max(1.0, r), col, local * 1.5);
    }
    return c.take();
}

// A gold nugget whose glint runs across it.
Surface gold(double t) {
    Canvas c(32, 26);
    ArtKit::shadow(c, 16, 20, 13, 4);
    c.polygon({4, 18, 9, 7, 20, 4, 28, 10, 29, 19, 18, 23});
    c.fillLinear(0, 4, 0, 23, Color::hex(0xfff0a0), Color::hex(0xc88a10), true);
    c.stroke(Color::hex(0x7a4a00), 1.2);
    c.polygon({9, 7, 20, 4, 18, 12, 10, 13});
    c.fill(Color::hex(0xffffff, 0.35));
    // The slanted band starts wholly left of the nugget and ends wholly right of it, so the glint
    // is out of sight in both the first and last frame.
    double gx = -6 + 44 * t;
    // The clip keeps the band inside the outline, which must match the nugget's polygon above.
    // Restoring lifts the clip before the sparkle, which may spill over the edge.
    c.save();
    c.polygon({4, 18, 9, 7, 20, 4, 28, 10, 29, 19, 18, 23});
    cairo_clip(c.cr());
    c.polygon({gx, 0, gx + 5, 0, gx - 5, 26, gx - 10, 26});
    c.fill(palette::kWhite.alpha(0.7));
    c.restore();
    if (t > 0.45 && t < 0.65) ArtKit::sparkle(c, 22, 7, 5, palette::kWhite);
    return c.take();
}

// A coin turning on its edge: the face narrows to a rim and widens again.
Surface coin(int step) {
    // The step indexes the width table, so it must lie between 0 and 4.
    Canvas c(22, 22);
    const double widths[5] = {1.0, 0.7, 0.2, 0.7, 1.0};
    double rx = 9 * widths[step];
    c.ellipse(11, 11, std::max(rx, 1.5), 9);
    c.fillLinear(0, 2, 0, 20, Color::hex(0xffe680), Color::hex(0xd08a10), true);
    c.stroke(Color::hex(0x8a5200), 1.2);
    // The half-widths are 9, 6.3, 1.8, 6.3 and 9, so only the edge-on step 2 goes without the
    // inner ring and the sign.
    if (rx > 4) {
        c.ellipse(11, 11, rx * 0.65, 6);
        c.stroke(Color::hex(0xa86a00), 1.0);
        c.text("$", FontStyle::SansBold, 9, 11, 11, Color::hex(0x8a5200));
    }
    if (step == 0) ArtKit::sparkle(c, 6, 6, 3, palette::kWhite);
    return c.take();
}

Surface loading(int step) {
    Canvas c(48, 48);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 - M_PI / 2;
        // How many steps ago this dot was the bright head. Adding 8 keeps the remainder from going
        // negative: at step 2, dot 5 has age 5, giving opacity 0.45 and radius 3.
        int age = (step - i + 8) % 8;
        double alpha = 1.0 - age * 0.11, r = 4.5 - age * 0.3;
        c.circle(24 + 16 * std::cos(a), 24 + 16 * std::sin(a), r);
        c.fill((age == 0 ? palette::kAmber : palette::kPanelLight).alpha(alpha));
    }
    return c.take();
}

// An electric spark: a jagged bolt that changes every frame.
Surface electric(int step) {
    Canvas c(24, 24);
    // The step is part of the seed, so here the shape is meant to jump between frames.
    Rng rng(500 + step);
    ArtKit::glow(c, 12, 12, 11, palette::kCyan.alpha(0.6));
    for (int bolt = 0; bolt < 3; ++bolt) {
        double a = rng.range(0, 2 * M_PI);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 12, 12);
        double x = 12, y = 12;
        for (int k = 0; k < 4; ++k) {
            // The bend adds to the previous heading, and four segments of 3 pixels can reach no
            // further than 12, the distance from the centre to the edge.
            a += rng.range(-0.9, 0.9);
            x += 3 * std::cos(a);
            y += 3 * std::sin(a);
            cairo_line_to(c.cr(), x, y);
        }
        c.stroke(Color::hex(0xe8fbff), 1.3);
    }
    c.circle(12, 12, 2.5);
    c.fill(palette::kWhite);
    return c.take();
}

// The pay point: a landing pad whose rings pulse outwards around a "$".
Surface pay(int step) {
    Canvas c(56, 56);
    // Step 20 would look like step 0, so steps 0 to 19 loop without a repeated frame.
    double t = step / 20.0;
    c.circle(28, 28, 25);
    c.fillRadial(28, 28, 25, palette::kPanelLight, palette::kPanel, true);
    c.stroke(palette::kSteel, 2);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        c.line(28 + 20 * std::cos(a), 28 + 20 * std::sin(a), 28 + 24 * std::cos(a), 28 + 24 * std::sin(a),
               palette::kAmber, 2.5);
    }
    for (int k = 0; k < 2; ++k) {
        // The two rings run half a cycle apart. At step 15 they stand at 0.75 and 0.25, with radii
        // 18 and 10; the hub painted later hides a ring until it outgrows 10.
        double tt = std::fmod(t + k * 0.5, 1.0);
        c.circle(28, 28, 6 + 16 * tt);
        c.stroke(palette::kGreen.alpha(1 - tt), 2.5);
    }
    c.circle(28, 28, 10);
    c.fill(palette::kGreen.shade(0.5 + 0.3 * std::sin(t * 2 * M_PI)), true);
    c.stroke(palette::kGreen.shade(1.4), 1.5);
    c.text("$", FontStyle::SansBold, 15, 28, 28, palette::kWhite, palette::kInk, 1);
    return c.take();
}

}  // namespace

FrameList Effects::frames() {
    FrameList out;
    const Color smoke = Color::hex(0x4a4a50);
    addBlast(out, "exgun", 7,
             {40, Color::hex(0xfffbe0), Color::hex(0xffc040), Color::hex(0xb04010), smoke, 5, 8, 0, false, {}}, 71);
    addBlast(out, "ex1", 10,
             {56, Color::hex(0xfff6c0), Color::hex(0xff8a20), Color::hex(0x902010), smoke, 7, 10, 0, true, {}}, 72);
    addBlast(out, "ex2", 14,
             {72,
              Color::hex(0xf0ffff),
              Color::hex(0x40c8ff),
              Color::hex(0x2040a0),
              Color::hex(0x304060),
              8,
              14,
              0,
              true,
              {}},
             73);
    addBlast(out, "ex3", 7,
             {40, Color::hex(0xf4ffd0), palette::kAcid, Color::hex(0x2a7010), Color::hex(0x304020), 5, 8, 0, false, {}},
             74);
    // A kill: a splash of acid goo with a ring and flying gobbets, quick and bigger than a hit.
    addBlast(out, "exkill", 9,
             {64, Color::hex(0xf4ffe0), Color::hex(0x9aff40), Color::hex(0x3a8020), Color::hex(0x2a4020), 6, 12, 8,
              true, Color::hex(0x60c030)},
             76);
    addBlast(out, "exbox", 14,
             {96, Color::hex(0xffffe0), Color::hex(0xff9020), Color::hex(0x801808), smoke, 10, 16, 10, true,
              Color::hex(0x8a5a2a)},
             75);
    for (int i = 1; i <= 20; ++i) out.push_back({ArtKit::numbered("twinkle", i), twinkle(48, (i - 0.5) / 20, 5, 81)});
    for (int i = 1; i <= 15; ++i) out.push_back({ArtKit::numbered("twinkles", i), twinkle(24, (i - 0.5) / 15, 3, 82)});
    // Divides by 19 so that t reaches both 0 and 1, the ends where the glint is hidden.
    for (int i = 1; i <= 20; ++i) out.push_back({ArtKit::numbered("y", i), gold((i - 1) / 19.0)});
    // Numbered from 0, unlike the other sequences, matching the width table's index.
    for (int i = 0; i <= 4; ++i) out.push_back({ArtKit::numbered("coin", i), coin(i)});
    for (int i = 1; i <= 8; ++i) out.push_back({ArtKit::numbered("loading", i), loading(i - 1)});
    // The number goes in unshifted, since it only picks a seed: 501 to 513.
    for (int i = 1; i <= 13; ++i) out.push_back({ArtKit::numbered("electric1", i), electric(i)});
    for (int i = 1; i <= 20; ++i) out.push_back({ArtKit::numbered("pay", i), pay(i - 1)});
    return out;
}

}  // namespace cgen
