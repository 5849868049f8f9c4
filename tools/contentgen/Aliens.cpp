/*
 * Draws the aliens, their remains and their shots with cairo, each on a small canvas of its own
 * and seen from above with the head towards +x. The drawing functions share helpers for legs,
 * shells and eyes and paint from the bottom up: shadow, limbs, body, then eyes. Moving aliens take
 * a phase from 0 to 1 for one walk cycle, and their random specks use fixed seeds. Aliens::frames
 * calls them all, pairs each picture with its file name, and derives the hit flashes from the walk
 * frames already in the list.
 */
#include "Aliens.h"

#include <cmath>
#include <functional>

#include "ArtKit.h"
#include "Palette.h"
#include "Rng.h"

namespace cgen {

namespace {

// Legs in pairs along the body; `phase` (0..1) swings alternate legs forward and back.
void legs(Canvas& c, double x0, double x1, double cy, double halfBody, double reach, int pairs, double phase,
          const Color& col, double width, double rake = 0.35) {
    for (int i = 0; i < pairs; ++i) {
        // Runs from 0 at x0 to 1 at x1. A single pair goes in the middle, which also avoids
        // dividing by zero.
        double t = pairs == 1 ? 0.5 : static_cast<double>(i) / (pairs - 1);
        double x = x0 + (x1 - x0) * t;
        // Splays the end pairs apart while a middle pair stays straight. With a reach of 12 and
        // the default rake, the feet lean from -4.2 at x0 to +4.2 at x1.
        double lean = (t - 0.5) * reach * rake * 2;
        for (int side = -1; side <= 1; side += 2) {
            // Each step along the body and each change of side adds half a turn, so neighbours and
            // opposite legs swing against each other. The swing is at most 18% of the reach, and
            // it is zero at phase 0, which gives a straight stance to aliens with a single
            // picture.
            double swing = std::sin(2 * M_PI * phase + (i + (side > 0 ? 1 : 0)) * M_PI) * reach * 0.18;
            // The knee takes half the lean and swing and the foot all of it, so the leg bends as
            // it moves.
            double kx = x + lean * 0.5 + swing * 0.5, ky = cy + side * (halfBody + reach * 0.55);
            double fx = x + lean + swing, fy = cy + side * (halfBody + reach);
            cairo_new_path(c.cr());
            // The leg starts inside the body, so legs must be drawn before the shell that hides
            // their roots.
            cairo_move_to(c.cr(), x, cy + side * halfBody * 0.5);
            cairo_line_to(c.cr(), kx, ky);
            cairo_line_to(c.cr(), fx, fy);
            // A darker stroke 1.6 wider goes underneath, leaving an outline of 0.8 on both sides
            // of the leg.
            c.stroke(col.shade(0.45), width + 1.6);
            cairo_move_to(c.cr(), x, cy + side * halfBody * 0.5);
            cairo_line_to(c.cr(), kx, ky);
            cairo_line_to(c.cr(), fx, fy);
            c.stroke(col, width);
        }
    }
}

void eyes(Canvas& c, double x, double cy, double spread, double r, const Color& col, int count = 2) {
    for (int i = 0; i < count; ++i) {
        // Spreads the eyes evenly from -1 to 1 about cy: two sit at cy - spread and cy + spread,
        // and a third falls between them. A single eye is centred, which avoids dividing by zero.
        double t = count == 1 ? 0 : (static_cast<double>(i) / (count - 1) - 0.5) * 2;
        double ey = cy + t * spread;
        // Outer eyes sit back by 0.8 of their radius, so the row curves round the head.
        double ex = x - std::fabs(t) * r * 0.8;
        ArtKit::glow(c, ex, ey, r * 2, col.alpha(0.5));
        c.circle(ex, ey, r);
        c.fill(col);
        c.circle(ex + r * 0.3, ey - r * 0.3, r * 0.35);
        c.fill(palette::kWhite.alpha(0.9));
    }
}

void shell(Canvas& c, double x, double y, double rx, double ry, const Color& col) {
    c.ellipse(x, y, rx, ry);
    // The light comes from the upper left. The radius of 1.3 times the larger half-axis makes up
    // for the shifted centre, so the darkest shade comes at about the far rim. The last argument
    // keeps the path for the outline that follows.
    c.fillRadial(x - rx * 0.3, y - ry * 0.3, std::max(rx, ry) * 1.3, col.shade(1.4), col.shade(0.55), true);
    c.stroke(col.shade(0.3), 1.2);
}

// 0: the crawler, a small green spider.
Surface crawler(double phase) {
    Canvas c(36, 36);
    Color col = Color::hex(0x6dbb3c);
    ArtKit::shadow(c, 18, 19, 14, 14);
    // The feet reach 4 + 12 = 16 from the centre line at 18, so they end at y 2 and 34, inside the
    // canvas of 36.
    legs(c, 13, 23, 18, 4, 12, 4, phase, col.shade(0.8), 1.6);
    shell(c, 12, 18, 8, 7, col);
    shell(c, 23, 18, 5.5, 5, col.shade(1.15));
    c.line(27, 16, 31, 14, col.shade(0.4), 1.5);
    c.line(27, 20, 31, 22, col.shade(0.4), 1.5);
    eyes(c, 26, 18, 2.2, 1.2, Color::hex(0xff3030));
    c.circle(11, 18, 2.5);
    c.fill(palette::kAcid.alpha(0.7));
    return c.take();
}

// 1: the beetle, a brown-orange shell with antennae.
Surface beetle() {
    Canvas c(34, 30);
    Color col = Color::hex(0xb86a2a);
    ArtKit::shadow(c, 16, 16, 13, 11);
    legs(c, 10, 20, 15, 6, 7, 3, 0, Color::hex(0x3a2510), 1.6);
    shell(c, 14, 15, 10, 8.5, col);
    c.line(5, 15, 23, 15, col.shade(0.35), 1.2);
    c.circle(10, 11, 1.6);
    c.fill(col.shade(0.5));
    c.circle(16, 19, 1.6);
    c.fill(col.shade(0.5));
    c.ellipse(25, 15, 4, 4);
    c.solid(Color::hex(0x3a2510), 1.0);
    // Both antennae go into one path, the second begun by its own move, so a single stroke draws
    // them.
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), 27, 13);
    cairo_curve_to(c.cr(), 30, 10, 31, 7, 33, 6);
    cairo_move_to(c.cr(), 27, 17);
    cairo_curve_to(c.cr(), 30, 20, 31, 23, 33, 24);
    c.stroke(Color::hex(0x3a2510), 1.2);
    eyes(c, 27, 15, 2, 0.9, Color::hex(0xffe040));
    return c.take();
}

