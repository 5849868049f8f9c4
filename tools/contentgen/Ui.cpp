/*
 * Paints the button pictures of the menus, dialogs and play screen, and returns them as a list of
 * file names paired with finished images. Most buttons go through one helper that paints the same
 * body twice, normal and pressed, and hands a drawing callback to the painter; the callback places
 * a word or an icon around the centre point it is given. The shop's small arrows and the large
 * level arrow have their own outlines, so they are drawn whole on their own canvas, shadow
 * included. The list is filled screen by screen.
 */
#include "Ui.h"

#include <cmath>

#include "ArtKit.h"
#include "ButtonPainter.h"
#include "Palette.h"

namespace cgen {

namespace {

using S = ButtonState;
using Shape = ButtonShape;
using Content = ButtonPainter::Content;

// Body colours shared between buttons, so a change here reaches several at once: green, for
// instance, is used for sound on, purchase and resume, red for exit and back.
const Color kAmberBody = Color::hex(0xf0a020);
const Color kBlueBody = Color::hex(0x2f6fc0);
const Color kGreenBody = Color::hex(0x3aa040);
const Color kRedBody = Color::hex(0xc83a2a);
const Color kSteelBody = Color::hex(0x5a6a80);

// Adds "<stem><normalSuffix>.png" and "<stem><pressedSuffix>.png".
void pair(FrameList& out, const std::string& normal, const std::string& pressed, int w, int h, Shape shape,
          const Color& base, const Content& content) {
    // Both names are used exactly as passed, extension included. Shape, colour and content are the
    // same in the two calls, so the pictures differ only by the state given to the painter.
    out.push_back({normal, ButtonPainter::paint(w, h, shape, base, S::Normal, content)});
    out.push_back({pressed, ButtonPainter::paint(w, h, shape, base, S::Pressed, content)});
}

// The closure keeps only the pointer, not the characters, so the text must outlive the returned
// content; string literals do.
Content words(const char* text, double size) {
    return [text, size](Canvas& c, double cx, double cy) { ButtonPainter::word(c, text, size, cx, cy); };
}

// An icon above a small word, for the round buttons.
Content iconWord(const char* text, const std::function<void(Canvas&, double, double)>& icon) {
    // The icon is captured by value, so the temporary lambda passed in by the caller may be gone
    // by the time the button is painted.
    return [text, icon](Canvas& c, double cx, double cy) {
        icon(c, cx, cy - 6);
        ButtonPainter::word(c, text, 11, cx, cy + 16);
    };
}

// The body reaches from x - 12 to x + 2, which leaves the space to its right for either the sound
// waves or the red cross.
void speaker(Canvas& c, double x, double y, bool on) {
    c.polygon({x - 12, y - 5, x - 6, y - 5, x + 2, y - 12, x + 2, y + 12, x - 6, y + 5, x - 12, y + 5});
    c.fill(palette::kWhite, true);
    c.stroke(palette::kInk, 1.2);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // A fresh path for each wave, since cairo_arc would otherwise join it by a straight
            // line to the end of the previous one. The radii are 5 and 10, opening to the right by
            // 0.9 radians either side.
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), x + 2, y, 5.0 * i, -0.9, 0.9);
            c.stroke(palette::kWhite, 2.2);
        }
    } else {
        c.line(x + 6, y - 6, x + 14, y + 6, palette::kRed.shade(1.2), 3);
        c.line(x + 14, y - 6, x + 6, y + 6, palette::kRed.shade(1.2), 3);
    }
}

// An arc of a circle from one angle to another ending in an arrowhead.
void turnArrow(Canvas& c, double x, double y, double r, double from, double to) {
    // The arc is stroked twice, wide in ink and then narrower in white: 6.5 against 4 leaves an
    // outline of 1.25 on each side. Angles grow clockwise on screen because y points down.
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), x, y, r, from, to);
    c.stroke(palette::kInk, 6.5);
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), x, y, r, from, to);
    c.stroke(palette::kWhite, 4);
    double hx = x + r * std::cos(to), hy = y + r * std::sin(to);
    // This holds for growing angles, the way cairo_arc runs. With to = 0 the arc ends at (x + r,
    // y) and the tangent is (0, 1), so the tip lies 7 below that point and the base spans 6 to
    // either side of it.
    double tx = -std::sin(to), ty = std::cos(to);  // direction of travel at the end
    double nx = std::cos(to), ny = std::sin(to);
    c.polygon({hx + tx * 7, hy + ty * 7, hx + nx * 6, hy + ny * 6, hx - nx * 6, hy - ny * 6});
    c.fill(palette::kWhite, true);
    c.stroke(palette::kInk, 1.2);
}

