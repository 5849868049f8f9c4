// The whole frame a player sees, per level: each level's golden replay played in a real window on a
// virtual X server (make bench starts one), with the game's renderer on OpenGL (Mesa's software
// GL, llvmpipe, on a machine without a GPU), every frame as the runner's window runs it: input, one
// tick (logic and physics), the scene drawn, the GL driver's work finished (a pixel read back) and
// the picture shown. Frames are not paced by the clock (that would only add waiting): each is timed
// on its own, from the level's first frame to the one that completes it, in wall time (what the
// player waits: the driver's rasterising threads included) and in the main thread's own CPU time.
//
// Instructions: once the timed run is over, frames 600 to 659 of the busiest level and of the level
// with the most drawn (6) are counted under callgrind (the main thread: the game, SDL and the
// driver's share of it). The driver's rasterising threads are counted apart: the same frames once
// more with the driver told to rasterise on the main thread (LP_NUM_THREADS=0), less the first
// count. That is the pixel work the frame costs, whatever else the machine runs, where the
// milliseconds of the rasterisers depend on how many CPUs the machine leaves them.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/Callgrind.h"
#include "support/ProcessRun.h"
#include "support/WindowedReplay.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevels = 26;
// Long after the last event the level has ended or never will.
constexpr int kMostFrames = 40000;
// The counted frames and the levels counted.
constexpr int kCountFrom = 600;
constexpr int kCountTo = 659;

bool counted(int level) { return level == 6 || level == 26; }

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

std::string rangeName(int level) {
    return "level " + std::to_string(level) + " frames " + std::to_string(kCountFrom) + "-" + std::to_string(kCountTo);
}

// Under callgrind: plays to the counted range, counts it, and stops.
void countRange(int level, const std::string& profile) {
    WindowedReplay game(level, profile);
    if (!game.error().empty()) return;
    int played = 0;
    while (!game.play() && played < kMostFrames) {
        game.frame();
        ++played;
    }
    for (int frame = 1; frame <= kCountTo && !game.levelEnded(); ++frame) {
        if (frame == kCountFrom) countFrom();
        game.frame();
        if (frame == kCountTo) countTo(rangeName(level));
    }
}

void WindowedLevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    TempFolder folder;
    if (underCallgrind()) {
        for (auto _ : state) countRange(level, folder.file("settings.db"));
        return;
    }
    std::vector<double> wall, cpu;
    bool completed = false;
    for (auto _ : state) {
        WindowedReplay game(level, folder.file("settings.db"));
        if (!game.error().empty()) {
            state.SkipWithError(game.error().c_str());
            return;
        }
        // The frames before the level's scene runs (the launch, the scene change) are not the level's.
        int played = 0;
        while (!game.play() && played < kMostFrames) {
            game.frame();
            ++played;
        }
        wall.clear();
        cpu.clear();
        while (!completed && played < kMostFrames) {
            const auto start = Clock::now();
            const double cpuStart = threadCpuSeconds();
            game.frame();
            cpu.push_back((threadCpuSeconds() - cpuStart) * 1e3);
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            completed = game.levelEnded();
            ++played;
        }
        double sum = 0;
        for (double ms : wall) sum += ms;
        state.SetIterationTime(wall.empty() ? 0 : sum / static_cast<double>(wall.size()) / 1e3);
    }
    if (!completed) {
        state.SkipWithError("the replay did not complete its level in the window");
        return;
    }
    double cpuSum = 0;
    for (double ms : cpu) cpuSum += ms;
    state.counters["frames"] = static_cast<double>(wall.size());
    state.counters["p99_ms"] = percentile(wall, 0.99);
    state.counters["worst_ms"] = *std::max_element(wall.begin(), wall.end());
    state.counters["over_budget"] =
        static_cast<double>(std::count_if(wall.begin(), wall.end(), [](double ms) { return ms > 1000.0 / 60.0; }));
    state.counters["cpu_mean_ms"] = cpuSum / static_cast<double>(cpu.size());
    state.counters["cpu_p99_ms"] = percentile(cpu, 0.99);
    if (counted(level)) {
        const std::string filter = "^WindowedLevelFrame/" + std::to_string(level) + "/";
        const double frames = kCountTo - kCountFrom + 1;
        const double mainThread = countThisProgram(filter).of(rangeName(level)) / frames;
        const double rasterisedHere = countThisProgram(filter, {"LP_NUM_THREADS=0"}).of(rangeName(level)) / frames;
        state.counters["instructions_per_frame"] = mainThread;
        if (rasterisedHere > mainThread)
            state.counters["rasteriser_instructions_per_frame"] = rasterisedHere - mainThread;
        state.counters["counted_from"] = kCountFrom;
        state.counters["counted_to"] = kCountTo;
    }
}

BENCHMARK(WindowedLevelFrame)
    ->DenseRange(1, kLevels)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
