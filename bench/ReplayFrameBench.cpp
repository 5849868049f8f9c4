// Frame cost of real play: every level's golden replay (the bot's recorded run) played by the real
// runner loop, headless, on the profile it was recorded on (support/GoldenProfile.h), as
// `skarnox --headless --replay ... --level N` plays it. Each frame of the level is timed on its
// own, from the first frame the play scene runs to the frame that completes the level, that frame
// included: one engine tick without drawing (input, timers, actions, physics step and contacts,
// the level's end with its profile writes, the release pool). A run reports the mean, the 99th
// percentile and the worst of those frames in the game thread's own CPU time (the machine is
// shared: a frame's wall time can include waiting for a CPU), and the frame that completes the
// level also in wall time (it writes the profile).
//
// The profile is written by another process before each run, as a player's profile was left by
// their last session: the level's end is then the run's first commit to it, with what a first
// commit costs (the log file made anew, its syncs), as it is in a real session.
//
// Instructions: after the timed runs, the heaviest levels are played once more under callgrind,
// counting the main thread over frames 600 to 1599 of the level (logic and physics) and over the
// frame that completes it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/PlatformLog.h"
#include "engine/store/SettingsStore.h"
#include "game/play/PlayScene.h"
#include "runner/Runner.h"
#include "runner/RunnerOptions.h"
#include "support/Callgrind.h"
#include "support/GoldenProfile.h"
#include "support/ProcessRun.h"

namespace {

constexpr int kLevels = 26;
// Frames played past the replay's last event, so the level's end is reached whatever the last event.
constexpr uint64_t kFramesAfterLastEvent = 120;
// The level's frames counted under callgrind, and the levels counted.
constexpr size_t kCountFrom = 600;
constexpr size_t kCountTo = 1599;
// The argument that makes this program write a level's golden profile and exit (see main).
const char* const kWriteProfile = "--write-golden-profile";

bool counted(int level) { return level == 9 || level == 25 || level == 26; }

// The profile written and closed by a process of its own, as the last session left it.
bool writeProfileApart(const std::string& path, int level) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return runProgram({self, kWriteProfile, path, std::to_string(level)}).ok;
}

std::string playRange(int level) {
    return "level " + std::to_string(level) + " frames " + std::to_string(kCountFrom) + "-" + std::to_string(kCountTo);
}

std::string completingRange(int level) { return "level " + std::to_string(level) + " completing frame"; }

std::string goldenReplay(int level) {
    return std::string(SKARNOX_GOLDEN_DIR) + "/level" + std::to_string(level) + ".replay";
}

// The frame of the replay's last event (its lines start with the frame number).
uint64_t lastEventFrame(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    uint64_t last = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] < '0' || line[0] > '9') continue;
        last = std::max<uint64_t>(last, std::strtoull(line.c_str(), nullptr, 10));
    }
    return last;
}

PlayScene* runningPlay() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->children())
        if (auto* play = dynamic_cast<PlayScene*>(child)) return play;
    return nullptr;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void GoldenReplayFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string replay = goldenReplay(level);
    const uint64_t last = lastEventFrame(replay);
    if (last == 0) {
        state.SkipWithError("no golden replay");
        return;
    }
    char name[] = "/tmp/skarnox-bench-XXXXXX";
    const std::string folder = ::mkdtemp(name) ? name : "/tmp";
    eng::Log::setEchoToStderr(false);
    eng::PlatformLog::setSink([](const std::string&, const std::string&) {});

    std::vector<double> frames, wallFrames;
    double completing = 0, completingWall = 0, wallSum = 0;
    bool completed = false;
    for (auto _ : state) {
        std::filesystem::remove(folder + "/settings.db");
        if (!writeProfileApart(folder + "/settings.db", level)) {
            state.SkipWithError("cannot write the profile");
            break;
        }
        RunnerOptions options;
        std::string error;
        const std::vector<std::string> args = {"--headless",
                                               "--replay",
                                               replay,
                                               "--level",
                                               std::to_string(level),
                                               "--profile",
                                               folder + "/settings.db",
                                               "--content",
                                               SKARNOX_CONTENT_DIR,
                                               "--frames",
                                               std::to_string(last + kFramesAfterLastEvent)};
        if (!RunnerOptions::parse(args, options, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        frames.clear();
        wallFrames.clear();
        completed = false;
        wallSum = 0;
        Runner runner(std::move(options));
        // Under callgrind: the frame that completes the level is known from the timed runs.
        const char* completingAt = std::getenv("SKARNOX_BENCH_COMPLETING_FRAME");
        const size_t completingFrame = completingAt ? std::strtoull(completingAt, nullptr, 10) : 0;
        runner.setFrameObserver([&](uint64_t, double wall, double cpu) {
            PlayScene* play = runningPlay();
            if (completed || !play || !play->_tileMap) return;
            frames.push_back(cpu * 1e3);
            if (underCallgrind()) {
                // The observer runs after each frame: a range starts after the frame before it.
                const size_t done = frames.size();
                if (done == kCountFrom - 1 || done + 1 == completingFrame) countFrom();
                if (done == kCountTo) countTo(playRange(level));
                if (done == completingFrame) countTo(completingRange(level));
            }
            wallFrames.push_back(wall * 1e3);
            wallSum += wall * 1e3;
            if (play->isLevelEnded()) {
                completed = true;
                completing = cpu * 1e3;
                completingWall = wall * 1e3;
            }
        });
        if (runner.run() != 0) {
            state.SkipWithError("the replay did not run");
            break;
        }
        double sum = 0;
        for (double ms : frames) sum += ms;
        const double mean = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
        state.SetIterationTime(mean / 1e3);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!completed) {
        state.SkipWithError("the replay did not complete its level");
        return;
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["worst_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["completing_ms"] = completing;
    state.counters["completing_wall_ms"] = completingWall;
    state.counters["mean_wall_ms"] = frames.empty() ? 0 : wallSum / static_cast<double>(frames.size());
    if (counted(level) && !underCallgrind()) {
        const std::string at = "SKARNOX_BENCH_COMPLETING_FRAME=" + std::to_string(frames.size());
        const InstructionCounts& counts = countThisProgram("^GoldenReplayFrame/" + std::to_string(level) + "/", {at});
        if (frames.size() > kCountTo) {
            state.counters["instructions_per_frame"] = counts.of(playRange(level)) / (kCountTo - kCountFrom + 1);
            state.counters["counted_from"] = kCountFrom;
            state.counters["counted_to"] = kCountTo;
        }
        state.counters["completing_instructions"] = counts.of(completingRange(level));
    }
    // The worst of the frames before the completing one.
    state.counters["worst_playing_ms"] = frames.size() > 1 ? *std::max_element(frames.begin(), frames.end() - 1) : 0;
    state.counters["worst_playing_wall_ms"] =
        wallFrames.size() > 1 ? *std::max_element(wallFrames.begin(), wallFrames.end() - 1) : 0;
}

double maxOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

BENCHMARK(GoldenReplayFrame)
    ->DenseRange(1, kLevels)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", maxOf);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == kWriteProfile) {
        // A fresh profile is a file with its table and nothing in it, as the first session left it.
        const int level = std::atoi(argv[3]);
        {
            eng::SettingsStore store;
            store.setFile(argv[2]);
            if (store.open() != eng::SettingsStore::Opening::Opened || !store.close()) return 1;
        }
        prepareGoldenProfile(argv[2], level);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
