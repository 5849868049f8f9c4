#pragma once
// A PNG read back into memory so tests can look at pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace sktest {

// A rectangle of pixels, origin top left.
struct PixelRect {
    int x, y, w, h;
};

class PngImage {
public:
    PngImage() = default;
    // Empty (width 0) when the file cannot be read.
    explicit PngImage(const std::string& path);
    // False, with SDL's reason in `error`, when the file cannot be read.
    bool load(const std::string& path, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixel at (x, y), origin top left; transparent black outside the picture.
    eng::Color4 at(int x, int y) const;
    // Both read, the same size, and every pixel the same in all four channels.
    bool samePixels(const PngImage& other) const;

    // Share of the rectangle's pixels that are not fully transparent.
    double coverage(const PixelRect& r) const;
    // Mean of (max - min) over R, G, B of the visible pixels: 0 for pure greys.
    double saturation(const PixelRect& r) const;
    // Mean brightness of the visible pixels, 0..255.
    double brightness(const PixelRect& r) const;

private:
    // Mean of a measure over the pixels of the rectangle that are at least half opaque.
    template <class Measure>
    double meanOverVisible(const PixelRect& r, Measure measure) const;

    int width_ = 0, height_ = 0;
    std::vector<eng::Color4> pixels_;
};

}  // namespace sktest