// 2: the slug, a purple blob on two eye stalks.
Surface slug() {
    Canvas c(40, 28);
    Color col = Color::hex(0x8d4fb8);
    ArtKit::shadow(c, 19, 15, 17, 10);
    // A closed outline that starts and ends at the tail, (2, 14).
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), 2, 14);
    cairo_curve_to(c.cr(), 4, 4, 20, 2, 30, 7);
    cairo_curve_to(c.cr(), 36, 10, 36, 18, 30, 21);
    cairo_curve_to(c.cr(), 20, 26, 4, 24, 2, 14);
    cairo_close_path(c.cr());
    c.fillRadial(22, 11, 22, col.shade(1.5), col.shade(0.6), true);
    c.stroke(col.shade(0.3), 1.2);
    // The fixed seed keeps the specks in place from run to run; their ranges keep them within the
    // body's outline.
    Rng rng(202);
    for (int i = 0; i < 7; ++i) {
        c.circle(rng.range(7, 26), rng.range(9, 19), rng.range(1, 2));
        c.fill(Color::hex(0xe0a0ff, 0.7));
    }
    c.line(30, 11, 37, 7, col.shade(0.8), 2);
    c.line(30, 17, 37, 21, col.shade(0.8), 2);
    // The spread of 7 puts the eyes at y 7 and 21, the tips of the two stalks. Moving a stalk
    // means changing this too.
    eyes(c, 37.5, 14, 7, 1.8, Color::hex(0xfff27a));
    return c.take();
}

