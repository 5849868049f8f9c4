#pragma once
// Game time is counted in integer ticks so nothing drifts: 60000 ticks a second makes one 1/60 s
// frame exactly 1000 ticks and every whole millisecond exactly 60 ticks (0.01 s = 600, 0.02 s = 1200).
#include <cmath>
#include <cstdint>

namespace eng {

using Ticks = int64_t;

struct GameTime {
    static constexpr Ticks kTicksPerSecond = 60000;
    static constexpr int kFramesPerSecond = 60;
    static constexpr Ticks kFrameTicks = kTicksPerSecond / kFramesPerSecond;

    // Seconds as the game writes them (0.01, 0.5, 8.0) to the nearest tick.
    static Ticks fromSeconds(double seconds) {
        if (!(seconds > 0)) return 0;
        return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
    }
    static double toSeconds(Ticks ticks) { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }
    static constexpr double frameSeconds() { return 1.0 / kFramesPerSecond; }
};

}  // namespace eng
