#pragma once
// Where a frame's input comes from: a device adapter, a replay, a bot. The game only ever sees
// touches and the back key; the app shell asks every source for the events of a frame just before
// that frame runs, in the order the sources were given, and queues them on the director.
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class Director;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Adds, in order, the events to deliver in frame `frame`.
    virtual void pollFrame(uint64_t frame, Director& director, std::vector<InputEvent>& events) = 0;
    // A source of the platform's events (a window, a phone's screen) is also polled between game
    // frames (on a fast display, in the background), so a quit, a resize or the app's return is
    // heard at once; what it gives then waits for the next game frame. Others are asked once a
    // game frame.
    virtual bool pollsBetweenFrames() const { return false; }
};

}  // namespace eng
