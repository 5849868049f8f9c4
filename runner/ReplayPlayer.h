#pragma once
// Plays a replay file back: each event is handed over for the frame it was recorded in.
#include "runner/InputSource.h"
#include "runner/ReplayFile.h"

class ReplayPlayer : public InputSource {
public:
    explicit ReplayPlayer(std::vector<ReplayEvent> events) : events_(std::move(events)) {}
    void pollFrame(uint64_t frame, eng::Director& director, std::vector<eng::InputEvent>& events) override;
    // Frame of the last event; 0 for a replay without events.
    uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
};
