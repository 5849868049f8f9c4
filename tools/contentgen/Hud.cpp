/*
 * Paints the fixed pictures of the user interface with vector shapes: dialogs, bars, stick and
 * knobs, guns, icons and the title. Each function creates its own canvas, paints from back to
 * front and hands over the finished surface, so the functions can run in any order and share only
 * the palette and the two helpers for panels and wells. Where one drawing serves several pictures,
 * arguments choose its size, colour or state. frames() pairs the results with their names.
 * Coordinates are pixels from the top left, although some layouts are planned from the bottom
 * edge.
 */
#include "Hud.h"

#include <cmath>

#include "ArtKit.h"
#include "Palette.h"

namespace cgen {

namespace {

using namespace palette;

// A steel-framed dark panel with corner bolts, the body of every dialog.
void panel(Canvas& c, double x, double y, double w, double h) {
    // The shadow goes down first, shifted by 3 and 5. The body is 4 short of the full width and
    // height so that the shadow shows to its right and below: at width 320 the body ends at 316
    // and the shadow at 319.
    c.roundRect(x + 3, y + 5, w - 4, h - 4, 14);
    c.fill(Color{0, 0, 0, 0.5});
    c.roundRect(x, y, w - 4, h - 4, 14);
    c.fillLinear(0, y, 0, y + h, kSteel.shade(1.2), kSteelDark, true);
    c.stroke(kInk, 2.5);
    // Inset by 8 on all sides of the body, not of the full size, hence the 20 taken off width and
    // height.
    c.roundRect(x + 8, y + 8, w - 20, h - 20, 9);
    c.fillLinear(0, y, 0, y + h, kPanelLight, kPanel, true);
    c.stroke(kInk, 2);
    // The bolts sit 5.5 in from the body's edges; the far value of 9.5 is that 5.5 plus the 4 left
    // for the shadow.
    for (double bx : {x + 5.5, x + w - 9.5})
        for (double by : {y + 5.5, y + h - 9.5}) ArtKit::rivet(c, bx, by, 2.2);
}

// A recessed strip inside a panel.
void well(Canvas& c, double x, double y, double w, double h) {
    // The fill is translucent, so the panel's gradient still shows through and a well must be
    // drawn after its panel.
    c.roundRect(x, y, w, h, 6);
    c.fill(Color{0, 0, 0, 0.35}, true);
    c.stroke(kCyan.alpha(0.35), 1.2);
}

Surface dialog() {
    Canvas c(320, 220);
    panel(c, 0, 0, 320, 220);
    // Header band behind the title (title centre 170 from the bottom).
    c.roundRect(40, 28, 236, 44, 10);
    // The band spans 28 to 72 from the top, so its middle at 50 lies 170 above the bottom of this
    // 220 high picture. Changing either means moving the title with it.
    c.fillLinear(0, 28, 0, 72, kAmber.shade(0.9), kAmberDark.shade(0.7), true);
    c.stroke(kInk, 2);
    // Like the header band, this is centred on 158, the middle of the visible body, rather than on
    // 160, the middle of the canvas.
    well(c, 20, 128, 276, 74);
    return c.take();
}

// The wells mark out areas for things placed on top later, so their positions have to agree with
// that layout.
Surface upgradeBox() {
    const int W = 540, H = 380;
    Canvas c(W, H);
    panel(c, 0, 0, W, H);
    auto y = [&](double up) { return H - up; };  // the game places children from the bottom
    c.text("UPGRADE", FontStyle::SansBold, 26, W / 2.0, y(356), kAmber, kInk, 2.5);
    // y() gives the top edge and the height runs downwards from it: this well covers 330 down to
    // 190 above the bottom, the next one 150 down to 94.
    well(c, 178, y(330), 330, 140);  // gun browser, power row and the ammunition count
    well(c, 178, y(150), 330, 56);   // health row
    well(c, 12, y(62), 330, 52);     // money: room round "MONEY" and the figure at 20 up
    // The divider ends 80 above the bottom, clear of the money well, which tops out at 62 and
    // reaches across this x.
    c.line(156, y(340), 156, y(80), kCyan.alpha(0.3), 1.5);
    return c.take();
}

// The left half of the top bar; the game draws it again mirrored for the right half, so the
// right edge of this picture is the middle of the screen.
Surface barTop() {
    Canvas c(400, 34);
    // Only the left end is cut at a slant. The right edge must stay straight and full height so
    // that the mirrored copy joins it without a gap.
    c.polygon({0, 0, 400, 0, 400, 30, 14, 30, 0, 18});
    c.fillLinear(0, 0, 0, 30, kPanelLight, kPanel.shade(0.7), true);
    c.stroke(kInk, 1.5);
    // Starts at 14, where the slanted corner meets the lower edge.
    c.line(14, 31, 400, 31, kAmber, 2.5);
    c.line(0, 1, 400, 1, kCyan.alpha(0.5), 1);
    // The last bolt lands at 390, 10 from the seam, so the mirrored copy puts its neighbour 20
    // away.
    for (double x = 30; x < 400; x += 60) ArtKit::rivet(c, x, 8, 1.6);
    return c.take();
}

// The health bar's frame. Its inside is near black so that the game's solid red fill stands out
// from the empty bar by more than 3:1 in luminance.
Surface barHeath() {
    Canvas c(200, 22);
    c.roundRect(1, 1, 198, 20, 6);
    c.fill(Color::hex(0x0c0a0c), true);
    c.stroke(kSteel.shade(1.3), 2);
    // Faint marks at 40, 80, 120 and 160 split the bar into fifths.
    for (double x = 40; x < 200; x += 40) c.line(x, 4, x, 18, Color{1, 1, 1, 0.10}, 1);
    return c.take();
}

Surface heart(int w, int h, const Color& col) {
    Canvas c(w, h);
    // The shape is designed in a square of 24 units round the origin, and the smaller side sets
    // the scale: 24 by 22 gives 22 / 24, about 0.92. Taking the larger side could push the heart
    // over the edge.
    double s = std::min(w, h) / 24.0;
    c.translate(w / 2.0, h / 2.0);
    c.scale(s, s);
    cairo_new_path(c.cr());
    // Two mirrored curves, from the tip at the bottom up to the notch and back down. A change to
    // one side's control points needs the same change, with x negated, on the other.
    cairo_move_to(c.cr(), 0, 9);
    cairo_curve_to(c.cr(), -14, 0, -10, -12, 0, -5);
    cairo_curve_to(c.cr(), 10, -12, 14, 0, 0, 9);
    cairo_close_path(c.cr());
    c.fillLinear(0, -10, 0, 10, col.shade(1.5), col.shade(0.6), true);
    c.stroke(kInk, 1.5);
    return c.take();
}

Surface dollarCoin(int size) {
    Canvas c(size, size);
    // The margin of 1.5 leaves room for the outer half of the outline at both sizes in use.
    double r = size / 2.0 - 1.5;
    c.circle(size / 2.0, size / 2.0, r);
    c.fillLinear(0, 0, 0, size, Color::hex(0xfff0a0), Color::hex(0xc88a10), true);
    c.stroke(Color::hex(0x6a4000), 1.5);
    c.text("$", FontStyle::SansBold, size * 0.62, size / 2.0, size / 2.0, Color::hex(0x7a4a00));
    return c.take();
}

// The stick's base: a disc as wide as the knob's travel (50 from the centre) and no wider, so the
// picture never promises a reach the stick does not have.
Surface joystickRing() {
    // The 3 pixels beyond the travel hold the outer half of the rim line, which gives a picture of
    // 106 by 106.
    constexpr double kTravel = 50, kHalf = kTravel + 3;
    Canvas c(static_cast<int>(2 * kHalf), static_cast<int>(2 * kHalf));
    c.circle(kHalf, kHalf, kTravel);
    c.fillRadial(kHalf, kHalf, kTravel, Color{0.1, 0.15, 0.25, 0.20}, Color{0.1, 0.15, 0.25, 0.50}, true);
    c.stroke(kCyan.alpha(0.7), 2.5);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        double x = kHalf + 42 * std::cos(a), y = kHalf + 42 * std::sin(a);
        // The unit vector at right angles to the arrow's direction. Stepping 5 both ways along it
        // makes the arrowhead's base, while its tip reaches 47 and stays inside the rim.
        double tx = -std::sin(a), ty = std::cos(a);
        c.polygon({x + 5 * std::cos(a), y + 5 * std::sin(a), x + 5 * tx, y + 5 * ty, x - 5 * tx, y - 5 * ty});
        c.fill(kCyan.alpha(0.7));
    }
    return c.take();
}

// The knob is a little wider than the circle that captures a thumb (32 from the centre): where it
// is drawn, a touch takes the stick.
Surface knob(bool fire) {
    constexpr double kR = 34, kC = kR + 2;
    // The picture is 72 wide but 74 high, because the shadow lies 2 lower than the knob.
    Canvas c(static_cast<int>(2 * kC), static_cast<int>(2 * kC + 2));
    Color col = fire ? Color::hex(0xd03020) : kSteel;
    c.circle(kC, kC + 2, kR);
    c.fill(Color{0, 0, 0, 0.4});
    c.circle(kC, kC, kR);
    // The light spot is shifted up and left, and the gradient's radius is enlarged by 8 to reach
    // the far side of the disc.
    c.fillRadial(kC - 7, kC - 8, kR + 8, col.shade(1.6), col.shade(0.55), true);
    c.stroke(kInk, 2);
    // The fire knob carries a crosshair: four strokes from 10 to 24 out cross the ring at 15 and
    // leave the middle open for the dot.
    if (fire) {
        c.circle(kC, kC, 15);
        c.stroke(kWhite, 3);
        c.line(kC, kC - 24, kC, kC - 10, kWhite, 3);
        c.line(kC, kC + 10, kC, kC + 24, kWhite, 3);
        c.line(kC - 24, kC, kC - 10, kC, kWhite, 3);
        c.line(kC + 10, kC, kC + 24, kC, kWhite, 3);
        c.circle(kC, kC, 3);
        c.fill(kWhite);
    } else {
        // The other knob gets grip rings with radii 6, 13, 20 and 27, all inside the 34 of its
        // face.
        for (int i = 0; i < 4; ++i) {
            c.circle(kC, kC, 6 + i * 7);
            c.stroke(Color{0, 0, 0, 0.25}, 1.2);
        }
    }
    return c.take();
}

Surface frameGun() {
    // The frame is inset by 1 so that the outline is not cut off at the picture's edge; its fill
    // lets a quarter of the background through.
    Canvas c(77, 30);
    c.roundRect(1, 1, 75, 28, 7);
    c.fill(Color{0.05, 0.08, 0.14, 0.75}, true);
    c.stroke(kCyan.alpha(0.7), 1.6);
    c.line(8, 27, 69, 27, kAmber.alpha(0.6), 1.2);
    return c.take();
}

// The five guns side on, muzzle to the right, matching the marines' weapons.
Surface gun(int kind) {
    Canvas c(64, 22);
    Color metal = Color::hex(0x4a505a);
    // Kinds count from 0, and the fifth gun is the default case, so a kind outside 0 to 4 would
    // also draw that one. Parts painted later cover the joints of earlier ones.
    switch (kind) {
        case 0:
            c.roundRect(6, 8, 40, 5, 2);
            c.solid(metal, 1.2);
            // Starts at 42 while the body ends at 46; the overlap hides the seam.
            c.roundRect(42, 9, 18, 3, 1);
            c.solid(metal.shade(1.3), 1);
            c.polygon({6, 9, 2, 15, 10, 15, 12, 12});
            c.solid(Color::hex(0x6a4a2a), 1);
            c.roundRect(22, 12, 5, 7, 1);
            c.solid(metal, 1);
            break;
        case 1:
            c.roundRect(10, 6, 34, 8, 2);
            c.solid(Color::hex(0x2c3038), 1.2);
            c.roundRect(44, 8, 12, 4, 1);
            c.solid(metal, 1);
            c.roundRect(22, 13, 6, 9, 1);
            c.solid(Color::hex(0x303540), 1);
            c.roundRect(13, 13, 5, 7, 1);
            c.solid(Color::hex(0x303540), 1);
            break;
        case 2:
            c.roundRect(4, 7, 46, 8, 3);
            c.solid(Color::hex(0x3a4a5a), 1.2);
            // Five coils, at 18, 24, 30, 36 and 42. They stand 1 pixel proud of the body above and
            // below.
            for (double x = 18; x < 48; x += 6) {
                c.roundRect(x, 6, 3, 10, 1);
                c.fill(kCyan);
            }
            c.roundRect(48, 8, 12, 6, 3);
            c.solid(kCyan.shade(0.7), 1);
            // Painted last, so the light spills over the muzzle.
            ArtKit::glow(c, 59, 11, 5, kCyan);
            break;
        case 3:
            c.roundRect(4, 5, 36, 10, 2);
            c.solid(Color::hex(0x3c3c40), 1.2);
            c.roundRect(38, 7, 24, 6, 2);
            c.solid(metal, 1.2);
            for (double x = 42; x < 60; x += 4) c.line(x, 7, x, 13, metal.shade(1.8), 1);
            c.circle(18, 16, 5.5);
            c.solid(Color::hex(0x6a6a40), 1);
            break;
        default:
            c.roundRect(2, 4, 40, 14, 4);
            c.solid(Color::hex(0x2a2b35), 1.2);
            // The amber strip runs to 54, but the muzzle block drawn next covers it from 40 on, so
            // the glow seems to come from inside.
            c.roundRect(8, 8, 46, 6, 3);
            c.fill(kAmber);
            c.roundRect(40, 6, 22, 10, 3);
            c.solid(Color::hex(0x1c1d22), 1.2);
            ArtKit::glow(c, 60, 11, 6, kAmber);
            c.line(6, 6, 38, 6, Color::hex(0xf2c14e), 1.2);
            break;
    }
    return c.take();
}

Surface lightning() {
    Canvas c(28, 28);
    // The same disc, 13 in radius on 28 pixels, as in healthIcon(), so the two icons match in size
    // and weight.
    c.circle(14, 14, 13);
    c.fill(kPanel, true);
    c.stroke(kAmber, 1.5);
    c.polygon({16, 3, 7, 16, 13, 16, 11, 25, 21, 11, 15, 11});
    c.fill(Color::hex(0xffe060), true);
    c.stroke(kInk, 1);
    return c.take();
}

Surface healthIcon() {
    Canvas c(28, 28);
    c.circle(14, 14, 13);
    c.fill(kPanel, true);
    c.stroke(kRed, 1.5);
    // Both bars are centred on 14, the middle of the disc: 11 + 3 across and 5 + 9 down for the
    // first, and the reverse for the second.
    c.roundRect(11, 5, 6, 18, 1.5);
    c.fill(kRed.shade(1.2));
    c.roundRect(5, 11, 18, 6, 1.5);
    c.fill(kRed.shade(1.2));
    return c.take();
}

// One step of a rating. The lit and unlit versions share size and outline, so one can replace the
// other without a shift. When unlit, the colour passed in is ignored.
Surface pip(const Color& col, bool lit) {
    Canvas c(14, 14);
    c.roundRect(1, 1, 12, 12, 3);
    if (lit)
        c.fillLinear(0, 1, 0, 13, col.shade(1.6), col.shade(0.7), true);
    else
        c.fill(Color::hex(0x20242c), true);
    c.stroke(lit ? kInk : Color::hex(0x505a66), 1.2);
    return c.take();
}

Surface clock() {
    Canvas c(32, 32);
    c.circle(16, 16, 14);
    c.fillLinear(0, 2, 0, 30, kWhite, Color::hex(0xb8c4d0), true);
    c.stroke(kInk, 2);
    // Twelve marks 30 degrees apart, from 10 to 12 out, which keeps them clear of the rim line.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        c.line(16 + 10 * std::cos(a), 16 + 10 * std::sin(a), 16 + 12 * std::cos(a), 16 + 12 * std::sin(a), kInk, 1.2);
    }
    c.line(16, 16, 16, 7, kInk, 2);
    c.line(16, 16, 22, 19, kRed, 2);
    return c.take();
}

