#include "engine/base/Random.h"

#include <random>

namespace eng {
namespace {

// The seed a process starts with when nobody seeds it.
constexpr uint64_t kFirstSeed = 20261222u;

std::mt19937_64& generator() {
    static std::mt19937_64 gen(kFirstSeed);
    return gen;
}

}  // namespace

void Random::seed(uint64_t seed) { generator().seed(seed); }

void Random::resetForNewRun() { seed(kFirstSeed); }

int Random::between(int low, int high) {
    if (low >= high) return low;
    // Drawn by hand rather than with uniform_int_distribution so every standard library gives the
    // same sequence for a seed (replays depend on it).
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = generator()();
    } while (r >= limit);
    return static_cast<int>(low + static_cast<int64_t>(r % span));
}

float Random::unit() { return static_cast<float>(generator()() >> 40) / static_cast<float>(1ull << 24); }

}  // namespace eng
