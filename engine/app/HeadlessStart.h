#pragma once
// One start for every run of the game that has no player in front of it: the test harness, the
// benchmarks, the soak and stress runs, the fuzzers and the runner's --headless. Call it first,
// before anything of SDL starts: it chooses SDL's drivers (no window on screen and no sound
// device, whatever the machine has) and sets the engine's process-wide defaults a headless run
// wants. It makes nothing: the view and the application are made afterwards as usual.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct HeadlessSetup {
    // Offscreen GL, which draws what a window draws (screenshots, drawing benchmarks); false for
    // SDL's dummy video and the software renderer, which load no GL driver for a run that draws
    // nothing.
    bool drawn = true;
    // The view's size in pixels, for views made without one of their own.
    int width = 800, height = 480;
    // The content pack's folder and the profile's file; empty leaves them as they are.
    std::string contentRoot{};
    std::string settingsFile{};
    // The game's random generator; none leaves it as it is.
    std::optional<uint64_t> seed{};
    // Engine and platform log lines kept off stderr (a long run's or a benchmark's output).
    bool quiet = false;
};

void startHeadless(const HeadlessSetup& setup);

}  // namespace eng
