/*
 * Turns held keys into two stick directions and the Escape or back key into a back key release.
 * handle() only records which keys are down, in move_ and fire_; endFrame() works out a direction
 * from each set and aims its finger, so several key changes within one frame give a single aim per
 * stick.
 */
#include "engine/app/KeyboardSticks.h"

#include <SDL2/SDL.h>

namespace eng {

namespace {

// Both tables run right, left, up, down: the position of a key here is its index in Keys::held,
// and direction() relies on that order.
constexpr SDL_Scancode kMoveKeys[4] = {SDL_SCANCODE_D, SDL_SCANCODE_A, SDL_SCANCODE_W, SDL_SCANCODE_S};
constexpr SDL_Scancode kFireKeys[4] = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN};

}  // namespace

KeyboardSticks::KeyboardSticks()
    : moveFinger_(StickFinger::Stick::Move, StickFinger::kKeyboardMoveId),
      fireFinger_(StickFinger::Stick::Fire, StickFinger::kKeyboardFireId) {}

// Opposite keys cancel out, and the zero vector is returned undivided. Two neighbouring keys are
// scaled back to length 1: D and W give (1, 1) / 1.41, about (0.71, 0.71), so a diagonal pushes no
// harder than a single key.
Vec2 KeyboardSticks::Keys::direction() const {
    // Scene y points up, as the W key does.
    Vec2 d{static_cast<float>(held[0]) - static_cast<float>(held[1]),
           static_cast<float>(held[2]) - static_cast<float>(held[3])};
    float length = d.length();
    return length > 0 ? d / length : d;
}

bool KeyboardSticks::press(Keys& keys, const SDL_Scancode (&codes)[4], SDL_Scancode code, bool down) {
    for (int i = 0; i < 4; ++i) {
        if (codes[i] != code) continue;
        keys.held[i] = down;
        return true;
    }
    return false;
}

void KeyboardSticks::handle(const SDL_Event& e, const ScreenMapping&, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.repeat) return;
            SDL_Scancode code = e.key.keysym.scancode;
            // Stick keys are matched by physical position and end here, so they are never also
            // taken as the back key.
            if (press(move_, kMoveKeys, code, down) || press(fire_, kFireKeys, code, down)) return;
            // The back key goes by its name (Escape wherever a layout puts it).
            SDL_Keycode sym = e.key.keysym.sym;
            bool isBack = sym == SDLK_ESCAPE || sym == SDLK_AC_BACK || code == SDL_SCANCODE_ESCAPE ||
                          code == SDL_SCANCODE_AC_BACK;
            if (!down && isBack) {
                InputEvent back;
                back.type = InputEvent::Type::KeyRelease;
                back.key = KeyCode::Back;
                out.push_back(back);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the keyboard never report it here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) move_ = fire_ = Keys{};
            break;
        default: break;
    }
}

void KeyboardSticks::endFrame(const ScreenMapping& screen, std::vector<InputEvent>& out) {
    moveFinger_.aim(move_.direction(), screen, out);
    fireFinger_.aim(fire_.direction(), screen, out);
}

}  // namespace eng