// 3: the spitter, yellow with a glowing acid sac and a mouth tube.
Surface spitter() {
    Canvas c(40, 34);
    Color col = Color::hex(0xc9b93a);
    ArtKit::shadow(c, 19, 18, 16, 14);
    legs(c, 12, 24, 17, 5, 10, 3, 0, col.shade(0.7), 1.8);
    shell(c, 18, 17, 10, 8, col);
    // Drawn after the shell so that the sac lies on top of it.
    c.circle(13, 17, 6.5);
    c.fillRadial(12, 16, 7, Color::hex(0xd8ff80), palette::kAcid.shade(0.6), true);
    c.stroke(col.shade(0.3), 1.0);
    // The tube runs along y 17, its centre line, and ends at x 37, where the drop of acid is
    // centred.
    c.roundRect(27, 15, 10, 4, 2);
    c.solid(col.shade(0.8), 1.0);
    c.circle(37, 17, 2);
    c.fill(palette::kAcid);
    eyes(c, 26, 17, 4, 1.3, Color::hex(0xff5020));
    return c.take();
}

// 4: the scorpion, large and red, claws forward and a stinger tail.
Surface scorpion(double phase) {
    Canvas c(58, 46);
    Color col = Color::hex(0xb8352e);
    ArtKit::shadow(c, 30, 24, 24, 18);
    legs(c, 22, 34, 23, 6, 13, 4, phase, col.shade(0.7), 2.0);
    // Tail: segments curving back and round.
    double tx = 18, ty = 23;
    for (int i = 0; i < 5; ++i) {
        // The first segment points straight back and each next one turns by 0.38 radians. The
        // fifth has turned 1.52, almost a quarter circle, and so points up the picture.
        double a = M_PI + i * 0.38;
        tx += 4.2 * std::cos(a);
        ty += 4.2 * std::sin(a) * 0.9;
        c.circle(tx, ty, 3.6 - i * 0.3);
        c.solid(col.shade(0.95), 1.0);
    }
    // Placed from the last segment's position, so the stinger follows when the tail's length or
    // curve is changed.
    c.polygon({tx - 1, ty - 3, tx + 5, ty - 5, tx + 2, ty + 1});
    c.fill(Color::hex(0xffe070));
    shell(c, 27, 23, 11, 8, col);
    for (double x = 20; x <= 32; x += 4) c.line(x, 16, x, 30, col.shade(0.5), 1.0);
    // Claws.
    for (int side = -1; side <= 1; side += 2) {
        // Both claws come from one set of numbers mirrored about y 23: the arms start at 18 and
        // 28, and the pincers sit at 11 and 35.
        double ay = 23 + side * 5;
        c.line(36, ay, 44, ay + side * 6, col.shade(0.8), 3);
        c.ellipse(48, ay + side * 7, 5.5, 3.6);
        c.solid(col.shade(1.1), 1.0);
        c.line(51, ay + side * 7, 56, ay + side * 4, col.shade(0.4), 1.6);
    }
    shell(c, 38, 23, 5, 5, col.shade(1.1));
    eyes(c, 41, 23, 2.5, 1.3, Color::hex(0xffd800));
    return c.take();
}

