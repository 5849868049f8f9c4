// skarnox_soak: the whole game headless for a long stretch of game time under random input (see
// SoakMonkey), from the splash screen through the menus, the shop and level after level. Every game
// minute it samples the nodes in the running scene, the engine objects alive and the resident
// memory; it fails (exit code 1) when, after the first minutes, any of them climbs past a bound
// set from what those first minutes saw, and a crash fails the run by itself. After every frame it
// checks the event-order stress run's invariants (StressWatch), failing on the first broken one,
// and at the end it prints the screens, levels and dialogs it covered, failing when a screen, a
// kind of level or a dialog never came round (a run of 6 minutes or more covers them all).
//
//   skarnox_soak [--minutes N] [--seed N]      (default 30 minutes, seed 1)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SoakMonkey.h"
#include "StressWatch.h"
#include "engine/app/AppShell.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/app/HeadlessStart.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/PlatformLog.h"
#include "engine/store/SettingsStore.h"
#include "game/app/GameApp.h"
#include "support/BenchGame.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
// Counts may reach twice what the first minutes saw, plus some slack for a busy moment; memory
// may grow by this much beyond its early peak (allocator and driver caches settle slowly).
constexpr double kCountFactor = 2.0;
constexpr double kCountSlack = 500;
constexpr double kMemorySlackMiB = 64;

struct Sample {
    int minute;
    size_t nodes;
    uint64_t live;
    double rssMiB;
};

size_t nodesIn(const eng::Node* node) {
    size_t n = 1;
    for (const eng::Node* child : node->children()) n += nodesIn(child);
    return n;
}

bool parse(int argc, char** argv, int& minutes, uint32_t& seed) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg != "--minutes" && arg != "--seed") || i + 1 >= argc) return false;
        char* end = nullptr;
        const long value = std::strtol(argv[++i], &end, 10);
        if (!end || *end || value <= 0 || value > 100000) return false;
        if (arg == "--minutes") {
            minutes = static_cast<int>(value);
        } else {
            seed = static_cast<uint32_t>(value);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int minutes = 30;
    uint32_t seed = 1;
    if (!parse(argc, argv, minutes, seed)) {
        std::fprintf(stderr, "usage: skarnox_soak [--minutes N] [--seed N]\n");
        return 2;
    }
    char name[] = "/tmp/skarnox-soak-XXXXXX";
    const std::string folder = ::mkdtemp(name) ? name : "";
    if (folder.empty()) {
        std::fprintf(stderr, "skarnox_soak: cannot make a temporary folder\n");
        return 2;
    }
    eng::startHeadless(
        {.contentRoot = SKARNOX_CONTENT_DIR, .settingsFile = folder + "/settings.db", .seed = seed, .quiet = true});

    eng::Director& director = eng::Director::instance();
    GameApp app;
    eng::Application* application = eng::Application::instance();
    // The game's frames are the app shell's headless steps, as in every other run of the game.
    eng::AppShell shell(eng::AppShell::Pacing::AsFastAsPossible);
    if (!shell.launch()) {
        std::fprintf(stderr, "skarnox_soak: the game did not launch\n");
        return 1;
    }

    SoakMonkey monkey(seed);
    StressWatch watch;
    std::string broken;
    std::vector<Sample> samples;
    int launches = 1;
    const int warmUp = minutes >= 6 ? 2 : 1;
    std::printf("minute  nodes  live objects  RSS MiB\n");
    for (int minute = 1; minute <= minutes && broken.empty(); ++minute) {
        for (int frame = 0; frame < kFramesPerMinute && broken.empty(); ++frame) {
            if (director.hasEnded()) {
                // The back key on the main menu quits; the player starts the game again.
                application->launch();
                ++launches;
            }
            monkey.beforeFrame();
            shell.frameNow(0);
            broken = watch.afterFrame();
        }
        const eng::Scene* scene = director.runningScene();
        samples.push_back({minute, scene ? nodesIn(scene) : 0, eng::Ref::liveCount(), currentRssMiB()});
        const Sample& s = samples.back();
        std::printf("%6d %6zu %13llu %8.1f\n", s.minute, s.nodes, static_cast<unsigned long long>(s.live), s.rssMiB);
        std::fflush(stdout);
    }

    size_t nodeBase = 0;
    uint64_t liveBase = 0;
    double rssBase = 0;
    for (int i = 0; i < warmUp && i < static_cast<int>(samples.size()); ++i) {
        nodeBase = std::max(nodeBase, samples[static_cast<size_t>(i)].nodes);
        liveBase = std::max(liveBase, samples[static_cast<size_t>(i)].live);
        rssBase = std::max(rssBase, samples[static_cast<size_t>(i)].rssMiB);
    }
    const double nodeBound = static_cast<double>(nodeBase) * kCountFactor + kCountSlack;
    const double liveBound = static_cast<double>(liveBase) * kCountFactor + kCountSlack;
    const double rssBound = rssBase + kMemorySlackMiB;
    bool flat = true;
    for (const Sample& s : samples) {
        if (s.minute <= warmUp) continue;
        if (static_cast<double>(s.nodes) > nodeBound || static_cast<double>(s.live) > liveBound ||
            s.rssMiB > rssBound) {
            std::printf("minute %d is past the bounds (nodes %.0f, live objects %.0f, RSS %.1f MiB)\n", s.minute,
                        nodeBound, liveBound, rssBound);
            flat = false;
        }
    }
    std::printf(
        "%d game minutes, %d launches, %llu levels chosen, %llu taps, %llu level ends forced, %llu frames: %s\n",
        minutes, launches, static_cast<unsigned long long>(monkey.levelsChosen()),
        static_cast<unsigned long long>(monkey.taps()), static_cast<unsigned long long>(monkey.levelEndsForced()),
        static_cast<unsigned long long>(director.frameCount()), flat ? "flat" : "GROWING");
    std::printf("%s", watch.coverage().c_str());
    const std::string missing = watch.missingCoverage();
    if (!broken.empty()) {
        std::printf("BROKEN at frame %llu: %s\n", static_cast<unsigned long long>(director.frameCount()),
                    broken.c_str());
    } else if (!missing.empty()) {
        std::printf("NOT COVERED: %s\n", missing.c_str());
    }
    const bool passed = flat && broken.empty() && missing.empty();

    director.reset();
    eng::AudioPlayer::instance().end();
    eng::SettingsStore::instance().close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return passed ? 0 : 1;
}
