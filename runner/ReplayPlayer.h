#pragma once
// Plays a replay file back: each event is handed over for the frame it was recorded in. Touches are
// in the pixels of the screen the replay was recorded on; on a view of another size (a window
// resized while a replay plays) they are carried over through the design units the game sees.
#include "engine/app/InputSource.h"
#include "runner/ReplayFile.h"

class ReplayPlayer : public eng::InputSource {
public:
    ReplayPlayer(std::vector<ReplayEvent> events, int screenWidth, int screenHeight)
        : events_(std::move(events)),
          width_(static_cast<float>(screenWidth)),
          height_(static_cast<float>(screenHeight)) {}
    void pollFrame(uint64_t frame, eng::Director& director, std::vector<eng::InputEvent>& events) override;
    // Frame of the last event; 0 for a replay without events.
    uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
    float width_;
    float height_;
};
