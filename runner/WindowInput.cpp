#include "runner/WindowInput.h"

#include <SDL2/SDL.h>

#include "engine/app/AppEvents.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "runner/GamepadSticks.h"
#include "runner/KeyboardSticks.h"
#include "runner/MouseFinger.h"
#include "runner/PlaySticks.h"
#include "runner/TouchFingers.h"

WindowInput::WindowInput(bool playerDevices) {
    if (!playerDevices) return;
    adapters_.push_back(std::make_unique<MouseFinger>());
    adapters_.push_back(std::make_unique<TouchFingers>());
    adapters_.push_back(std::make_unique<KeyboardSticks>());
    adapters_.push_back(std::make_unique<GamepadSticks>());
}

WindowInput::~WindowInput() = default;

void WindowInput::pollFrame(uint64_t, eng::Director& director, std::vector<eng::InputEvent>& events) {
    eng::GLView* view = director.view();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleWindow(event, director);
        if (!view) continue;
        // After the window's own part, so a resize maps this frame's touches already.
        ScreenMapping screen = ScreenMapping::fromView(*view);
        PlaySticks::locate(director, screen);
        for (auto& adapter : adapters_) adapter->handle(event, screen, events);
    }
    if (!view) return;
    ScreenMapping screen = ScreenMapping::fromView(*view);
    PlaySticks::locate(director, screen);
    for (auto& adapter : adapters_) adapter->endFrame(screen, events);
}

void WindowInput::handleWindow(const SDL_Event& e, eng::Director& director) {
    if (eng::AppEvents::handle(e)) return;
    eng::GLView* view = director.view();
    eng::Application* app = eng::Application::instance();
    switch (e.type) {
    case SDL_QUIT:
        director.end();
        break;
    case SDL_KEYUP:
        if ((e.key.keysym.sym == SDLK_F11 || e.key.keysym.scancode == SDL_SCANCODE_F11) && view) {
            bool full = (SDL_GetWindowFlags(view->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            view->setFullscreen(!full);
        }
        break;
    case SDL_WINDOWEVENT:
        // The design height stays; the visible width follows the window's new shape.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && view) view->setFrameSize(e.window.data1, e.window.data2);
        // A minimised window is a phone app in the background: no frames, no sound. Restoring
        // it (or maximising it straight from the task bar) brings the game back.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && app) app->enterBackground();
        if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) && app)
            app->enterForeground();
        break;
    default:
        break;
    }
}
