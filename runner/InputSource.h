#pragma once
// Where the runner's input comes from, frame by frame: the window's devices, or a replay file. The
// game only ever sees touches and the back key; the runner queues what every source gives on the
// director before the frame that delivers it (and writes it to the recording, if any).
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {
class Director;
}

class InputSource {
public:
    virtual ~InputSource() = default;
    // Adds, in order, the events to deliver in frame `frame`.
    virtual void pollFrame(uint64_t frame, eng::Director& director, std::vector<eng::InputEvent>& events) = 0;
};
