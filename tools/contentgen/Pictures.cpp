#include "Pictures.h"

#include <cmath>

#include "ArtKit.h"
#include "Canvas.h"
#include "Palette.h"
#include "Rng.h"

namespace cgen {

namespace {

using namespace palette;

void hexagonPath(Canvas& c, double cx, double cy, double r, double squash = 1.0) {
    cairo_new_path(c.cr());
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a) * squash;
        i == 0 ? cairo_move_to(c.cr(), x, y) : cairo_line_to(c.cr(), x, y);
    }
    cairo_close_path(c.cr());
}

// A crosshair over an alien skull: the emblem of the logo.
void emblem(Canvas& c, double cx, double cy, double r) {
    c.circle(cx, cy, r);
    c.fillRadial(cx, cy - r * 0.3, r * 1.2, kPanelLight, kPanel, true);
    c.stroke(kInk, 4);
    c.ellipse(cx, cy - r * 0.05, r * 0.5, r * 0.6);
    c.fillLinear(0, cy - r * 0.6, 0, cy + r * 0.6, Color::hex(0xd8ffb0), kGreen.shade(0.7), true);
    c.stroke(kInk, 2.5);
    for (int s = -1; s <= 1; s += 2) {
        c.ellipse(cx + s * r * 0.2, cy - r * 0.05, r * 0.13, r * 0.22);
        c.fill(kInk);
    }
    c.circle(cx, cy, r * 0.82);
    c.stroke(kRed, 3);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        c.line(cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a), cx + r * 1.05 * std::cos(a),
               cy + r * 1.05 * std::sin(a), kRed, 3.5);
    }
}

void starfield(Canvas& c, int count, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        c.circle(rng.range(0, c.width()), rng.range(0, c.height()), rng.range(0.4, 1.4));
        c.fill(kWhite.alpha(rng.range(0.2, 0.9)));
    }
}

}  // namespace

Surface Pictures::logo() {
    Canvas c(400, 200);
    emblem(c, 70, 100, 56);
    c.text("SKARNOX", FontStyle::SansBold, 44, 272, 90, kPanel, kAmber, 2);
    c.text("GAMES", FontStyle::SansBold, 22, 272, 140, kAmberDark);
    c.line(150, 118, 392, 118, kAmber, 3);
    return c.take();
}

Surface Pictures::menuBackground() {
    Canvas c(800, 480);
    c.roundRect(0, 0, 800, 480, 0);
    c.fillLinear(0, 0, 0, 480, Color::hex(0x05070f), Color::hex(0x1a2440));
    starfield(c, 220, 5);
    // A nebula drifting on the left and a hive world glowing on the horizon. Nothing here is round:
    // the game stretches the picture across the screen's width, 0.8 to 1.4 times, and a cloud, a
    // horizon and a starfield look right at any stretch where a planet would turn oval.
    Rng cloud(21);
    for (int i = 0; i < 9; ++i) {
        double x = cloud.range(60, 300), y = cloud.range(80, 220), r = cloud.range(50, 110);
        c.ellipse(x, y, r, r * cloud.range(0.45, 0.8));
        c.fillRadial(x, y, r, Color::hex(i % 2 ? 0x9a6ad0 : 0x4a7ad8, 0.16), Color::hex(0x2a1040, 0.0));
    }
    starfield(c, 40, 6);
    c.ellipse(400, 720, 700, 330);
    c.fillRadial(400, 480, 520, Color::hex(0x3a2a18), Color::hex(0x120c08), true);
    c.stroke(kAmber.alpha(0.6), 3);
    ArtKit::glow(c, 400, 420, 380, kAmber.alpha(0.12));
    // Hive spires on the horizon.
    Rng rng(9);
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(0, 800), h = rng.range(30, 90), w = rng.range(14, 30);
        double base = 400 + std::fabs(x - 400) * 0.12;
        c.polygon({x - w / 2, base + 20, x, base - h, x + w / 2, base + 20});
        c.fill(Color::hex(0x1a0e14), true);
        c.stroke(Color::hex(0x6a3a7a, 0.6), 1.5);
    }
    // Grid of the drop zone.
    for (int i = -10; i <= 10; ++i) c.line(400 + i * 40, 480, 400 + i * 110, 400, kCyan.alpha(0.12), 1);
    return c.take();
}

Surface Pictures::levelBackground() {
    Canvas c(800, 480);
    c.roundRect(0, 0, 800, 480, 0);
    c.fillLinear(0, 0, 0, 480, Color::hex(0x10182a), Color::hex(0x070a12));
    // A square grid of the map room behind the level buttons, with a mark at every fourth crossing:
    // lines and crossings look right however far the game stretches the picture across the screen.
    for (double x = 0; x <= 800; x += 40) c.line(x, 26, x, 454, kCyan.alpha(0.07), 1.2);
    for (double y = 40; y < 454; y += 40) c.line(0, y, 800, y, kCyan.alpha(0.07), 1.2);
    for (double x = 0; x <= 800; x += 160)
        for (double y = 40; y < 454; y += 160) {
            c.line(x - 6, y, x + 6, y, kCyan.alpha(0.25), 1.5);
            c.line(x, y - 6, x, y + 6, kCyan.alpha(0.25), 1.5);
        }
    ArtKit::glow(c, 400, 240, 380, kPanelLight.alpha(0.35));
    c.roundRect(0, 0, 800, 26, 0);
    c.fill(kPanel);
    c.line(0, 26, 800, 26, kAmber, 2);
    c.roundRect(0, 454, 800, 26, 0);
    c.fill(kPanel);
    c.line(0, 454, 800, 454, kAmber, 2);
    // Bands only, no lettering: letters stretched with the picture would look wrong.
    for (double x = 380; x <= 420; x += 20) {
        c.polygon({x - 5, 8, x + 5, 8, x, 18});
        c.fill(kAmber.alpha(0.8));
    }
    return c.take();
}

// A flat-topped hexagon: the level buttons sit in a honeycomb on the selection screen.
Surface Pictures::levelButton() {
    Canvas c(146, 128);
    hexagonPath(c, 73, 66, 71, 0.866);
    c.fill(Color{0, 0, 0, 0.45});
    hexagonPath(c, 73, 63, 71, 0.866);
    c.fillLinear(0, 0, 0, 126, kSteel.shade(1.2), kSteelDark, true);
    c.stroke(kInk, 2.5);
    hexagonPath(c, 73, 63, 62, 0.866);
    c.fillLinear(0, 10, 0, 116, kPanelLight, kPanel, true);
    c.stroke(kCyan.alpha(0.5), 1.5);
    return c.take();
}

Surface Pictures::hurtVignette() {
    // Drawn at half the design size: a smooth gradient loses nothing stretched twice as wide.
    Canvas c(400, 240);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 200, 120);
    // An ellipse the shape of the screen: the red comes in as far from the top as from the sides.
    cairo_scale(cr, 1.0, 0.62);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 120, 0, 0, 235);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0.85, 0.05, 0.02, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 0.85, 0.05, 0.02, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.6, 0.0, 0.0, 0.85);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, -200, -200, 400, 400);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    return c.take();
}

}  // namespace cgen