// The gun and marine browsers' arrow, pointing left: 44 across for a thumb, and no longer (44),
// so that it clears the gun frame the shop sets 23 from each arrow's centre.
Surface arrowButton(S state) {
    Canvas c(44, 44);
    Color col =
        state == S::Disabled ? Color::hex(0x7a7a7a) : (state == S::Pressed ? palette::kAmberDark : palette::kAmber);
    // Pressing moves the arrow down 1.5 and drops the shadow, so it seems to sink into the page;
    // the disabled arrow keeps its shadow and only turns grey.
    double sink = state == S::Pressed ? 1.5 : 0;
    auto path = [&](double dy) {
        c.polygon({3, 21 + dy, 22, 2 + dy, 22, 13 + dy, 41, 13 + dy, 41, 29 + dy, 22, 29 + dy, 22, 40 + dy});
    };
    if (state != S::Pressed) {
        path(2.5);
        c.fill(Color{0, 0, 0, 0.4});
    }
    path(sink);
    // The gradient is fixed to the canvas and doesn't move with the sink. The last argument keeps
    // the path, which the outline below still needs.
    c.fillLinear(0, 2, 0, 40, col.shade(1.4), col.shade(0.7), true);
    c.stroke(state == S::Disabled ? Color::hex(0x404040) : palette::kInk, 1.8);
    return c.take();
}

// A bold arrow pointing left: in the pause dialog "back to the game", as the phone's back arrow
// reads; the result dialog turns it half round, and then it points on to the next level.
void backArrow(Canvas& c, double x, double y) {
    const double xy[] = {x - 17, y,      x - 2, y - 14, x - 2, y - 6, x + 16,
                         y - 6,  x + 16, y + 6, x - 2,  y + 6, x - 2, y + 14};
    // The count is in points, not numbers: 14 values make 7 corners, and the two must change
    // together.
    c.polygon(xy, 7);
    c.fill(palette::kWhite, true);
    c.stroke(palette::kInk, 2.2);
}

// Any state other than Pressed gives the normal look. The shadow reaches down to 110 + 5 = 115,
// inside the 120 canvas.
Surface bigRightArrow(S state) {
    Canvas c(120, 120);
    double sink = state == S::Pressed ? 3 : 0;
    Color col = state == S::Pressed ? Color::hex(0x2aa0d0) : palette::kCyan;
    auto path = [&](double dy) {
        c.polygon({112, 60 + dy, 58, 10 + dy, 58, 38 + dy, 8, 38 + dy, 8, 82 + dy, 58, 82 + dy, 58, 110 + dy});
    };
    if (state != S::Pressed) {
        path(5);
        c.fill(Color{0, 0, 0, 0.45});
    }
    path(sink);
    c.fillLinear(0, 10, 0, 110, col.shade(1.4), col.shade(0.55), true);
    c.stroke(palette::kInk, 4);
    return c.take();
}

}  // namespace