// The kills figure's label: an alien skull, bone white with dark sockets and a crest of spines.
Surface skull() {
    Canvas c(32, 32);
    // Crest: three spines over the cranium.
    for (double x : {10.0, 16.0, 22.0}) {
        // The spines are painted before the cranium, whose curve then hides their flat bases at y
        // = 8.
        c.polygon({x - 2.5, 8, x + 2.5, 8, x, 1.5});
        c.fill(Color::hex(0xd8d0b8));
        c.stroke(kInk, 1);
    }
    c.ellipse(16, 14, 12, 10);
    c.fillLinear(0, 4, 0, 24, kWhite, Color::hex(0xc8c0a8), true);
    c.stroke(kInk, 2);
    // Jaw.
    c.roundRect(10, 20, 12, 9, 3);
    c.fillLinear(0, 20, 0, 29, Color::hex(0xeee8d8), Color::hex(0xb0a890), true);
    c.stroke(kInk, 1.6);
    for (double x : {13.0, 16.0, 19.0}) c.line(x, 23, x, 28, kInk, 1.2);
    // Big slanted alien eyes and the nose slit.
    c.polygon({7.5, 12, 14, 14.5, 12.5, 18.5, 8, 16});
    c.fill(Color::hex(0x1a0c10));
    // The first eye mirrored about x = 16: each x becomes 32 - x, so 7.5 turns into 24.5. The two
    // have to be edited together.
    c.polygon({24.5, 12, 18, 14.5, 19.5, 18.5, 24, 16});
    c.fill(Color::hex(0x1a0c10));
    c.polygon({15, 19, 17, 19, 16, 21.5});
    c.fill(kInk);
    return c.take();
}

