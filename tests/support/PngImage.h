#pragma once
// A PNG read back into memory so tests can look at pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace sktest {

class PngImage {
public:
    // Empty (width 0) when the file cannot be read.
    explicit PngImage(const std::string& path);
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixel at (x, y), origin top left.
    eng::Color4 at(int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<eng::Color4> pixels_;
};

}  // namespace sktest
