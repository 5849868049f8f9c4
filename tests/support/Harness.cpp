#include "support/Harness.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/AppShell.h"
#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/app/HeadlessStart.h"
#include "engine/app/ProcessState.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "support/ContentPack.h"

namespace sktest {

namespace {

// One hidden GL window for the whole test process keeps SDL's GL library loaded between harnesses:
// reloading it per test is slow, and memory the driver keeps would show as leaks once it is unloaded.
void keepGLLoaded() {
    // Stays null after a failure, so the next harness tries again.
    static SDL_Window* keeper = nullptr;
    if (keeper) return;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    keeper = SDL_CreateWindow("keeper", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

}  // namespace

Harness::Harness(int screenWidth, int screenHeight) {
    eng::startHeadless({.width = screenWidth, .height = screenHeight});
    keepGLLoaded();
    sink_ = eng::Log::addSink([this](const std::string& line) { lines_.push_back(line); });
    eng::Director::instance().reset();
    eng::Files::setContentRoot(contentPack());
    eng::GLView* view = eng::GLView::create("test", screenWidth, screenHeight, false);
    if (view) {
        view->setDesignResolution(800, 480, eng::ResolutionPolicy::FixedHeight);
        eng::Director::instance().setView(view);
    }
    shell_ = std::make_unique<eng::AppShell>(eng::AppShell::Pacing::AsFastAsPossible);
}

Harness::~Harness() {
    shell_.reset();
    // The next test starts from a fresh process's state, the game's statics included when the
    // game registered its reset.
    eng::ProcessState::resetForNewRun();
    eng::Log::removeSink(sink_);
}

bool Harness::launch(eng::Application& app) { return app.launch(); }

void Harness::runScene(eng::Scene* scene) { director().runScene(scene); }

eng::Scene* Harness::runningScene() const { return eng::Director::instance().runningScene(); }

void Harness::step(int frames) {
    // The app's own loop, headless: one game frame a call, input queued here delivered in it.
    for (int i = 0; i < frames; ++i) shell_->frameNow(0);
}

void Harness::stepSeconds(double seconds) {
    step(static_cast<int>(std::lround(seconds * eng::GameTime::kFramesPerSecond)));
}

uint64_t Harness::frame() const { return eng::Director::instance().frameCount(); }

namespace {

void queueTouch(eng::InputEvent::Type type, int id, float x, float y) {
    eng::InputEvent e;
    e.type = type;
    e.touchId = id;
    e.viewLocation = {x, y};
    eng::Director::instance().queueInput(e);
}

}  // namespace

void Harness::touchDown(int id, float x, float y) { queueTouch(eng::InputEvent::Type::TouchDown, id, x, y); }
void Harness::touchMove(int id, float x, float y) { queueTouch(eng::InputEvent::Type::TouchMove, id, x, y); }
void Harness::touchUp(int id, float x, float y) { queueTouch(eng::InputEvent::Type::TouchUp, id, x, y); }
void Harness::touchCancel(int id, float x, float y) { queueTouch(eng::InputEvent::Type::TouchCancel, id, x, y); }

void Harness::tap(int id, float x, float y) {
    touchDown(id, x, y);
    // Without this step both events would wait in the queue for the same frame.
    step();
    touchUp(id, x, y);
    step();
}

// Queues a release with no press before it and steps no frame, so the caller must step.
void Harness::backKey() {
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::KeyRelease;
    e.key = eng::KeyCode::Back;
    eng::Director::instance().queueInput(e);
}

// Matches the whole line, not a part of it.
bool Harness::logContains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

size_t Harness::logCount(const std::string& line) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

PngImage Harness::screenshot() {
    eng::Director& d = eng::Director::instance();
    if (!d.view()) return {};
    d.drawFrame();
    // Each screenshot overwrites the last one's file, but pictures already returned keep their own
    // pixels.
    const std::string path = temp_.file("screenshot.png");
    if (!d.view()->renderer().saveFrame(path)) return {};
    return PngImage(path);
}

}  // namespace sktest
