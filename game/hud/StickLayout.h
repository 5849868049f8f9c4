#pragma once
// Where the play screen's two sticks stand, in design units (origin bottom left): the move stick's
// corner at (40, 40), the fire stick's at (visible width - 190, 40) cut to a whole unit, each
// centre 75 up and to the right of its corner. A finger within 32 of a centre takes the stick; the
// stick is at full deflection 32 from it.
#include <cmath>

#include "engine/base/Geometry.h"

struct StickLayout {
    static constexpr float kCornerOffset = 75;
    static constexpr float kCaptureRadius = 32;

    static eng::Vec2 moveCentre() { return {40 + kCornerOffset, 40 + kCornerOffset}; }
    static eng::Vec2 fireCentre(float visibleWidth) {
        return {std::trunc(visibleWidth - 190) + kCornerOffset, 40 + kCornerOffset};
    }
};
