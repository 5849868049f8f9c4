#pragma once
// Where the runner's input comes from, frame by frame: the window's mouse and keys today; recorded
// files and other devices plug in here the same way. The game only ever sees touches and the back
// key, queued on the director before the frame that delivers them.
#include <cstdint>

namespace eng {
class Director;
}

class InputSource {
public:
    virtual ~InputSource() = default;
    // Queues the events that arrived before frame `frame` is run.
    virtual void pollFrame(uint64_t frame, eng::Director& director) = 0;
};
