/*
 * Keeps the current application in a function-local static and turns launch and background notices
 * into hook calls, with a flag that lets each move through once.
 */
#include "engine/app/Application.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

Application*& current() {
    static Application* app = nullptr;
    return app;
}

}  // namespace

Application::Application() {
    if (current()) ENG_LOG("a second application replaces the first");
    current() = this;
}

Application::~Application() {
    // An application that was replaced must not clear the pointer to its successor.
    if (current() == this) current() = nullptr;
}

Application* Application::instance() { return current(); }

bool Application::launch() {
    onGLContextAttributes();
    return onLaunchFinished();
}

void Application::enterBackground() {
    if (inBackground_) return;
    // Set before the hook, so a repeat arriving during it is ignored.
    inBackground_ = true;
    AudioPlayer::instance().pause();
    onEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    onEnterForeground();
    AudioPlayer::instance().resume();
}

}  // namespace eng
