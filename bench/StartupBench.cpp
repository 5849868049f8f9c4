// Start-up of the game as a player meets it: the runner started as a new process, measured from
// outside, many runs. "To the first main-menu frame" runs `skarnox --headless --frames N` with N the
// frame in which the main menu is set up and first shown (the splash screen's 2 s, at 60 frames a
// second, headless frames as fast as the machine allows), from the spawn to the process's exit, exit
// included. A second figure, one frame and exit, shows what the process costs around the game.
// Each run starts from a fresh profile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProcessRun.h"

namespace {

// The splash screen goes to the main menu after 2 s of game time (frame 120); its set-up and first
// frame follow.
constexpr int kFirstMainMenuFrame = 122;

void runnerTo(benchmark::State& state, int frames) {
    TempFolder folder;
    double peak = 0;
    std::vector<double> times, cpu;
    for (auto _ : state) {
        std::filesystem::remove(folder.file("settings.db"));
        ProcessRun run = runRunner({"--headless", "--frames", std::to_string(frames), "--profile",
                                    folder.file("settings.db"), "--content", SKARNOX_CONTENT_DIR});
        if (!run.ok) {
            state.SkipWithError("the runner failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        times.push_back(run.seconds * 1e3);
        cpu.push_back(run.cpuSeconds * 1e3);
        peak = std::max(peak, run.peakRssMiB);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2];
    if (!cpu.empty()) state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
    state.counters["peak_rss_mib"] = peak;
}

void RunnerToFirstMainMenuFrame(benchmark::State& state) { runnerTo(state, kFirstMainMenuFrame); }
void RunnerOneFrame(benchmark::State& state) { runnerTo(state, 1); }

BENCHMARK(RunnerToFirstMainMenuFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RunnerOneFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
