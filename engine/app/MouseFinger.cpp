#include "engine/app/MouseFinger.h"

#include <SDL2/SDL.h>

namespace eng {

namespace {

void add(std::vector<InputEvent>& out, InputEvent::Type type, int x, int y) {
    InputEvent e;
    e.type = type;
    e.touchId = MouseFinger::kTouchId;
    e.viewLocation = {static_cast<float>(x), static_cast<float>(y)};
    out.push_back(e);
}

}  // namespace

void MouseFinger::handle(const SDL_Event& e, const ScreenMapping&, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || down_) return;
        down_ = true;
        add(out, Type::TouchDown, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !down_) return;
        add(out, Type::TouchMove, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !down_) return;
        down_ = false;
        add(out, Type::TouchUp, e.button.x, e.button.y);
        break;
    default:
        break;
    }
}

}  // namespace eng
