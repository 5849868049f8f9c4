/*
 * Sets up the engine, an offscreen view and the splash scene, then hands out a level that is past
 * its intro, ready to be measured. Frames advance only through tick(), which drives the app shell;
 * starting and restarting a level both use it. The two memory functions stand apart and read the
 * process's own figures.
 */
#include "BenchGame.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/AppShell.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/app/HeadlessStart.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/PlatformLog.h"
#include "engine/store/SettingsStore.h"
#include "game/app/SplashScreen.h"
#include "game/data/Definition.h"
#include "game/play/PlayScene.h"

namespace {

// The intro text takes 2 s; a few frames more and the level timers have run once.
constexpr int kIntroFrames = 125;

PlayScene* playLayerOf(eng::Scene* scene) {
    if (!scene) return nullptr;
    for (eng::Node* child : scene->children())
        if (auto* play = dynamic_cast<PlayScene*>(child)) return play;
    return nullptr;
}

}  // namespace

BenchGame::BenchGame(bool software) {
    char name[] = "/tmp/skarnox-bench-XXXXXX";
    folder_ = ::mkdtemp(name) ? name : "";
    // Quiet: the mixer's notes (every channel busy while bullets fly) would drown the output.
    eng::startHeadless(
        {.contentRoot = SKARNOX_CONTENT_DIR, .settingsFile = folder_ + "/settings.db", .seed = 1, .quiet = true});
    eng::Director::instance().reset();
    // The renderer is chosen before the view is created, and the setting is put back afterwards so
    // that it does not carry over to later views.
    eng::GLView::setSoftwareRenderer(software);
    eng::GLView* view = eng::GLView::create("bench", 800, 480, false);
    eng::GLView::setSoftwareRenderer(false);
    if (view) {
        view->setDesignResolution(800, 480, eng::ResolutionPolicy::FixedHeight);
        eng::Director::instance().setView(view);
    }
    // The splash screen loads the atlases and registers the named animations, as in the game.
    eng::Director::instance().runScene(SplashScreen::createScene());
    shell_ = std::make_unique<eng::AppShell>(eng::AppShell::Pacing::AsFastAsPossible);
}

BenchGame::~BenchGame() {
    shell_.reset();
    eng::Director::instance().reset();
    eng::SettingsStore::instance().close();
    std::error_code ignored;
    // Deletes only a folder with the constructor's own prefix. When mkdtemp failed, folder_ is
    // empty and nothing is removed.
    if (folder_.rfind("/tmp/skarnox-bench-", 0) == 0) std::filesystem::remove_all(folder_, ignored);
}

PlayScene* BenchGame::startLevel(int level) {
    eng::Director& director = eng::Director::instance();
    director.replaceScene(PlayScene::createScene(level));
    // The new scene runs from the next frame, so one frame has to pass before its play layer can
    // be found.
    tick();
    play_ = playLayerOf(director.runningScene());
    // A play layer without a tile map counts as a level that did not load, and play() then gives
    // null as well.
    if (play_ && !play_->_tileMap) play_ = nullptr;
    if (play_) skipIntro();
    return play_;
}

void BenchGame::restartLevel() {
    if (!play_) return;
    play_->reload();
    skipIntro();
}

void BenchGame::skipIntro() { tick(kIntroFrames); }

void BenchGame::tick(int frames) {
    for (int i = 0; i < frames; ++i) shell_->frameNow(0);
}

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // For example, 204800 KiB gives 200 MiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

double currentRssMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The second number is the resident size in pages: 25600 pages of 4096 bytes make 100 MiB.
        // If the file can't be opened or read, the result is 0.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
