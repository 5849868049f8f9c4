#pragma once
// Finds the play screen's two sticks for the virtual fingers: where they really are (they keep the
// place they were given when the level's screen was made, even if the window changed since) and
// whether they can be touched now, i.e. a level is on screen and not changing scenes.
#include "engine/app/ScreenMapping.h"

namespace eng {
class Director;
}

class PlaySticks {
public:
    // Sets the sticks of `screen`: their centres, and sticksShown.
    static void locate(const eng::Director& director, eng::ScreenMapping& screen);
};
