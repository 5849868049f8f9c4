#pragma once
// Drawing helpers over one Cairo context: the shapes, gradients and lettering every art family
// uses, so the families read as pictures rather than as Cairo calls.
#include <cairo.h>

#include <initializer_list>
#include <string>

#include "Color.h"
#include "FontFaces.h"
#include "Surface.h"

namespace cgen {

class Canvas {
public:
    // Every canvas draws in design units onto `pixelScale` pixels per unit: 1 for the content
    // pack, 2 for its fine pack. Set once before drawing.
    static void setPixelScale(int scale);
    static int pixelScale();
    // A picture's size in design units.
    static double designWidth(const Surface& s);
    static double designHeight(const Surface& s);

    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Ends drawing and hands the picture over; the canvas is empty afterwards.
    Surface take();

    // Paths (replace the current path).
    void circle(double x, double y, double r);
    void ellipse(double x, double y, double rx, double ry);
    void roundRect(double x, double y, double w, double h, double r);
    void polygon(const double* xy, int points);
    void polygon(std::initializer_list<double> xy) { polygon(xy.begin(), static_cast<int>(xy.size() / 2)); }
    // A star of `points` tips between the two radii, first tip pointing along `angle`.
    void star(double x, double y, double outer, double inner, int points, double angle = -1.5707963);

    // Painting the current path.
    void fill(const Color& c, bool keepPath = false);
    void stroke(const Color& c, double width, bool keepPath = false);
    void fillLinear(double x0, double y0, double x1, double y1, const Color& a, const Color& b, bool keepPath = false);
    void fillRadial(double x, double y, double r, const Color& inner, const Color& outer, bool keepPath = false);
    // Filled shape with a darker rim: the basic look of everything solid in the game.
    void solid(const Color& c, double rim, bool topLight = true);

    void line(double x0, double y0, double x1, double y1, const Color& c, double width);

    // Another canvas's picture with its top left at (x, y), pixel for pixel whatever the scale.
    void paint(const Surface& picture, double x, double y, double alpha = 1.0);
    // The current colour through a picture's alpha, placed as paint() places it.
    void mask(const Surface& picture, double x, double y);

    // Lettering centred on (x, y) (anchorX 0 = left, 0.5 = centre, 1 = right; y is the middle of
    // capitals). An outline of width `outline` is drawn beneath when it is above 0.
    void text(const std::string& s, FontStyle style, double size, double x, double y, const Color& fill,
              const Color& outline = Color{0, 0, 0, 0}, double outlineWidth = 0, double anchorX = 0.5);

    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void rotate(double radians) { cairo_rotate(cr_, radians); }
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
    void setAlpha(double a) { alpha_ = a; }

private:
    void source(const Color& c);
    Surface surface_;
    cairo_t* cr_;
    int w_, h_;
    double alpha_ = 1.0;
};

}  // namespace cgen
