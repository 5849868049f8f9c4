/*
 * Paints shadows, glows, bolt heads and glints straight onto the caller's canvas, each as one or
 * more pairs of path and fill that leave no path behind.
 */
#include "ArtKit.h"

#include <cmath>

#include "Palette.h"

namespace cgen {

void ArtKit::shadow(Canvas& c, double x, double y, double rx, double ry) {
    c.ellipse(x, y, rx, ry);
    c.fillRadial(x, y, std::max(rx, ry), Color{0, 0, 0, 0.4}, Color{0, 0, 0, 0});
}

void ArtKit::glow(Canvas& c, double x, double y, double r, const Color& col) {
    c.circle(x, y, r);
    // The outer stop keeps the hue and drops only the alpha, so the rim does not darken as it
    // fades.
    c.fillRadial(x, y, r, col, col.alpha(0));
}

void ArtKit::rivet(Canvas& c, double x, double y, double r) {
    c.circle(x, y, r);
    c.fill(Color{0, 0, 0, 0.45});
    c.circle(x - r * 0.25, y - r * 0.25, r * 0.7);
    c.fill(Color{1, 1, 1, 0.35});
}

void ArtKit::sparkle(Canvas& c, double x, double y, double r, const Color& col, double angle) {
    glow(c, x, y, r * 0.8, col.alpha(0.6));
    c.star(x, y, r, r * 0.18, 4, angle);
    c.fill(col);
    // Turned by 45 degrees so the short tips fall between the long ones.
    c.star(x, y, r * 0.5, r * 0.12, 4, angle + M_PI / 4);
    c.fill(palette::kWhite.alpha(0.9));
    c.circle(x, y, r * 0.15);
    c.fill(palette::kWhite);
}

}  // namespace cgen
