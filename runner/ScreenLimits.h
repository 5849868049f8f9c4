#pragma once
// The largest screen a run may ask for, on the command line or in a replay: anything larger is a
// typing mistake or a hostile file, not a monitor. An 8K screen's frame already takes 130 MB.
#include <string>

namespace ScreenLimits {

constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 7680LL * 4320;

inline bool fits(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<long long>(width) * height <= kMaxPixels;
}

inline std::string describe() { return "sides from 1 to " + std::to_string(kMaxSide) + ", 7680x4320 pixels in all"; }

}  // namespace ScreenLimits