Surface starPicture(int size, bool lit) {
    Canvas c(size, size);
    double cx = size / 2.0, r = size / 2.0 - 1.5;
    // The halo is for large stars only; at 16 pixels it would blur the shape.
    if (lit && size > 20) ArtKit::glow(c, cx, cx, r, kGold.alpha(0.5));
    // The centre is lowered by 6 percent of the radius, about 1.2 pixels at size 44.
    c.star(cx, cx + r * 0.06, r, r * 0.45, 5);
    if (lit)
        c.fillLinear(0, 0, 0, size, Color::hex(0xfff6b0), kAmberDark, true);
    else
        c.fill(Color::hex(0x3a3f48), true);
    // Small stars get a thinner line, since 2 pixels would eat up most of a 16 pixel picture.
    c.stroke(lit ? Color::hex(0x6a3a00) : Color::hex(0x1a1d22), size > 20 ? 2 : 1);
    return c.take();
}

Surface padlock() {
    Canvas c(40, 48);
    // The shackle is the upper half circle stroked twice: 7 wide in ink, then 4 wide in steel,
    // which leaves a dark rim of 1.5 on either side. The path is built again because the first
    // stroke uses it up.
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), 20, 18, 10, M_PI, 2 * M_PI);
    c.stroke(kInk, 7);
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), 20, 18, 10, M_PI, 2 * M_PI);
    c.stroke(kSteel.shade(1.4), 4);
    c.roundRect(5, 18, 30, 26, 5);
    c.fillLinear(0, 18, 0, 44, kAmber.shade(1.2), kAmberDark, true);
    c.stroke(kInk, 2);
    c.circle(20, 28, 3.5);
    c.fill(kInk);
    // The slot starts at 29, inside the circle that ends at 31.5, so the two merge into one
    // keyhole.
    c.roundRect(18.5, 29, 3, 8, 1);
    c.fill(kInk);
    return c.take();
}