// 5: the crab, a wide teal carapace rimmed with spikes.
Surface crab() {
    Canvas c(56, 52);
    Color col = Color::hex(0x2f9c9c);
    ArtKit::shadow(c, 27, 27, 22, 22);
    // The rake of 0.1 moves the feet of the end pairs by only 1, so the legs stand out almost
    // straight to the sides.
    legs(c, 16, 30, 26, 13, 10, 3, 0, col.shade(0.7), 2.2, 0.1);
    for (int i = 0; i < 10; ++i) {
        // Ten spikes from 0.6 to 1.4 of pi, the side away from the eyes; dividing by 9 puts the
        // last one exactly at the end of the range.
        double a = M_PI * 0.6 + i * (M_PI * 0.8 / 9);
        // The half-axes 15 and 17 are those of the shell drawn next, so the spikes stand on its
        // rim and it covers the inner part of their bases.
        double x = 24 + 15 * std::cos(a), y = 26 + 17 * std::sin(a);
        // The factor -1 turns the subtraction into an addition, so the tip points outwards.
        c.polygon({x, y - 2.5, x - 5 * std::cos(a - 0.2) * -1, y + 5 * std::sin(a), x, y + 2.5});
        c.fill(col.shade(0.5));
    }
    shell(c, 24, 26, 15, 17, col);
    c.ellipse(24, 26, 8, 10);
    c.fill(col.shade(1.3).alpha(0.5));
    for (int side = -1; side <= 1; side += 2) {
        c.line(34, 26 + side * 9, 42, 26 + side * 14, col.shade(0.8), 3.5);
        c.ellipse(46, 26 + side * 15, 7, 5);
        c.solid(col.shade(1.2), 1.2);
        c.line(48, 26 + side * 15, 54, 26 + side * 11, col.shade(0.3), 2);
    }
    eyes(c, 39, 26, 4, 1.8, Color::hex(0xff7a30));
    return c.take();
}

// 6: the brain squid, a pink bulb trailing tentacles.
Surface squid() {
    Canvas c(60, 56);
    Color col = Color::hex(0xd8679a);
    ArtKit::shadow(c, 30, 29, 25, 22);
    for (int i = 0; i < 6; ++i) {
        double y = 12 + i * 6.4;
        // Neighbouring tentacles bend in opposite directions.
        double wob = (i % 2 ? 4 : -4);
        cairo_new_path(c.cr());
        // The roots are squeezed to 40% of the spread of the tips: for tips about y 12 to 44 they
        // lie between 21.6 and 34.4, where the bulb covers them.
        cairo_move_to(c.cr(), 28, 28 + (y - 28) * 0.4);
        cairo_curve_to(c.cr(), 18, y + wob, 12, y - wob, 3, y + wob * 0.5);
        c.stroke(col.shade(0.45), 4.5);
        cairo_move_to(c.cr(), 28, 28 + (y - 28) * 0.4);
        cairo_curve_to(c.cr(), 18, y + wob, 12, y - wob, 3, y + wob * 0.5);
        c.stroke(col.shade(0.85), 3);
    }
    shell(c, 36, 28, 17, 18, col);
    for (int i = 0; i < 4; ++i) {
        // Without a fresh path cairo_arc would draw a line from the last point to the start of the
        // arc.
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), 34 + i * 2, 28, 6 + i * 3, -1.2, 1.2);
        c.stroke(col.shade(0.55), 1.2);
    }
    eyes(c, 50, 28, 6, 2.4, Color::hex(0x40ffe0), 3);
    return c.take();
}

// 7: the mantis, long and lime, scythes forward and wings folded on its back.
Surface mantis(double phase) {
    Canvas c(64, 54);
    Color col = Color::hex(0x9bd13a);
    ArtKit::shadow(c, 32, 28, 28, 20);
    legs(c, 20, 34, 27, 5, 16, 3, phase, col.shade(0.65), 2.0);
    for (int side = -1; side <= 1; side += 2) {
        // The wing tips beat with the walk: in the four frames they are 14, 17, 14 and 11 from the
        // centre line.
        c.polygon({34, 27.0 + side * 2, 10, 27.0 + side * (14 + 3 * std::sin(2 * M_PI * phase)), 14, 27.0 + side * 3});
        c.fill(Color::hex(0xd8ffb0, 0.45), true);
        c.stroke(col.shade(0.5), 1.0);
    }
    c.ellipse(18, 27, 12, 5.5);
    c.solid(col, 1.2);
    c.ellipse(36, 27, 9, 4.5);
    c.solid(col.shade(1.1), 1.2);
    for (int side = -1; side <= 1; side += 2) {
        // A quarter cycle ahead of the wings, giving 3, 0, -3 and 0 over the four frames. Legs and
        // wings look the same at phases 0 and 0.5, so the scythes are what sets those two frames
        // apart.
        double reachOut = 3 * std::sin(2 * M_PI * phase + M_PI / 2);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 40, 27 + side * 3);
        cairo_line_to(c.cr(), 50 + reachOut, 27 + side * 12);
        cairo_line_to(c.cr(), 60 + reachOut, 27 + side * 6);
        c.stroke(col.shade(0.45), 4);
        cairo_move_to(c.cr(), 40, 27 + side * 3);
        cairo_line_to(c.cr(), 50 + reachOut, 27 + side * 12);
        cairo_line_to(c.cr(), 60 + reachOut, 27 + side * 6);
        c.stroke(col.shade(1.2), 2.2);
    }
    c.polygon({44, 21, 52, 27, 44, 33});
    c.solid(col.shade(1.2), 1.0);
    eyes(c, 47, 27, 4.5, 2.2, Color::hex(0xff3050));
    return c.take();
}

