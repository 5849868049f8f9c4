#include "engine/app/WindowInput.h"

#include <SDL2/SDL.h>

#include <utility>

#include "engine/app/AppEvents.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/app/GamepadSticks.h"
#include "engine/app/KeyboardSticks.h"
#include "engine/app/MouseFinger.h"
#include "engine/app/TouchFingers.h"

namespace eng {

WindowInput::WindowInput(bool playerDevices, StickLocator locateSticks) : locateSticks_(std::move(locateSticks)) {
    if (!playerDevices) return;
    adapters_.push_back(std::make_unique<MouseFinger>());
    adapters_.push_back(std::make_unique<TouchFingers>());
    adapters_.push_back(std::make_unique<KeyboardSticks>());
    adapters_.push_back(std::make_unique<GamepadSticks>());
}

WindowInput::~WindowInput() = default;

void WindowInput::pollFrame(uint64_t, Director& director, std::vector<InputEvent>& events) {
    GLView* view = director.view();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleWindow(event, director);
        if (!view) continue;
        // After the window's own part, so a resize maps this frame's touches already.
        const ScreenMapping screen = mapping(director, *view);
        for (auto& adapter : adapters_) adapter->handle(event, screen, events);
    }
    if (!view) return;
    const ScreenMapping screen = mapping(director, *view);
    for (auto& adapter : adapters_) adapter->endFrame(screen, events);
}

ScreenMapping WindowInput::mapping(const Director& director, const GLView& view) const {
    ScreenMapping screen = ScreenMapping::fromView(view);
    if (locateSticks_) locateSticks_(director, screen);
    return screen;
}

void WindowInput::handleWindow(const SDL_Event& e, Director& director) {
    if (AppEvents::handle(e)) return;
    GLView* view = director.view();
    Application* app = Application::instance();
    switch (e.type) {
        case SDL_QUIT: director.end(); break;
        case SDL_KEYUP:
            if ((e.key.keysym.sym == SDLK_F11 || e.key.keysym.scancode == SDL_SCANCODE_F11) && view) {
                bool full = (SDL_GetWindowFlags(view->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                view->setFullscreen(!full);
            }
            break;
        case SDL_WINDOWEVENT:
            // The design height stays; the visible width follows the window's new shape. The event
            // gives the window's points; what is drawn is the renderer's pixels.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && view) view->takeRealSize();
            // A minimised window is a phone app in the background: no frames, no sound. Restoring
            // it (or maximising it straight from the task bar) brings the game back.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && app) app->enterBackground();
            if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) && app)
                app->enterForeground();
            break;
        default: break;
    }
}

}  // namespace eng