Surface title() {
    Canvas c(520, 124);
    const char* name = "SKARNOX";
    // The shadow comes first, set to the right of and below the lettering that follows.
    c.text(name, FontStyle::SansBold, 92, 262, 66, Color{0, 0, 0, 0.5});
    // The letters are needed as a path, so that one shape can take both strokes and the gradient.
    // The font has to be set on the context before measuring, or the width would belong to another
    // face or size.
    cairo_set_font_face(c.cr(), FontFaces::cairo(FontStyle::SansBold));
    cairo_set_font_size(c.cr(), 92);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr(), name, &e);
    cairo_new_path(c.cr());
    // Half the advance is taken off to centre the word on 258. The baseline is 60 plus half of a
    // capital's height, taken as 0.73 of the size, which comes to about 93.6 and centres the
    // capitals on 60.
    cairo_move_to(c.cr(), 258 - e.x_advance / 2, 60 + 92 * 0.73 / 2);
    cairo_text_path(c.cr(), name);
    // A stroke straddles its path, and the fill covers the inner half, so 5 of these 10 pixels
    // remain as the dark edge. Filling first would let the ink eat into the letters.
    c.stroke(kInk, 10, true);
    c.fillLinear(0, 20, 0, 96, Color::hex(0xfff0b0), kAmberDark, true);
    c.stroke(Color::hex(0xffe8a0), 1.5);
    c.line(40, 112, 480, 112, kCyan, 3);
    // Written over the line at the same height; the ink outline separates the letters from it.
    c.text("ALIEN  PURGE", FontStyle::SansBold, 14, 260, 112, kCyan, kInk, 3);
    return c.take();
}

}  // namespace

