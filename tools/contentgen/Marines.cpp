/*
 * Draws every marine sprite and bullet in code and returns them as named frames. A zero-based kind
 * ties it together: it picks a row of the looks table, a case in the gun drawing and a case in the
 * bullet drawing, so the three must keep the same order. Each picture is painted back to front on
 * its own canvas, later shapes covering earlier ones, and then taken off it as a surface. Nothing
 * is shared between pictures except the constant table, so they can be drawn in any order.
 */
#include "Marines.h"

#include <cmath>

#include "ArtKit.h"
#include "Palette.h"

namespace cgen {

namespace {

// What sets one marine apart from another; the body, boots and backpack share one geometry for all
// kinds. Positions are in canvas pixels, with x growing towards the muzzle.
struct Look {
    Color armour;
    Color trim;
    Color gun;
    double gunEnd;  // x of the muzzle
    double gunY;    // guns held off-centre sit lower in the picture
    double gunWidth;
    int helmet;  // 0 round, 1 antenna, 2 goggles, 3 crest, 4 horned visor
};

// Indexed by kind without a range check, so kind must be 0 to 4. The gun's shape is not in the
// row: drawGun picks it by the same index.
const Look kLooks[5] = {
    {Color::hex(0x5b7f3a), Color::hex(0xa3c46a), Color::hex(0x4a4f57), 44, 18, 4, 0},
    {Color::hex(0x3a62a8), Color::hex(0x8fb4ff), Color::hex(0x2c3038), 42, 20, 5, 1},
    {Color::hex(0xb48c55), Color::hex(0xf0d79a), Color::hex(0x3a4a5a), 50, 20, 5, 2},
    {Color::hex(0xa53a30), Color::hex(0xffa07a), Color::hex(0x3c3c40), 52, 18, 7, 3},
    {Color::hex(0x2a2b35), Color::hex(0xf2c14e), Color::hex(0x1c1d22), 54, 20, 8, 4},
};

// Shared body axis: 18 is half of the 36-pixel height, and 11.2 is 20% of the 56-pixel width, the
// point the sprite turns about.
constexpr double kPivotX = 11.2, kMidY = 18;

// Lays down a plain barrel from x = 18 to the muzzle, centred on gunY, then adds the details of
// the kind on top. The barrel has to come first or it would cover them.
void drawGun(Canvas& c, const Look& l, int kind) {
    double y = l.gunY, w = l.gunWidth;
    c.roundRect(18, y - w / 2, l.gunEnd - 18, w, 1.5);
    c.solid(l.gun, 1.0);
    switch (kind) {
        case 0:  // rifle: a stock and a thin barrel
            c.roundRect(30, y - 1, l.gunEnd - 30, 2, 1);
            c.fill(l.gun.shade(1.6));
            break;
        case 1:  // machine pistol: boxy with a magazine sticking out
            c.roundRect(26, y + 2, 5, 6, 1);
            c.solid(l.gun.shade(1.3), 0.8);
            break;
        case 2:  // plasma rifle: glowing coils along the barrel
            // Stops short of the muzzle to leave room for the glow: with gunEnd 50 the coils start
            // at 28, 33, 38 and 43.
            for (double x = 28; x < l.gunEnd - 3; x += 5) {
                c.roundRect(x, y - w / 2 - 1, 2.5, w + 2, 1);
                c.fill(palette::kCyan);
            }
            ArtKit::glow(c, l.gunEnd - 1, y, 4, palette::kCyan.alpha(0.8));
            break;
        case 3:  // heavy machine gun: thick barrel, ammo drum, cooling rings
            c.circle(27, y + 4, 4.5);
            c.solid(Color::hex(0x6a6a40), 1.0);
            // With gunEnd 52 the rings fall at 36, 40, 44 and 48, clear of the drum centred at 27.
            for (double x = 36; x < l.gunEnd - 2; x += 4) c.line(x, y - w / 2, x, y + w / 2, l.gun.shade(1.8), 1.2);
            break;
        case 4:  // laser cannon: a wide housing with a hot core
            c.roundRect(24, y - w / 2 - 1, 20, w + 2, 3);
            c.solid(l.gun.shade(1.2), 1.0);
            // The core runs from 27 to 49 while the housing ends at 44, so its last 5 pixels lie
            // on the bare barrel.
            c.roundRect(27, y - 1.5, 22, 3, 1.5);
            c.fill(palette::kAmber);
            ArtKit::glow(c, l.gunEnd - 1, y, 4, palette::kAmber.alpha(0.8));
            break;
    }
}

// Style 0 has no case of its own and gets just the shared dome, visor and highlight.
void drawHelmet(Canvas& c, const Look& l) {
    double hx = 14, hy = kMidY;
    c.circle(hx, hy, 7);
    c.solid(l.armour.shade(1.1), 1.2);
    switch (l.helmet) {
        case 1:
            c.line(hx - 3, hy - 4, hx - 9, hy - 9, palette::kInk, 1.2);
            c.circle(hx - 9, hy - 9, 1.3);
            c.fill(palette::kRed);
            break;
        case 2:
            c.roundRect(hx + 2, hy - 5, 4, 10, 2);
            c.fill(Color::hex(0x2b2b2b));
            c.circle(hx + 4, hy - 2.5, 1.6);
            c.fill(palette::kCyan);
            c.circle(hx + 4, hy + 2.5, 1.6);
            c.fill(palette::kCyan);
            break;
        case 3:
            c.roundRect(hx - 7, hy - 1.5, 12, 3, 1.5);
            c.fill(l.trim);
            break;
        case 4:
            c.polygon({hx - 2, hy - 6, hx - 10, hy - 10, hx - 4, hy - 3});
            c.fill(l.trim);
            c.polygon({hx - 2, hy + 6, hx - 10, hy + 10, hx - 4, hy + 3});
            c.fill(l.trim);
            break;
        default: break;
    }
    // Goggles already cover the front of the helmet, so style 2 goes without the visor.
    if (l.helmet != 2) {
        // Visor on the front of the helmet.
        cairo_new_path(c.cr());
        // Angle 0 points along +x, so 0.9 radians to either side gives an arc of about 103 degrees
        // facing forward. The path is reset first because cairo would otherwise join the arc to
        // any current point with a line.
        cairo_arc(c.cr(), hx, hy, 5.2, -0.9, 0.9);
        c.stroke(l.helmet == 4 ? l.trim : palette::kCyan.shade(0.8), 2.2);
    }
    c.circle(hx - 2, hy - 2.5, 2);
    c.fill(Color{1, 1, 1, 0.35});
}

// Frames 0 to 3 are the walk and frame 4 is the shot. The order of drawing is the stacking seen
// from above: shadow, boots, backpack, torso, arms, gun, hands, helmet, flash.
Surface marine(int kind, int frame) {
    const Look& l = kLooks[kind];
    Canvas c(Marines::kWidth, Marines::kHeight);
    ArtKit::shadow(c, 15, kMidY + 1.5, 13, 15);
    // Boots step forward and back under the body.
    const double stride[4] = {8, 0, -8, 0};
    // Frame 4 wraps to stride 8, so the firing marine stands exactly as in frame 0. The boots move
    // by opposite amounts: at s = 8 their centres are at x = 21.2 and 5.2.
    double s = stride[frame % 4];
    c.ellipse(kPivotX + 2 + s, kMidY - 5.5, 5, 3);
    c.solid(Color::hex(0x3a3228), 1.0);
    c.ellipse(kPivotX + 2 - s, kMidY + 5.5, 5, 3);
    c.solid(Color::hex(0x3a3228), 1.0);
    // Backpack.
    c.roundRect(2.5, kMidY - 7, 8, 14, 2.5);
    c.solid(l.armour.shade(0.6), 1.0);
    // Torso and shoulder pads.
    c.ellipse(13, kMidY, 6.5, 12.5);
    c.solid(l.armour, 1.2);
    c.circle(13, kMidY - 10.5, 4.6);
    c.solid(l.trim.mix(l.armour, 0.4), 1.0);
    c.circle(13, kMidY + 10.5, 4.6);
    c.solid(l.trim.mix(l.armour, 0.4), 1.0);
    // Arms reach forward to the gun, swaying a little with the walk.
    double sway = s * 0.3;
    c.line(14, kMidY - 9, 25 + sway, l.gunY - 2, l.armour.shade(0.8), 4);
    c.line(14, kMidY + 9, 31 - sway, l.gunY + 2, l.armour.shade(0.8), 4);
    drawGun(c, l, kind);
    // Hands go on after the gun so that they appear to grip it, while the arms pass beneath.
    c.circle(25 + sway, l.gunY - 2, 2.4);
    c.fill(Color::hex(0x8a6a50));
    c.circle(31 - sway, l.gunY + 2, 2.4);
    c.fill(Color::hex(0x8a6a50));
    drawHelmet(c, l);
    if (frame == 4) {
        ArtKit::glow(c, l.gunEnd + 1, l.gunY, 7, palette::kAmber);
        c.star(l.gunEnd + 1, l.gunY, 6, 2, 5, 0);
        c.fill(Color::hex(0xfff3b0));
    }
    return c.take();
}

// A single picture serves all five kinds, in the colours of kind 0.
Surface fallen() {
    Canvas c(Marines::kWidth, Marines::kHeight);
    c.ellipse(26, 19, 22, 12);
    c.fillRadial(26, 19, 22, Color::hex(0x8a0f0f, 0.9), Color::hex(0x5a0808, 0.0));
    const Look& l = kLooks[0];
    c.ellipse(22, 18, 12, 7.5);
    c.solid(l.armour.shade(0.8), 1.2);
    c.line(14, 12, 6, 6, l.armour.shade(0.7), 4);
    c.line(28, 24, 38, 30, l.armour.shade(0.7), 4);
    c.circle(36, 15, 6.5);
    c.solid(l.armour, 1.2);
    c.roundRect(30, 26, 18, 4, 1.5);
    c.solid(l.gun, 1.0);
    c.circle(8, 26, 2);
    c.fill(Color::hex(0x8a0f0f));
    return c.take();
}

// Bullets point along +x.
Surface bullet(int kind) {
    // Width and height by kind, which must be 0 to 4; the shapes below are placed relative to
    // these sizes.
    static const int sizes[5][2] = {{14, 6}, {14, 6}, {16, 10}, {22, 8}, {26, 10}};
    Canvas c(sizes[kind][0], sizes[kind][1]);
    double w = c.width(), h = c.height(), cy = h / 2;
    switch (kind) {
        case 0:
            c.roundRect(1, cy - 1.5, w - 2, 3, 1.5);
            // The gradient runs from clear at the tail to bright at the head, which gives the
            // direction of flight.
            c.fillLinear(0, 0, w, 0, palette::kAmber.alpha(0), Color::hex(0xfff0a0));
            break;
        case 1:
            c.roundRect(1, cy - 2, w - 2, 4, 2);
            c.fillLinear(0, 0, w, 0, Color::hex(0xff8030, 0), Color::hex(0xffd070));
            c.circle(w - 3, cy, 2);
            c.fill(palette::kWhite);
            break;
        case 2:
            ArtKit::glow(c, w - 6, cy, 5, palette::kCyan);
            c.ellipse(w - 6, cy, 4, 3);
            c.fill(Color::hex(0xdff8ff));
            // The trail ends at w - 6, the centre of the plasma ball, so no gap shows between
            // them.
            c.roundRect(0, cy - 1.5, w - 6, 3, 1.5);
            c.fillLinear(0, 0, w - 6, 0, palette::kCyan.alpha(0), palette::kCyan.alpha(0.8));
            break;
        case 3:
            c.roundRect(1, cy - 2.5, w - 2, 5, 2.5);
            c.fillLinear(0, 0, w, 0, palette::kRed.alpha(0), Color::hex(0xffb070));
            c.roundRect(w - 8, cy - 1.5, 7, 3, 1.5);
            c.fill(palette::kWhite);
            break;
        case 4:
            ArtKit::glow(c, w / 2, cy, h / 2, palette::kAmber.alpha(0.7));
            c.roundRect(1, cy - 3, w - 2, 6, 3);
            c.fillLinear(0, 0, w, 0, palette::kAmber.alpha(0.2), Color::hex(0xffe9a8));
            c.roundRect(4, cy - 1, w - 6, 2, 1);
            c.fill(palette::kWhite);
            break;
    }
    return c.take();
}

}  // namespace

// Yields 31 frames: 25 marines, the fallen one and 5 bullets. Names count kinds from 1 but walk
// frames from 0, so kind 0 firing is "marine14.png".
FrameList Marines::frames() {
    FrameList out;
    for (int kind = 0; kind < 5; ++kind)
        for (int f = 0; f < 5; ++f)
            out.push_back({"marine" + std::to_string(kind + 1) + std::to_string(f) + ".png", marine(kind, f)});
    out.push_back({"marinedeath.png", fallen()});
    for (int kind = 0; kind < 5; ++kind) out.push_back({ArtKit::numbered("marineshoot", kind + 1), bullet(kind)});
    return out;
}

}  // namespace cgen
