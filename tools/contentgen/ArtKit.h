#pragma once
// Small drawing pieces shared by several art families.
#include <string>

#include "Canvas.h"
#include "Frame.h"

namespace cgen {

class ArtKit {
public:
    static Frame frame(const std::string& name, Canvas& c) { return Frame{name, c.take()}; }
    // Soft drop shadow: an ellipse of translucent black.
    static void shadow(Canvas& c, double x, double y, double rx, double ry);
    // A glow: radial fade from the colour to transparent.
    static void glow(Canvas& c, double x, double y, double r, const Color& col);
    // A rivet: a small bolt head with its highlight.
    static void rivet(Canvas& c, double x, double y, double r);
    // A glinting four-point sparkle.
    static void sparkle(Canvas& c, double x, double y, double r, const Color& col, double angle = 0);
    // Name of a numbered frame: prefix + n + ".png".
    static std::string numbered(const std::string& prefix, int n) { return prefix + std::to_string(n) + ".png"; }
};

}  // namespace cgen
