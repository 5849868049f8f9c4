/*
 * Draws into a Cairo image at a chosen number of pixels per design unit. A path call replaces the
 * current path, and a painting call then fills or strokes it and drops it unless keepPath is set.
 * Colours set through source() or a gradient are multiplied by alpha_, so one setAlpha() dims the
 * shapes and lettering that follow. The pixel scale is shared by all canvases and read both when a
 * canvas is built and when a picture is placed, so it must not change in between. take() ends the
 * drawing and gives up the surface.
 */
#include "Canvas.h"

#include <cmath>

namespace cgen {

namespace {
int gPixelScale = 1;
}  // namespace

void Canvas::setPixelScale(int scale) { gPixelScale = scale; }
int Canvas::pixelScale() { return gPixelScale; }
double Canvas::designWidth(const Surface& s) { return static_cast<double>(s.width()) / gPixelScale; }
double Canvas::designHeight(const Surface& s) { return static_cast<double>(s.height()) / gPixelScale; }

Canvas::Canvas(int width, int height)
    : surface_(width * gPixelScale, height * gPixelScale), cr_(cairo_create(surface_.get())), w_(width), h_(height) {
    // Callers keep using design units: at scale 2 a 100 x 50 canvas has 200 x 100 pixels, while w_
    // and h_ stay 100 and 50.
    cairo_scale(cr_, gPixelScale, gPixelScale);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
}

Surface Canvas::take() {
    cairo_destroy(cr_);
    // The null pointer keeps the destructor from destroying the context a second time; no drawing
    // call may follow.
    cr_ = nullptr;
    cairo_surface_flush(surface_.get());
    return std::move(surface_);
}

void Canvas::source(const Color& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * alpha_); }

void Canvas::circle(double x, double y, double r) {
    cairo_new_path(cr_);
    cairo_arc(cr_, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::ellipse(double x, double y, double rx, double ry) {
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, but the stretched axes do not, so a later stroke keeps an
    // even width all round. Both radii must be non-zero, as Cairo rejects a scale of 0.
    cairo_restore(cr_);
    cairo_close_path(cr_);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side: 40 x 20 with r = 15 gets 10, which makes the short
    // ends half circles. Cairo joins the four arcs with the straight edges.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::polygon(const double* xy, int points) {
    cairo_new_path(cr_);
    for (int i = 0; i < points; ++i) {
        if (i == 0)
            cairo_move_to(cr_, xy[0], xy[1]);
        else
            cairo_line_to(cr_, xy[2 * i], xy[2 * i + 1]);
    }
    cairo_close_path(cr_);
}

void Canvas::star(double x, double y, double outer, double inner, int points, double angle) {
    cairo_new_path(cr_);
    // Tips and notches alternate, so 5 points give 10 corners, 36 degrees apart. The default angle
    // points the first tip up, because y grows downwards.
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = angle + i * M_PI / points;
        double px = x + r * std::cos(a), py = y + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr_, px, py);
        else
            cairo_line_to(cr_, px, py);
    }
    cairo_close_path(cr_);
}

void Canvas::fill(const Color& c, bool keepPath) {
    source(c);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Canvas::stroke(const Color& c, double width, bool keepPath) {
    source(c);
    cairo_set_line_width(cr_, width);
    keepPath ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Canvas::fillLinear(double x0, double y0, double x1, double y1, const Color& a, const Color& b, bool keepPath) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a * alpha_);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a * alpha_);
    cairo_set_source(cr_, p);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(double x, double y, double r, const Color& inner, const Color& outer, bool keepPath) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a * alpha_);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a * alpha_);
    cairo_set_source(cr_, p);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::solid(const Color& c, double rim, bool topLight) {
    double x0, y0, x1, y1;
    // The light runs from the top to the bottom of the path's own bounding box, whatever the
    // shape. The box is taken in the current axes, so under rotate() the light turns with the
    // shape.
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    if (topLight)
        fillLinear(x0, y0, x0, y1, c.shade(1.35), c.shade(0.75), true);
    else
        fill(c, true);
    // The fill kept the path for the rim to follow; without a rim it has to be cleared here, or it
    // would be left behind for the next painting call.
    if (rim > 0)
        stroke(c.shade(0.35), rim);
    else
        cairo_new_path(cr_);
}

void Canvas::line(double x0, double y0, double x1, double y1, const Color& c, double width) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    stroke(c, width);
}

void Canvas::text(const std::string& s, FontStyle style, double size, double x, double y, const Color& fillColor,
                  const Color& outline, double outlineWidth, double anchorX) {
    cairo_set_font_face(cr_, FontFaces::cairo(style));
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    double capHeight = size * 0.73;
    double px = x - e.x_advance * anchorX;
    // Cairo places text by its baseline, so y moves down by half the capital height: size 20 gives
    // 14.6, and the baseline lies 7.3 below y.
    double py = y + capHeight / 2;
    cairo_new_path(cr_);
    cairo_move_to(cr_, px, py);
    cairo_text_path(cr_, s.c_str());
    // The stroke straddles the letter edge and the fill then covers its inner half, so doubling
    // the width leaves outlineWidth visible outside.
    if (outlineWidth > 0) stroke(outline, outlineWidth * 2, true);
    fill(fillColor);
}

void Canvas::paint(const Surface& picture, double x, double y, double alpha) {
    cairo_save(cr_);
    // Undoes the constructor's scale so that one picture pixel covers one canvas pixel; the
    // position is multiplied back to compensate. At scale 2, x = 10 becomes 20 pixels, which is
    // still 10 design units.
    cairo_scale(cr_, 1.0 / gPixelScale, 1.0 / gPixelScale);
    cairo_set_source_surface(cr_, picture.get(), x * gPixelScale, y * gPixelScale);
    cairo_paint_with_alpha(cr_, alpha * alpha_);
    cairo_restore(cr_);
}

void Canvas::mask(const Surface& picture, double x, double y) {
    cairo_save(cr_);
    cairo_scale(cr_, 1.0 / gPixelScale, 1.0 / gPixelScale);
    // Uses whatever source the last painting call left set. alpha_ is not applied here; it counts
    // only as far as it was already in that source.
    cairo_mask_surface(cr_, picture.get(), x * gPixelScale, y * gPixelScale);
    cairo_restore(cr_);
}

}  // namespace cgen
