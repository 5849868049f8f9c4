#include "engine/app/AppShell.h"

#include <SDL2/SDL.h>

#include <time.h>

#include <chrono>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"

namespace eng {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// In the background nothing is due until the app comes back: the loop looks again this often.
constexpr Uint32 kBackgroundPollMs = 10;

}  // namespace

void AppShell::applyPhoneConventions() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#ifdef __ANDROID__
    GLView::setDefaultFullscreen(true);
#endif
}

AppShell::AppShell(Pacing pacing)
    : pacing_(pacing), pacer_(Director::instance().frameInterval()), clock_(steadySeconds) {}

AppShell::~AppShell() = default;

void AppShell::addInput(std::unique_ptr<InputSource> source) {
    if (source) inputs_.push_back(std::move(source));
}

bool AppShell::launch() {
    Application* application = Application::instance();
    if (!application || !application->launch() || !Director::instance().view()) return false;
    // The shell draws once per shown frame itself; the director's own drawing stays off.
    Director::instance().setDrawEveryFrame(false);
    return true;
}

bool AppShell::isOver() const { return quit_ || Director::instance().hasEnded() || (stopCheck_ && stopCheck_()); }

void AppShell::pollOnly() {
    Director& director = Director::instance();
    for (auto& input : inputs_)
        if (input->pollsBetweenFrames()) input->pollFrame(director.frameCount() + 1, director, pending_);
}

bool AppShell::gameFrame() {
    Director& director = Director::instance();
    const uint64_t next = director.frameCount() + 1;
    std::vector<InputEvent> events;
    events.swap(pending_);
    for (auto& input : inputs_) input->pollFrame(next, director, events);
    if (isOver()) return false;
    if (!director.isAnimating()) {
        // Sent to the background by these very events: they wait for the frame after the return.
        pending_.swap(events);
        return true;
    }
    if (inputObserver_) inputObserver_(next, events);
    for (const InputEvent& event : events) director.queueInput(event);
    if (frameObserver_) {
        const double wallStart = steadySeconds();
        const double cpuStart = threadCpuSeconds();
        director.tick();
        const double cpu = threadCpuSeconds() - cpuStart;
        frameObserver_(director.frameCount(), steadySeconds() - wallStart, cpu);
    } else {
        director.tick();
    }
    if (director.hasEnded()) return false;
    if (afterFrame_ && !afterFrame_(director.frameCount())) quit_ = true;
    return !quit_;
}

bool AppShell::frameNow(double now) {
    framesRun_ = 0;
    if (isOver()) return false;
    Director& director = Director::instance();
    if (pacing_ == Pacing::AsFastAsPossible) {
        const uint64_t before = director.frameCount();
        const bool goesOn = gameFrame();
        framesRun_ = static_cast<int>(director.frameCount() - before);
        return goesOn;
    }
    pacer_.setInterval(director.frameInterval());
    if (!director.isAnimating()) {
        pollOnly();
        // Coming back owes nothing for the time away.
        pacer_.restart();
        return !isOver();
    }
    const int due = pacer_.framesDue(now);
    if (due == 0) {
        // Nothing due yet, but a window's events (a quit, a resize, the app leaving) go on.
        pollOnly();
        if (!director.isAnimating()) pacer_.restart();
        return !isOver();
    }
    const uint64_t before = director.frameCount();
    bool goesOn = true;
    for (int i = 0; i < due && goesOn; ++i) {
        goesOn = gameFrame();
        // Sent to the background by this frame's events: the rest is not owed.
        if (!director.isAnimating()) {
            pacer_.restart();
            break;
        }
    }
    framesRun_ = static_cast<int>(director.frameCount() - before);
    if (framesRun_ > 0 && !director.hasEnded() && director.view()) {
        director.drawFrame();
        director.view()->present();
    }
    return goesOn && !isOver();
}

void AppShell::runUntilQuit() {
    Director& director = Director::instance();
    while (frameNow(clock_())) {
        if (pacing_ == Pacing::AsFastAsPossible) continue;
        if (!director.isAnimating()) {
            SDL_Delay(kBackgroundPollMs);
        } else if (framesRun_ == 0) {
            SDL_Delay(static_cast<Uint32>(pacer_.secondsToNext() * 1000));
        }
    }
}

}  // namespace eng
