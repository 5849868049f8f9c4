// Headless play of the busiest level by the runner as a new process, measured from outside: game
// seconds simulated per wall-clock second, with the bot playing (`--autoplay`, as the golden replay
// was recorded: seed 26, on the profile it was recorded on) and with the game alone (the golden
// replay fed in, no bot). Each rate is taken from two runs of different length, so the process's
// start and exit cancel out. Also the peak memory of the whole level played headless, without a
// screenshot (nothing drawn) and with one (the frame drawn with OpenGL), the difference being what
// drawing loads (the GL driver's share).
//
// Instructions: the two runs again under callgrind, the main thread counted from the process's start
// to its exit (the bot plays on the main thread); their difference over the game seconds between
// them is what a game second costs, whatever the machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/GameTime.h"
#include "support/Callgrind.h"
#include "support/GoldenProfile.h"
#include "support/ProcessRun.h"

namespace {

constexpr int kBusiestLevel = 26;
// Both runs end before the level does (the golden run takes more than 11,000 frames).
constexpr int kShortRun = 600;
constexpr int kLongRun = 6600;
// --autoplay ends with 3 when --frames runs out before the level ends.
constexpr int kTimedOut = 3;

const std::string kReplay = std::string(SKARNOX_GOLDEN_DIR) + "/level26.replay";

std::vector<std::string> playArgs(const TempFolder& folder, bool bot, int frames) {
    std::vector<std::string> args = {
        "--headless", "--level",          std::to_string(kBusiestLevel), "--profile", folder.file("settings.db"),
        "--content",  SKARNOX_CONTENT_DIR};
    if (bot) {
        args.insert(args.end(), {"--autoplay", "--seed", std::to_string(kBusiestLevel)});
    } else {
        args.insert(args.end(), {"--replay", kReplay});
    }
    if (frames) args.insert(args.end(), {"--frames", std::to_string(frames)});
    return args;
}

// The same count is the same in every repetition: it is taken once a process for each way of playing.
double instructionsPerGameSecond(const TempFolder& folder, bool bot) {
    static double counted[2] = {-1, -1};
    double& perGameSecond = counted[bot ? 1 : 0];
    if (perGameSecond >= 0) return perGameSecond;
    perGameSecond = 0;
    const std::vector<int> ok = bot ? std::vector<int>{kTimedOut} : std::vector<int>{0};
    double run[2] = {0, 0};
    const int lengths[2] = {kShortRun, kLongRun};
    for (int i = 0; i < 2; ++i) {
        std::filesystem::remove(folder.file("settings.db"));
        prepareGoldenProfile(folder.file("settings.db"), kBusiestLevel);
        std::vector<std::string> argv = {SKARNOX_RUNNER};
        const std::vector<std::string> args = playArgs(folder, bot, lengths[i]);
        argv.insert(argv.end(), args.begin(), args.end());
        const InstructionCounts counts = countInstructions(argv, true, {}, {}, ok);
        if (!counts.ok) return perGameSecond;
        run[i] = counts.of("run");
    }
    const double between = static_cast<double>(kLongRun - kShortRun) / eng::GameTime::kFramesPerSecond;
    perGameSecond = (run[1] - run[0]) / between;
    return perGameSecond;
}

void rate(benchmark::State& state, bool bot) {
    TempFolder folder;
    const std::vector<int> ok = bot ? std::vector<int>{kTimedOut} : std::vector<int>{0};
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        ProcessRun runs[2];
        const int lengths[2] = {kShortRun, kLongRun};
        for (int i = 0; i < 2; ++i) {
            std::filesystem::remove(folder.file("settings.db"));
            prepareGoldenProfile(folder.file("settings.db"), kBusiestLevel);
            runs[i] = runRunner(playArgs(folder, bot, lengths[i]), ok);
            if (!runs[i].ok) {
                state.SkipWithError("the runner failed");
                return;
            }
        }
        const double wall = runs[1].seconds - runs[0].seconds;
        state.SetIterationTime(wall);
        wallSeconds += wall;
        cpuSeconds += runs[1].cpuSeconds - runs[0].cpuSeconds;
        gameSeconds += static_cast<double>(kLongRun - kShortRun) / eng::GameTime::kFramesPerSecond;
    }
    state.counters["game_seconds_per_wall_second"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    // The same per second of the process's own CPU time: what it would do with a CPU to itself.
    state.counters["game_seconds_per_cpu_second"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    const double perGameSecond = instructionsPerGameSecond(folder, bot);
    if (perGameSecond > 0) state.counters["instructions_per_game_second"] = perGameSecond;
}

void AutoplayBusiestLevel(benchmark::State& state) { rate(state, true); }
void ReplayBusiestLevel(benchmark::State& state) { rate(state, false); }

// The whole golden run of the level, to its end.
void peak(benchmark::State& state, bool drawn) {
    TempFolder folder;
    double peakMiB = 0;
    for (auto _ : state) {
        std::filesystem::remove(folder.file("settings.db"));
        prepareGoldenProfile(folder.file("settings.db"), kBusiestLevel);
        std::vector<std::string> args = playArgs(folder, false, 0);
        if (drawn) args.insert(args.end(), {"--screenshot", "6000:" + folder.file("shot.png")});
        ProcessRun run = runRunner(args);
        if (!run.ok) {
            state.SkipWithError("the runner failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peakMiB = std::max(peakMiB, run.peakRssMiB);
    }
    state.counters["peak_rss_mib"] = peakMiB;
}

void BusiestLevelPeakMemory(benchmark::State& state) { peak(state, false); }
void BusiestLevelPeakMemoryDrawn(benchmark::State& state) { peak(state, true); }

BENCHMARK(AutoplayBusiestLevel)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReplayBusiestLevel)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestLevelPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestLevelPeakMemoryDrawn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