FrameList Ui::frames() {
    FrameList out;
    // Main menu.
    pair(out, "btnPlay.png", "btnPlay2.png", 220, 84, Shape::Pill, kAmberBody, words("PLAY", 40));
    pair(out, "btnUpgrade.png", "btnUpgrade2.png", 200, 64, Shape::Pill, kBlueBody, words("UPGRADE", 26));
    pair(out, "btnSetting.png", "btnSetting2.png", 200, 64, Shape::Pill, kSteelBody, words("SETTINGS", 25));
    pair(out, "btnExit.png", "btnExit2.png", 72, 72, Shape::Round, kRedBody,
         iconWord("EXIT", [](Canvas& c, double x, double y) {
             // A ring left open by 0.6 radians either side of the top. At radius 10 the gap
             // reaches about 5.6 each way, room for the 3.5 wide bar that passes through it.
             cairo_new_path(c.cr());
             cairo_arc(c.cr(), x, y, 10, -M_PI / 2 + 0.6, 1.5 * M_PI - 0.6);
             c.stroke(palette::kWhite, 3.5);
             c.line(x, y - 14, x, y - 2, palette::kWhite, 3.5);
         }));
    // Settings menu.
    pair(out, "btnSoundOn.png", "btnSoundOn2.png", 64, 64, Shape::Round, kGreenBody,
         iconWord("ON", [](Canvas& c, double x, double y) { speaker(c, x - 2, y, true); }));
    pair(out, "btnSoundOff.png", "btnSoundOff2.png", 64, 64, Shape::Round, Color::hex(0x707070),
         iconWord("OFF", [](Canvas& c, double x, double y) { speaker(c, x - 2, y, false); }));
    pair(out, "btnMore.png", "btnMore2.png", 64, 64, Shape::Round, kBlueBody,
         iconWord("MORE", [](Canvas& c, double x, double y) {
             // Two by two squares: i % 2 picks the column and i / 2 the row. A step of 11 with
             // squares of 9 leaves gaps of 2, and the block spans exactly 10 either side of the
             // centre.
             for (int i = 0; i < 4; ++i) {
                 c.roundRect(x - 10 + (i % 2) * 11, y - 10 + (i / 2) * 11, 9, 9, 2);
                 c.fill(palette::kWhite, true);
                 c.stroke(palette::kInk, 1);
             }
         }));
    pair(out, "btnRate.png", "btnRate2.png", 64, 64, Shape::Round, kAmberBody,
         iconWord("RATE", [](Canvas& c, double x, double y) {
             c.star(x, y, 12, 5, 5);
             c.fill(palette::kWhite, true);
             c.stroke(palette::kInk, 1.2);
         }));
    pair(out, "btnFacebook.png", "btnFacebook2.png", 64, 64, Shape::Round, Color::hex(0x3b5998),
         iconWord("SHARE", [](Canvas& c, double x, double y) {
             c.text("f", FontStyle::SansBold, 28, x, y, palette::kWhite, palette::kInk, 1.2);
         }));
    pair(out, "btnTwiter.png", "btnTwiter2.png", 64, 64, Shape::Round, Color::hex(0x1da1f2),
         iconWord("TWEET", [](Canvas& c, double x, double y) {
             // Body, head and tail are filled without outlines so that the overlapping white
             // shapes merge into one silhouette.
             c.ellipse(x, y + 1, 9, 6.5);
             c.fill(palette::kWhite);
             c.circle(x + 7, y - 4, 4.5);
             c.fill(palette::kWhite);
             c.polygon({x + 11, y - 5, x + 16, y - 3, x + 11, y - 2});
             c.fill(palette::kAmber);
             c.polygon({x - 6, y - 2, x - 14, y - 9, x - 3, y + 2});
             c.fill(palette::kWhite);
         }));
    // Level selection.
    out.push_back({"right.png", bigRightArrow(S::Normal)});
    out.push_back({"right2.png", bigRightArrow(S::Pressed)});
    // Upgrade dialog and play screen.
    pair(out, "btnPurchase1.png", "btnPurchase2.png", 120, 46, Shape::Square, kGreenBody, nullptr);
    // The only pictures here with a disabled version, hence three single entries instead of a
    // pair.
    out.push_back({"arrow1.png", arrowButton(S::Normal)});
    out.push_back({"arrow2.png", arrowButton(S::Pressed)});
    out.push_back({"arrow3.png", arrowButton(S::Disabled)});
    pair(out, "btnBack1.png", "btnBack2.png", 88, 44, Shape::Pill, kRedBody, words("BACK", 20));
    pair(out, "btnGuide1.png", "btnGuide2.png", 56, 56, Shape::Round, kSteelBody, [](Canvas& c, double x, double y) {
        c.circle(x, y, 15);
        c.stroke(palette::kWhite, 2);
        // The whole needle is filled white first, then its upper half is covered in red, so the
        // order of the two fills matters.
        c.polygon({x, y - 13, x + 5, y, x, y + 13, x - 5, y});
        c.fill(palette::kWhite);
        c.polygon({x, y - 13, x + 5, y, x - 5, y});
        c.fill(palette::kRed);
    });
    pair(out, "btnPause.png", "btnPause2.png", 44, 44, Shape::Round, kSteelBody, [](Canvas& c, double x, double y) {
        c.roundRect(x - 8, y - 9, 6, 18, 1.5);
        c.fill(palette::kWhite);
        c.roundRect(x + 2, y - 9, 6, 18, 1.5);
        c.fill(palette::kWhite);
    });
    // Pause and result dialogs. The circular arrow belongs to restart alone.
    pair(out, "btnResume.png", "btnResume2.png", 64, 64, Shape::Round, kGreenBody, backArrow);
    pair(out, "btnMenu.png", "btnMenu2.png", 64, 64, Shape::Round, kBlueBody, [](Canvas& c, double x, double y) {
        for (int i = 0; i < 3; ++i) {
            c.roundRect(x - 13, y - 11 + i * 8, 26, 5, 2);
            c.fill(palette::kWhite, true);
            c.stroke(palette::kInk, 1);
        }
    });
    // The arc leaves 0.8 radians open at the top, about 9.6 along a radius of 12, and the
    // arrowhead takes up 7 of that, so its tip stops short of the arc's start.
    pair(out, "btnRestart.png", "btnRestart2.png", 64, 64, Shape::Round, kAmberBody,
         [](Canvas& c, double x, double y) { turnArrow(c, x, y, 12, -M_PI / 2 + 0.5, 1.5 * M_PI - 0.3); });
    return out;
}

}  // namespace cgen
