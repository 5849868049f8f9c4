#include "engine/app/Application.h"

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
    if (current() == this) current() = nullptr;
}

Application* Application::instance() { return current(); }

bool Application::launch() {
    onGLContextAttributes();
    return onLaunchFinished();
}

void Application::enterBackground() { onEnterBackground(); }
void Application::enterForeground() { onEnterForeground(); }

}  // namespace eng
