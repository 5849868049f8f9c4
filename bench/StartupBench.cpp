// Start-up of the game as a player meets it: the runner started as a new process, measured from
// outside, many runs, each from a fresh profile. In a window (make bench gives this program a
// virtual X server; the game draws with OpenGL on it, Mesa's software GL on a machine without a
// GPU), paced by the clock as a player's window is:
// - to the window's first frame: `skarnox --frames 1`, from the spawn to the process's exit, exit
//   included (the launch, the splash's set-up, its first frame drawn and shown);
// - to the frame from which the main menu answers a tap: the splash's 2 s, its 0.5 s fade into the
//   main menu (nobody hears a touch during a transition), then the first frame the main menu runs
//   on its own. That frame is found by playing the start headless in this process; the figure
//   beside the wall time is what is left once the game time the splash must show is taken off.
// Headless, as before: `--headless --frames 122`, the first main-menu frame, and one frame and exit.
//
// Instructions: each figure's run once more under callgrind, the main thread's whole run (its
// other threads decode the start's pictures and sounds, mix the sound and rasterise).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/time/GameTime.h"
#include "game/menus/MainScene.h"
#include "runner/Runner.h"
#include "runner/RunnerOptions.h"
#include "support/Callgrind.h"
#include "support/ProcessRun.h"

namespace {

// The splash screen goes to the main menu after 2 s of game time (frame 120); its set-up and first
// frame follow.
constexpr int kFirstMainMenuFrame = 122;
constexpr uint64_t kLongestStart = 600;

bool mainMenuRunsAlone() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene || dynamic_cast<eng::TransitionFade*>(scene)) return false;
    for (eng::Node* child : scene->children())
        if (dynamic_cast<MainScene*>(child)) return true;
    return false;
}

// The first frame whose touches the main menu hears: the one after the first frame that ends with
// the main menu running alone. 0 when the start never got there.
int mainMenuAnswersFrom() {
    static const int frame = [] {
        TempFolder folder;
        RunnerOptions options;
        std::string error;
        if (!RunnerOptions::parse({"--headless", "--frames", std::to_string(kLongestStart), "--profile",
                                   folder.file("settings.db"), "--content", SKARNOX_CONTENT_DIR},
                                  options, error))
            return 0;
        uint64_t found = 0;
        Runner runner(std::move(options));
        runner.setFrameObserver([&](uint64_t at, double, double) {
            if (!found && mainMenuRunsAlone()) found = at;
        });
        const int status = runner.run();
        // The headless run chose SDL's dummy video for this process; the windows started after it
        // must find the X display.
        ::unsetenv("SDL_VIDEODRIVER");
        if (status != 0) return 0;
        return found ? static_cast<int>(found) + 1 : 0;
    }();
    return frame;
}

std::vector<std::string> startArgs(bool window, int frames, const TempFolder& folder) {
    std::vector<std::string> args = {"--frames",  std::to_string(frames), "--profile", folder.file("settings.db"),
                                     "--content", SKARNOX_CONTENT_DIR};
    if (!window) args.insert(args.begin(), "--headless");
    return args;
}

void runnerTo(benchmark::State& state, bool window, int frames) {
    // No sound device on a bench machine: SDL's dummy one, whose mixing thread runs as a device's
    // would, instead of a failed probe of the sound system.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (frames <= 0) {
        state.SkipWithError("the start never reached the main menu");
        return;
    }
    TempFolder folder;
    double peak = 0;
    std::vector<double> times, cpu;
    for (auto _ : state) {
        std::filesystem::remove(folder.file("settings.db"));
        ProcessRun run = runRunner(startArgs(window, frames, folder));
        if (!run.ok) {
            state.SkipWithError(window ? "the runner failed in a window (no X display?)" : "the runner failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        times.push_back(run.seconds * 1e3);
        cpu.push_back(run.cpuSeconds * 1e3);
        peak = std::max(peak, run.peakRssMiB);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    const double median = times[times.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
    state.counters["peak_rss_mib"] = peak;
    state.counters["frames"] = frames;
    if (window) state.counters["beyond_game_time_ms"] = median - frames * eng::GameTime::frameSeconds() * 1e3;
    // Counted once a process, whatever the repetitions.
    static std::vector<std::pair<std::string, double>> counted;
    const std::string key = (window ? "window " : "headless ") + std::to_string(frames);
    auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == key; });
    if (it == counted.end()) {
        std::filesystem::remove(folder.file("settings.db"));
        std::vector<std::string> argv = {SKARNOX_RUNNER};
        const std::vector<std::string> args = startArgs(window, frames, folder);
        argv.insert(argv.end(), args.begin(), args.end());
        counted.emplace_back(key, countInstructions(argv, true).of("run"));
        it = counted.end() - 1;
    }
    state.counters["main_thread_instructions"] = it->second;
}

void WindowToFirstFrame(benchmark::State& state) { runnerTo(state, true, 1); }
void WindowToMainMenuAnswering(benchmark::State& state) { runnerTo(state, true, mainMenuAnswersFrom()); }
void RunnerToFirstMainMenuFrame(benchmark::State& state) { runnerTo(state, false, kFirstMainMenuFrame); }
void RunnerOneFrame(benchmark::State& state) { runnerTo(state, false, 1); }

BENCHMARK(WindowToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WindowToMainMenuAnswering)->Iterations(4)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RunnerToFirstMainMenuFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RunnerOneFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
