#pragma once
// A virtual finger on one of the play screen's sticks, for devices that have no fingers (keys, a
// gamepad). Given a deflection (length up to 1, zero when let go) it puts the finger down on the
// stick's centre, moves it toward the deflection and lifts it when the deflection returns to zero
// or the sticks leave the screen.
#include <vector>

#include "engine/app/ScreenMapping.h"
#include "engine/base/Geometry.h"
#include "engine/input/InputEvent.h"

namespace eng {

class StickFinger {
public:
    enum class Stick { Move, Fire };

    // Virtual fingers have ids of their own, clear of the mouse (0) and real fingers.
    static constexpr int kKeyboardMoveId = 100;
    static constexpr int kKeyboardFireId = 101;
    static constexpr int kGamepadMoveId = 102;
    static constexpr int kGamepadFireId = 103;
    // How far from the centre a full deflection puts the finger, in design units: past the point
    // where the stick gives full speed, inside the circle its knob can follow.
    static constexpr float kReach = 40;

    StickFinger(Stick stick, int touchId) : stick_(stick), touchId_(touchId) {}

    void aim(Vec2 deflection, const ScreenMapping& screen, std::vector<InputEvent>& out);
    bool isDown() const { return down_; }
    int touchId() const { return touchId_; }

private:
    void emit(InputEvent::Type type, Vec2 at, std::vector<InputEvent>& out) const;

    Stick stick_;
    int touchId_;
    bool down_ = false;
    Vec2 at_;  // where the finger is, in screen pixels
};

}  // namespace eng
