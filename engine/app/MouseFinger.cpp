/*
 * Turns left-button mouse events into touches that share one id. handle filters each event against
 * down_, the only state kept between events, so a touch runs down, moves, up. add then scales the
 * position and appends the touch to the caller's list.
 */
#include "engine/app/MouseFinger.h"

#include <SDL2/SDL.h>

namespace eng {

namespace {

// The mouse comes in the window's points; touches are in the pixels drawn.
void add(std::vector<InputEvent>& out, InputEvent::Type type, int x, int y, const ScreenMapping& screen) {
    InputEvent e;
    e.type = type;
    e.touchId = MouseFinger::kTouchId;
    // At 2 pixels per point, a click at (100, 50) becomes a touch at (200, 100).
    e.viewLocation = {static_cast<float>(x) * screen.pixelsPerPoint.x, static_cast<float>(y) * screen.pixelsPerPoint.y};
    out.push_back(e);
}

}  // namespace

void MouseFinger::handle(const SDL_Event& e, const ScreenMapping& screen, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || down_) return;
            down_ = true;
            add(out, Type::TouchDown, e.button.x, e.button.y, screen);
            break;
        case SDL_MOUSEMOTION:
            // Motion with the finger up is mere hovering and gives no touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !down_) return;
            add(out, Type::TouchMove, e.motion.x, e.motion.y, screen);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !down_) return;
            down_ = false;
            add(out, Type::TouchUp, e.button.x, e.button.y, screen);
            break;
        default: break;
    }
}

}  // namespace eng
