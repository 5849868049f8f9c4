#include "engine/app/TouchFingers.h"

#include <SDL2/SDL.h>

namespace eng {

int TouchFingers::find(SDL_TouchID device, SDL_FingerID finger) const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (slots_[i].used && slots_[i].device == device && slots_[i].finger == finger) return i;
    return -1;
}

void TouchFingers::handle(const SDL_Event& e, const ScreenMapping& screen, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return;
    const SDL_TouchFingerEvent& f = e.tfinger;
    // Touches SDL makes up from the mouse: the mouse adapter has those already.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    int slot = find(f.touchId, f.fingerId);
    InputEvent event;
    if (e.type == SDL_FINGERDOWN) {
        // A down for a finger already down means its up was lost: it starts again in its slot.
        for (int i = 0; slot < 0 && i < kMaxFingers; ++i)
            if (!slots_[i].used) slot = i;
        if (slot < 0) return;
        slots_[slot] = {true, f.touchId, f.fingerId};
        event.type = Type::TouchDown;
    } else {
        if (slot < 0) return;
        event.type = e.type == SDL_FINGERUP ? Type::TouchUp : Type::TouchMove;
        if (e.type == SDL_FINGERUP) slots_[slot].used = false;
    }
    event.touchId = kFirstId + slot;
    // SDL gives finger positions as shares of the window.
    event.viewLocation = {f.x * screen.frameWidth, f.y * screen.frameHeight};
    out.push_back(event);
}

}  // namespace eng
