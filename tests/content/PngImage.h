#pragma once
// A PNG loaded through SDL2_image and converted to RGBA, with the few pixel questions the
// content checks ask.
#include <cstdint>
#include <string>
#include <vector>

namespace sktest {

struct Rect {
    int x, y, w, h;
};

class PngImage {
public:
    // False (with SDL's reason in `error`) when SDL2_image cannot read the file.
    bool load(const std::string& path, std::string& error);
    int width() const { return w_; }
    int height() const { return h_; }
    uint32_t pixel(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }  // 0xAARRGGBB
    int alpha(int x, int y) const { return static_cast<int>(pixel(x, y) >> 24); }
    // Share of the rectangle's pixels that are not fully transparent.
    double coverage(const Rect& r) const;
    // Mean of (max - min) over R, G, B of the visible pixels: 0 for pure greys.
    double saturation(const Rect& r) const;
    // Mean brightness of the visible pixels, 0..255.
    double brightness(const Rect& r) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint32_t> px_;
};

}  // namespace sktest
