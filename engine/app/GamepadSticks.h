#pragma once
// Gamepads: the left stick holds a finger on the move stick, the right stick one on the fire stick,
// in proportion to how far each is pushed past a dead zone; the back button is the back key.
// Gamepads may be plugged in and out while the game runs: SDL announces every one (those already
// there at start too), and a pad that goes lets go of its fingers. With several pads the first one
// plugged in that is pushed drives a stick.
#include <SDL2/SDL_gamecontroller.h>

#include <map>

#include "engine/app/InputAdapter.h"
#include "engine/app/StickFinger.h"

namespace eng {

class GamepadSticks : public InputAdapter {
public:
    // Share of a stick's travel that counts as resting.
    static constexpr float kDeadZone = 0.25f;

    GamepadSticks();
    ~GamepadSticks() override;
    GamepadSticks(const GamepadSticks&) = delete;
    GamepadSticks& operator=(const GamepadSticks&) = delete;

    void handle(const SDL_Event& event, const ScreenMapping& screen, std::vector<InputEvent>& out) override;
    void endFrame(const ScreenMapping& screen, std::vector<InputEvent>& out) override;
    size_t padCount() const { return pads_.size(); }

    // An axis pair (SDL's range, y down) as a stick deflection (length up to 1, y up).
    static Vec2 deflection(int x, int y);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int axes[SDL_CONTROLLER_AXIS_MAX] = {};
    };
    void plugIn(int deviceIndex);
    void unplug(SDL_JoystickID id);
    Vec2 stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;

    bool started_ = false;
    // By instance id: ids grow with every plug-in, so this is the order pads came in.
    std::map<SDL_JoystickID, Pad> pads_;
    StickFinger moveFinger_;
    StickFinger fireFinger_;
};

}  // namespace eng
