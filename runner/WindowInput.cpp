#include "runner/WindowInput.h"

#include <SDL2/SDL.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/input/InputEvent.h"

namespace {

void queueTouch(eng::Director& director, eng::InputEvent::Type type, int x, int y) {
    eng::InputEvent event;
    event.type = type;
    event.touchId = 0;
    event.viewLocation = {static_cast<float>(x), static_cast<float>(y)};
    director.queueInput(event);
}

}  // namespace

void WindowInput::pollFrame(uint64_t, eng::Director& director) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, director);
}

void WindowInput::translate(const SDL_Event& e, eng::Director& director) {
    eng::GLView* view = director.view();
    switch (e.type) {
    case SDL_QUIT:
        director.end();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (eng::Application::instance()) eng::Application::instance()->enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (eng::Application::instance()) eng::Application::instance()->enterForeground();
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also send synthetic mouse events; those fingers are not the mouse.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        queueTouch(director, eng::InputEvent::Type::TouchDown, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        queueTouch(director, eng::InputEvent::Type::TouchMove, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        queueTouch(director, eng::InputEvent::Type::TouchUp, e.button.x, e.button.y);
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            eng::InputEvent event;
            event.type = eng::InputEvent::Type::KeyRelease;
            event.key = eng::KeyCode::Back;
            director.queueInput(event);
        } else if (e.key.keysym.sym == SDLK_F11 && view) {
            bool full = (SDL_GetWindowFlags(view->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            view->setFullscreen(!full);
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && view) view->setFrameSize(e.window.data1, e.window.data2);
        break;
    default:
        break;
    }
}
