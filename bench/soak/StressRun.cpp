// skarnox_stress: the event-order stress run. The whole game headless, from the splash through the
// menus, the shop, the level selection and level after level, under input in awkward orders (see
// StressMonkey), with the invariants of StressWatch checked after every frame. The profile starts
// with every level open and gold to spend. Bounded by its seed and its number of frames; the same
// seed gives the same run. It prints what it covered and fails (exit code 1) on the first broken
// invariant, with its frame, or when a screen, a kind of level or a dialog never came round; a
// crash or a sanitizer report fails it by itself.
//
//   skarnox_stress [--frames N] [--seed N]      (default 108000 frames, 30 minutes of game time; seed 1)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "StressMonkey.h"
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
#include "engine/platform/PlatformLog.h"
#include "engine/store/SettingsStore.h"
#include "game/app/GameApp.h"
#include "game/data/Definition.h"

namespace {

constexpr int kLevels = 26;
constexpr int kStartingGold = 60000;

bool parse(int argc, char** argv, long& frames, uint32_t& seed) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg != "--frames" && arg != "--seed") || i + 1 >= argc) return false;
        char* end = nullptr;
        const long value = std::strtol(argv[++i], &end, 10);
        if (!end || *end || value <= 0 || value > 100000000) return false;
        if (arg == "--frames") {
            frames = value;
        } else {
            seed = static_cast<uint32_t>(value);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 108000;
    uint32_t seed = 1;
    if (!parse(argc, argv, frames, seed)) {
        std::fprintf(stderr, "usage: skarnox_stress [--frames N] [--seed N]\n");
        return 2;
    }
    char name[] = "/tmp/skarnox-stress-XXXXXX";
    const std::string folder = ::mkdtemp(name) ? name : "";
    if (folder.empty()) {
        std::fprintf(stderr, "skarnox_stress: cannot make a temporary folder\n");
        return 2;
    }
    eng::startHeadless(
        {.contentRoot = SKARNOX_CONTENT_DIR, .settingsFile = folder + "/settings.db", .seed = seed, .quiet = true});
    Definition::setCurrLevel(kLevels);
    Definition::setMoney(kStartingGold);

    eng::Director& director = eng::Director::instance();
    GameApp app;
    eng::Application* application = eng::Application::instance();
    // The game's frames are the app shell's headless steps, as in every other run of the game.
    eng::AppShell shell(eng::AppShell::Pacing::AsFastAsPossible);
    if (!shell.launch()) {
        std::fprintf(stderr, "skarnox_stress: the game did not launch\n");
        return 1;
    }

    StressMonkey monkey(seed);
    StressWatch watch;
    int launches = 1;
    std::string broken;
    long frame = 1;
    for (; frame <= frames && broken.empty(); ++frame) {
        if (director.hasEnded()) {
            // The main menu's exit ends the game; the player starts it again.
            application->launch();
            monkey.forgetFingers();
            ++launches;
        }
        monkey.beforeFrame();
        shell.frameNow(0);
        broken = watch.afterFrame();
    }

    std::printf("seed %u, %ld frames, %d launches, %llu input events, %llu level ends forced\n%s", seed, frame - 1,
                launches, static_cast<unsigned long long>(monkey.events()),
                static_cast<unsigned long long>(monkey.levelEndsForced()), watch.coverage().c_str());
    int status = 0;
    if (!broken.empty()) {
        std::printf("BROKEN at frame %ld: %s\n", frame - 1, broken.c_str());
        status = 1;
    } else if (const std::string missing = watch.missingCoverage(); !missing.empty()) {
        std::printf("NOT COVERED: %s\n", missing.c_str());
        status = 1;
    } else {
        std::printf("every invariant held after every frame\n");
    }
    std::fflush(stdout);

    director.reset();
    eng::AudioPlayer::instance().end();
    eng::SettingsStore::instance().close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
