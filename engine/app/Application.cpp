#include "engine/app/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

Application*& current() {
    static Application* app = nullptr;
    return app;
}

// Desktop input: the mouse is finger 0, touch screens give their fingers, Escape and the
// platform's back key are the back key.
void translate(const SDL_Event& e, Director& director) {
    GLView* view = director.view();
    if (!view) return;
    auto touch = [&](InputEvent::Type type, int id, float x, float y) {
        InputEvent ev;
        ev.type = type;
        ev.touchId = id;
        ev.viewLocation = {x, y};
        director.queueInput(ev);
    };
    Size frame = view->frameSize();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            touch(InputEvent::Type::TouchDown, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
            touch(InputEvent::Type::TouchMove, 0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            touch(InputEvent::Type::TouchUp, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        InputEvent::Type type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                                : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                         : InputEvent::Type::TouchMove;
        // Finger ids start above the mouse's 0.
        touch(type, static_cast<int>(e.tfinger.fingerId % 1000) + 1, e.tfinger.x * frame.width,
              e.tfinger.y * frame.height);
        break;
    }
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            InputEvent ev;
            ev.type = InputEvent::Type::KeyRelease;
            ev.key = KeyCode::Back;
            director.queueInput(ev);
        } else if (e.key.keysym.sym == SDLK_F11) {
            bool full = (SDL_GetWindowFlags(view->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            view->setFullscreen(!full);
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) view->setFrameSize(e.window.data1, e.window.data2);
        break;
    default:
        break;
    }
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

int Application::run() {
    GLView::setDefaultWindowShown(true);
    if (!launch()) return 1;
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;
    while (!director.hasEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) director.end();
            else if (e.type == SDL_APP_WILLENTERBACKGROUND) enterBackground();
            else if (e.type == SDL_APP_DIDENTERFOREGROUND) enterForeground();
            else translate(e, director);
        }
        Uint64 now = SDL_GetPerformanceCounter();
        owed += static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        double interval = std::max(director.frameInterval(), 1e-3);
        // After a stall only a few frames are caught up; the rest of the time is forgotten.
        owed = std::min(owed, interval * 4);
        if (!director.isAnimating()) owed = 0;
        if (owed < interval) {
            SDL_Delay(static_cast<Uint32>((interval - owed) * 1000));
            continue;
        }
        while (owed >= interval && !director.hasEnded()) {
            director.tick();
            owed -= interval;
        }
    }
    return 0;
}

}  // namespace eng
