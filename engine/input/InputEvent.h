#pragma once
// One input event as the platform (or a test, or a replay) hands it to the director.
#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"

namespace eng {

struct InputEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, TouchCancel, KeyRelease };
    Type type = Type::TouchDown;
    int touchId = 0;
    Vec2 viewLocation;  // screen pixels, origin top left
    KeyCode key = KeyCode::Back;
};

}  // namespace eng