// 8: the fire beast, a huge orange brute with a glowing maw.
Surface fireBeast() {
    Canvas c(72, 64);
    Color col = Color::hex(0xe0702a);
    ArtKit::shadow(c, 34, 34, 30, 27);
    // There is one picture only, so phase 0.25 is fixed here to catch the legs at full swing, in
    // mid-step.
    legs(c, 20, 42, 32, 16, 11, 2, 0.25, col.shade(0.6), 5.5, 0.2);
    shell(c, 32, 32, 24, 21, col);
    for (int i = 0; i < 5; ++i) {
        double x = 16 + i * 7;
        // The middle stripe runs from y 14 to 50 and the outermost from 18 to 46, following the
        // round shell.
        c.line(x, 14 + std::fabs(i - 2) * 2, x + 3, 50 - std::fabs(i - 2) * 2, Color::hex(0x5a1e08, 0.8), 3);
    }
    for (int i = 0; i < 5; ++i) {
        double y = 20 + i * 6;
        // Every other spine sits 3 further back, which makes the row uneven. The constants are
        // written as 20.0 because a braced list of doubles does not accept an int worked out at
        // run time.
        c.polygon({20.0 - i % 2 * 3, y - 2, 10.0 - i % 2 * 3, y, 20.0 - i % 2 * 3, y + 2});
        c.fill(Color::hex(0x3a1204));
    }
    shell(c, 54, 32, 11, 12, col.shade(1.05));
    c.ellipse(62, 32, 6, 8);
    c.fillRadial(62, 32, 8, Color::hex(0xfff2a0), Color::hex(0xff4010));
    for (int i = 0; i < 4; ++i) {
        // The teeth are drawn over the glowing maw, with their bases at x 58 and their tips
        // reaching into it at 63.
        c.polygon({58, 25.0 + i * 4, 63, 26.5 + i * 4, 58, 28.0 + i * 4});
        c.fill(palette::kWhite);
    }
    eyes(c, 54, 32, 7, 2.2, Color::hex(0xffee30));
    return c.take();
}

// 9: the queen, a huge dark violet brood mother with a glowing egg sac and a spiked crown.
Surface queen(double phase) {
    Canvas c(78, 68);
    Color col = Color::hex(0x5b2d8c);
    ArtKit::shadow(c, 38, 36, 34, 28);
    legs(c, 34, 54, 34, 9, 20, 4, phase, col.shade(0.9), 2.6);
    // Runs between 0 and 1 over a cycle and drives both the colour of the egg sac and the strength
    // of the eggs.
    double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * phase);
    c.ellipse(22, 34, 20, 16);
    c.fillRadial(20, 34, 22, Color::hex(0xff70e0).mix(Color::hex(0xffb0f0), pulse), col.shade(0.6), true);
    c.stroke(col.shade(0.3), 1.5);
    // Seeded anew in each call, so the eggs sit in the same places in every frame and only their
    // brightness changes, from 0.6 to 0.9.
    Rng rng(909);
    for (int i = 0; i < 9; ++i) {
        c.circle(rng.range(10, 32), rng.range(26, 42), rng.range(2, 3.2));
        c.fill(Color::hex(0xffe0ff, 0.6 + 0.3 * pulse));
    }
    shell(c, 45, 34, 12, 11, col.shade(1.2));
    shell(c, 60, 34, 8, 8, col.shade(1.35));
    // Crown of spikes round the head, sweeping back over the shoulders.
    for (double a : {-2.5, -2.0, -1.5, 1.5, 2.0, 2.5}) {
        // The bases lie at 7.5 from the centre, just inside the head's radius of 8, so the spikes
        // join it without a gap; the tips stand 8 further out.
        const double hx = 60, hy = 34, r = 7.5, spread = 0.28;
        c.polygon({hx + r * std::cos(a - spread), hy + r * std::sin(a - spread), hx + (r + 8) * std::cos(a),
                   hy + (r + 8) * std::sin(a), hx + r * std::cos(a + spread), hy + r * std::sin(a + spread)});
        c.fill(Color::hex(0xe0c0ff));
    }
    c.line(66, 30, 76, 26, col.shade(0.5), 2.5);
    c.line(66, 38, 76, 42, col.shade(0.5), 2.5);
    eyes(c, 65, 34, 4, 1.8, Color::hex(0x60ff60), 3);
    return c.take();
}

