/*
 * Builds a button picture from layers painted bottom to top: drop shadow, shaded body with its
 * rim, gloss or inner shadow, then the caller's content. The layers are all placed from one
 * rectangle, which moves down when pressed, so body and content sink together. The finished
 * surface leaves through take().
 */
#include "ButtonPainter.h"

#include "Palette.h"

namespace cgen {

namespace {

void bodyPath(Canvas& c, ButtonShape shape, double x, double y, double w, double h) {
    switch (shape) {
        case ButtonShape::Round: c.ellipse(x + w / 2, y + h / 2, w / 2, h / 2); break;
        case ButtonShape::Pill: c.roundRect(x, y, w, h, h / 2); break;
        case ButtonShape::Square: c.roundRect(x, y, w, h, std::min(w, h) * 0.2); break;
    }
}

}  // namespace

void ButtonPainter::word(Canvas& c, const char* text, double size, double cx, double cy) {
    c.text(text, FontStyle::SansBold, size, cx, cy, palette::kWhite, palette::kInk.alpha(0.85), size * 0.09);
}

Surface ButtonPainter::paint(int width, int height, ButtonShape shape, const Color& base, ButtonState state,
                             const Content& content) {
    Canvas c(width, height);
    const double inset = 2, drop = 3;
    const bool pressed = state == ButtonState::Pressed;
    const double sink = pressed ? 2 : 0;
    // The height gives up room for the shadow in every state, so a pressed body keeps its size. At
    // height 60 the body is 53 tall and spans 2 to 55 with its shadow ending at 58; pressed, it
    // spans 4 to 57.
    double x = inset, y = inset + sink, w = width - 2 * inset, h = height - 2 * inset - drop;
    Color body = state == ButtonState::Disabled ? base.grey().shade(0.8) : base;
    if (pressed) body = body.shade(0.72);
    if (!pressed) {
        bodyPath(c, shape, x, y + drop, w, h);
        c.fill(Color{0, 0, 0, 0.45});
    }
    bodyPath(c, shape, x, y, w, h);
    c.fillLinear(0, y, 0, y + h, body.shade(pressed ? 1.1 : 1.4), body.shade(0.7), true);
    c.stroke(body.shade(0.3), 2);
    // Glossy upper half, or a shadow at the top edge when pushed in.
    bodyPath(c, shape, x + w * 0.08, y + 2, w * 0.84, h * 0.45);
    if (pressed)
        c.fillLinear(0, y, 0, y + h * 0.45, Color{0, 0, 0, 0.3}, Color{0, 0, 0, 0});
    else
        c.fillLinear(0, y, 0, y + h * 0.45, Color{1, 1, 1, 0.45}, Color{1, 1, 1, 0.05});
    if (content) {
        // The body was greyed through its colour; the content brings its own colours, so it is
        // faded through the canvas alpha instead.
        if (state == ButtonState::Disabled) c.setAlpha(0.5);
        content(c, x + w / 2, y + h / 2);
        c.setAlpha(1.0);
    }
    return c.take();
}

}  // namespace cgen
