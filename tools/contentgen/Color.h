#pragma once
// Colours as the drawing code thinks of them: straight (not premultiplied) RGBA in 0..1.
#include <algorithm>
#include <cstdint>

namespace cgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static Color hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    Color alpha(double a2) const { return {r, g, b, a2}; }
    // Towards black (f < 1) or towards white (f > 1), keeping the hue.
    Color shade(double f) const {
        if (f <= 1.0) return {r * f, g * f, b * f, a};
        double t = std::min(1.0, f - 1.0);
        return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    }
    Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Color grey() const {
        double l = 0.3 * r + 0.59 * g + 0.11 * b;
        return {l, l, l, a};
    }
};

}  // namespace cgen