// Splat of goo with flecks: what is left of a small or large alien.
Surface splat(int size, const Color& goo, uint64_t seed) {
    Canvas c(size, size);
    // Everything is scaled by the size, so the small and large splats have the same proportions.
    // At size 40 the blob's radius is 12 and the drops lie 7.2 to 18 from the centre.
    double cx = size / 2.0, r = size * 0.3;
    Rng rng(seed);
    for (int i = 0; i < 12; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(r * 0.6, r * 1.5);
        c.circle(cx + d * std::cos(a), cx + d * std::sin(a), rng.range(size * 0.03, size * 0.08));
        c.fill(goo.shade(0.8));
    }
    cairo_new_path(c.cr());
    // Points alternate between 1.1 and 0.75 of the radius to give a ragged edge. Point 16 falls on
    // point 0, and as both are even their radii agree and the outline closes cleanly.
    for (int i = 0; i <= 16; ++i) {
        double a = i * 2 * M_PI / 16, rr = r * (i % 2 ? 0.75 : 1.1);
        double x = cx + rr * std::cos(a), y = cx + rr * std::sin(a);
        i == 0 ? cairo_move_to(c.cr(), x, y) : cairo_line_to(c.cr(), x, y);
    }
    cairo_close_path(c.cr());
    c.fillRadial(cx, cx, r * 1.2, goo.shade(1.4), goo.shade(0.6));
    for (int i = 0; i < 4; ++i) {
        // Draws on the same generator as the drops, so changing their number also turns these
        // strokes.
        double a = rng.range(0, 2 * M_PI);
        c.line(cx, cx, cx + r * 1.2 * std::cos(a), cx + r * 1.2 * std::sin(a), Color::hex(0x2a2a20), size * 0.04);
    }
    c.circle(cx - r * 0.3, cx - r * 0.3, r * 0.25);
    c.fill(Color{1, 1, 1, 0.3});
    return c.take();
}

// A dead animated alien: its own picture greyed and sunk in a pool of goo.
Surface corpse(Surface alive, const Color& goo) {
    // Takes the size of the living picture, so that it can be laid at 0, 0 without shifting.
    const int w = static_cast<int>(Canvas::designWidth(alive)), h = static_cast<int>(Canvas::designHeight(alive));
    Canvas c(w, h);
    c.ellipse(w / 2.0, h / 2.0, w * 0.46, h * 0.42);
    // The goo fades to nothing at the rim, so the pool has no hard edge.
    c.fillRadial(w / 2.0, h / 2.0, w * 0.46, goo.alpha(0.9), goo.shade(0.5).alpha(0));
    c.paint(alive, 0, 0, 0.9);
    // Drain the colour: a grey-brown wash through the body's own shape.
    cairo_set_source_rgba(c.cr(), 0.35, 0.33, 0.3, 0.65);
    // Lays on the source colour set just before, by the picture's own opacity, so the pool around
    // the body keeps its colour.
    c.mask(alive, 0, 0);
    c.line(w * 0.3, h * 0.3, w * 0.7, h * 0.7, Color::hex(0x301010, 0.8), 2.5);
    c.line(w * 0.3, h * 0.7, w * 0.7, h * 0.3, Color::hex(0x301010, 0.8), 2.5);
    return c.take();
}

