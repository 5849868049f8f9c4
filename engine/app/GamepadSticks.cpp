/*
 * Turns SDL controller events into input from two stick fingers and a back key release. handle()
 * keeps the open pads and their latest raw axis values in pads_, and adds nothing to the output
 * but the back key. endFrame() then reads those values once, turns them into deflections and aims
 * the fingers, so a frame's events must go through handle() before it.
 */
#include "engine/app/GamepadSticks.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

GamepadSticks::GamepadSticks()
    : moveFinger_(StickFinger::Stick::Move, StickFinger::kGamepadMoveId),
      fireFinger_(StickFinger::Stick::Fire, StickFinger::kGamepadFireId) {
    // Pads already plugged in are announced as added once the subsystem is up.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) ENG_LOG("gamepads are not available: %s", SDL_GetError());
}

// Handles are closed first, while the subsystem they belong to is still running.
GamepadSticks::~GamepadSticks() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// What lies past the dead zone is stretched back over 0 to 1, so the output starts from 0 at its
// edge instead of jumping: a half push, length 0.5, gives (0.5 - 0.25) / 0.75 = 0.33 in the same
// direction. A diagonal can be longer than 1 and is capped at 1.
Vec2 GamepadSticks::deflection(int x, int y) {
    Vec2 v{static_cast<float>(x) / 32767.0f, -static_cast<float>(y) / 32767.0f};
    float length = v.length();
    if (length <= kDeadZone) return {};
    float pushed = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
    return v * (pushed / length);
}

void GamepadSticks::plugIn(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        ENG_LOG("cannot open gamepad %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // The added event carries a device index, but the removed, axis and button events carry the
    // instance id, so pads are keyed by that.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) {
        // Announced twice (at start-up SDL may): one handle is enough.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
}

void GamepadSticks::unplug(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

// Each stick is looked up on its own, so one pad can move while another fires.
Vec2 GamepadSticks::stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    for (const auto& [id, pad] : pads_) {
        Vec2 d = deflection(pad.axes[x], pad.axes[y]);
        if (d.length() > 0) return d;
    }
    return {};
}

void GamepadSticks::handle(const SDL_Event& e, const ScreenMapping&, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: plugIn(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: unplug(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it != pads_.end() && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
                it->second.axes[e.caxis.axis] = e.caxis.value;
            break;
        }
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK && pads_.count(e.cbutton.which)) {
                InputEvent back;
                back.type = InputEvent::Type::KeyRelease;
                back.key = KeyCode::Back;
                out.push_back(back);
            }
            break;
        default: break;
    }
}

void GamepadSticks::endFrame(const ScreenMapping& screen, std::vector<InputEvent>& out) {
    moveFinger_.aim(stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY), screen, out);
    fireFinger_.aim(stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY), screen, out);
}

}  // namespace eng
