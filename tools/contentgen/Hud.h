#pragma once
// Panels, bars and icons: the top bar, the joysticks, the gun frame and the five guns, rate
// icons, stars, the padlock, the title and the two dialog panels.
#include "Frame.h"

namespace cgen {

class Hud {
public:
    static FrameList frames();
};

}  // namespace cgen