Surface acidBall() {
    Canvas c(12, 12);
    ArtKit::glow(c, 6, 6, 6, palette::kAcid);
    c.circle(6, 6, 3.5);
    c.fillRadial(5, 5, 4, Color::hex(0xf0ffc0), palette::kAcid.shade(0.7));
    return c.take();
}

Surface fireBall() {
    Canvas c(26, 14);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), 0, 7);
    cairo_curve_to(c.cr(), 8, 0, 16, 1, 20, 2);
    // Half a circle from the top round to the bottom through the right, forming the blunt front.
    // cairo joins the curve before it to the arc's start by a short line.
    cairo_arc(c.cr(), 19, 7, 5.5, -M_PI / 2, M_PI / 2);
    cairo_curve_to(c.cr(), 16, 13, 8, 14, 0, 7);
    cairo_close_path(c.cr());
    // Fades from clear at the tail to orange at the front, so the ball reads as flying towards +x.
    c.fillLinear(0, 0, 26, 0, Color::hex(0xff2000, 0), Color::hex(0xffa020));
    c.circle(20, 7, 3.5);
    c.fill(Color::hex(0xfff6b0));
    return c.take();
}

Surface litWhite(const Surface& alive) {
    const int w = static_cast<int>(Canvas::designWidth(alive)), h = static_cast<int>(Canvas::designHeight(alive));
    Canvas c(w, h);
    c.paint(alive, 0, 0);
    // Mostly white through the body's own shape, a trace of its markings left to read.
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 0.82);
    // At 0.82 white a dark channel of 0 rises to 0.82 while 1 stays 1, so the markings keep 18% of
    // their contrast. What is transparent in the picture stays so.
    c.mask(alive, 0, 0);
    return c.take();
}

}  // namespace

FrameList Aliens::frames() {
    FrameList out;
    // Dividing by 3.0 gives phases 0, 1/3 and 2/3; whole-number division would give 0 each time.
    // Phase 1 is left out because it looks like phase 0 and would hold that pose twice when the
    // frames loop.
    for (int i = 0; i < 3; ++i) out.push_back({ArtKit::numbered("ad1", i), crawler(i / 3.0)});
    out.push_back({"b1.png", beetle()});
    out.push_back({"as1.png", slug()});
    out.push_back({"as2.png", spitter()});
    for (int i = 0; i < 3; ++i) out.push_back({ArtKit::numbered("ad2", i), scorpion(i / 3.0)});
    out.push_back({"as3.png", crab()});
    out.push_back({"as4.png", squid()});
    for (int i = 0; i < 4; ++i) out.push_back({ArtKit::numbered("as3", i), mantis(i / 4.0)});
    out.push_back({"as5.png", fireBeast()});
    for (int i = 0; i < 4; ++i) out.push_back({ArtKit::numbered("as4", i), queen(i / 4.0)});
    // Each walk frame lit up white, its own shape: an alien's flash when a bullet hits it.
    const size_t walkFrames = out.size();
    // The count is taken before the loop because the loop adds to the same list and would
    // otherwise never end. The 20 walk frames become 40 entries; what is added below gets no lit
    // copy.
    for (size_t i = 0; i < walkFrames; ++i) out.push_back({"hit_" + out[i].name, litWhite(out[i].image)});
    out.push_back({"absmall.png", splat(40, Color::hex(0x7ad03a), 41)});
    out.push_back({"ablarge.png", splat(68, Color::hex(0x9a40c0), 42)});
    // These two have remains made from their own first walk frame, in place of a plain splat.
    out.push_back({"as35.png", corpse(mantis(0), Color::hex(0x7ab030))});
    out.push_back({"as45.png", corpse(queen(0), Color::hex(0x8040a0))});
    out.push_back({"alienshoot.png", acidBall()});
    out.push_back({"as5fire.png", fireBall()});
    return out;
}

}  // namespace cgen