FrameList Hud::frames() {
    FrameList out;
    out.push_back({"dialog.png", dialog()});
    out.push_back({"dialogupgrade.png", upgradeBox()});
    out.push_back({"barTop.png", barTop()});
    out.push_back({"barHeath.png", barHeath()});
    out.push_back({"icHeart.png", heart(24, 22, kRed)});
    // The same coin twice, at 24 and 32 pixels; its lettering scales with the size.
    out.push_back({"dollar.png", dollarCoin(24)});
    out.push_back({"icDollar.png", dollarCoin(32)});
    out.push_back({"digitalRound.png", joystickRing()});
    out.push_back({"digitalControl.png", knob(false)});
    out.push_back({"roundFire.png", knob(true)});
    out.push_back({"frameGun.png", frameGun()});
    // The names count from 1 and the kinds from 0, so number 5 is the default case of gun().
    for (int k = 0; k < 5; ++k) out.push_back({ArtKit::numbered("gun", k + 1), gun(k)});
    out.push_back({"icPower.png", lightning()});
    out.push_back({"icHeath.png", healthIcon()});
    out.push_back({"ratePower.png", pip(kAmber, true)});
    out.push_back({"rateHeath.png", pip(kRed, true)});
    // Unlit, so the steel colour has no effect on the picture.
    out.push_back({"rateOff.png", pip(kSteel, false)});
    out.push_back({"icTime.png", clock()});
    out.push_back({"icTarget.png", skull()});
    out.push_back({"star.png", starPicture(44, true)});
    // These two must keep the same size, as they are the lit and unlit forms of one mark.
    out.push_back({"acon.png", starPicture(16, true)});
    out.push_back({"acoff.png", starPicture(16, false)});
    out.push_back({"block.png", padlock()});
    out.push_back({"title.png", title()});
    return out;
}

}  // namespace cgen
