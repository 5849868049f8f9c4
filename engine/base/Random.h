#pragma once
// One seedable generator for everything random in the game, so a seed reproduces a run.
#include <cstdint>

namespace eng {

class Random {
public:
    static void seed(uint64_t seed);
    // Back to the sequence a fresh process starts with.
    static void resetForNewRun();
    // Uniform integer in [low, high], both bounds inclusive; low > high gives low.
    static int between(int low, int high);
    // Uniform float in [0, 1).
    static float unit();
};

}  // namespace eng
