/*
 * Brings the whole game up in a window, feeds it a recorded replay and steps it one frame at a
 * time. The constructor does the setup in a fixed order and gives up at the first failure, leaving
 * the reason in error_. After that, frame() drives logic, drawing and presenting, while play() and
 * levelEnded() look into the running scene. Much of the state belongs to process-wide singletons,
 * which the destructor shuts down.
 */
#include "WindowedReplay.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "DrawFinish.h"
#include "GoldenProfile.h"
#include "engine/app/AppShell.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/app/InputSource.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameShell.h"
#include "game/menus/LevelScene.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"
#include "runner/ReplayFile.h"
#include "runner/ReplayPlayer.h"

std::string goldenReplayOf(int level) {
    return std::string(SKARNOX_GOLDEN_DIR) + "/level" + std::to_string(level) + ".replay";
}

WindowedReplay::WindowedReplay(int level, const std::string& profile, bool software, int scale) {
    if (!std::getenv("DISPLAY")) {
        error_ = "no X display (make bench runs this program on a virtual one)";
        return;
    }
    // A window on the X display; no sound device on a bench machine (the mixer thread still runs).
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Log::setEchoToStderr(false);
    eng::PlatformLog::setSink([](const std::string&, const std::string&) {});
    ReplayFile replay;
    if (!readReplayFile(goldenReplayOf(level), replay, error_)) return;
    if (!eng::Files::openContent(SKARNOX_CONTENT_DIR, error_)) return;
    // The profile has to be on disk before the store opens it below.
    prepareGoldenProfile(profile, level);
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setAppName("Skarnox");
    store.setFile(profile);
    if (store.open() == eng::SettingsStore::Opening::InUse) {
        error_ = "the profile is in use";
        return;
    }
    // Seeded ahead of the launch and the scenes, so whatever they draw from this generator follows
    // the replay's seed; a replay without one uses 0.
    eng::Random::seed(replay.seed.value_or(0));
    const int width = replay.screenWidth.value_or(800), height = replay.screenHeight.value_or(480);
    // Only the window grows with scale: 800x480 at scale 2 opens 1600x960, while the ReplayPlayer
    // below still gets 800x480.
    eng::GLView::setDefaultFrameSize(width * scale, height * scale);
    eng::GLView::setDefaultWindowShown(true);
    eng::GLView::setSoftwareRenderer(software);
    app_ = std::make_unique<GameApp>();
    const bool launched = eng::Application::instance()->launch() && eng::Director::instance().view();
    // Put back before the result is checked, so a failed launch does not leave the setting on for
    // a later window.
    eng::GLView::setSoftwareRenderer(false);
    if (!launched) {
        error_ = "the game's window did not open";
        return;
    }
    // Headless pacing: this loop draws each frame itself, as below.
    eng::Director::instance().setDrawEveryFrame(false);
    shell_ = std::make_unique<eng::AppShell>(eng::AppShell::Pacing::AsFastAsPossible);
    shell_->addInput(GameShell::deviceInput(false));
    shell_->addInput(std::make_unique<ReplayPlayer>(std::move(replay.events), width, height));
    // As the runner enters a level: the effects decoded first, the stack a player builds.
    for (size_t i = 0; i < SoundGame::kEffectCount; ++i) SoundGame::preloadEffect(i);
    eng::Director::instance().replaceStack({LevelScene::createScene(), PlayScene::createScene(level)});
}

// Runs after a failed setup too, since the constructor returns normally then, so shell_ and app_
// may be null here. The shell and its inputs go first, the app only after the director, audio and
// store are done with, and SDL last.
WindowedReplay::~WindowedReplay() {
    shell_.reset();
    eng::Director::instance().reset();
    eng::AudioPlayer::instance().end();
    static_cast<void>(eng::SettingsStore::instance().close());
    app_.reset();
    SDL_Quit();
}

// Needs an empty error(): shell_ is made near the end of the constructor and is null after an
// early return.
void WindowedReplay::frame() {
    eng::Director& director = eng::Director::instance();
    shell_->frameNow(0);
    director.drawFrame();
    // Read back before present(), because SDL treats the back buffer's contents as invalid once it
    // has been presented.
    waitForDrawing(director.view()->renderer().sdlRenderer());
    director.view()->present();
}

PlayScene* WindowedReplay::play() const {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return nullptr;
    // Looks at direct children only; the first PlayScene found decides, and it counts as absent
    // until its _tileMap is set.
    for (eng::Node* child : scene->children())
        if (auto* play = dynamic_cast<PlayScene*>(child)) return play->_tileMap ? play : nullptr;
    return nullptr;
}

// Also false while play() gives null, so false alone does not mean a level is running.
bool WindowedReplay::levelEnded() const {
    PlayScene* p = play();
    return p && p->isLevelEnded();
}
