#pragma once
// One desktop input device turned into what a phone gives: touches and the back key. An adapter
// reads SDL events and adds the game's input events to `out`; it never touches the director, so it
// can be driven by hand.
#include <vector>

#include "engine/app/ScreenMapping.h"
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace eng {

class InputAdapter {
public:
    virtual ~InputAdapter() = default;
    virtual void handle(const SDL_Event& event, const ScreenMapping& screen, std::vector<InputEvent>& out) = 0;
    // After the frame's SDL events: devices whose state is held (keys, sticks) speak here, once.
    virtual void endFrame(const ScreenMapping&, std::vector<InputEvent>&) {}
};

}  // namespace eng
