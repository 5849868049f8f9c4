#include "runner/ReplayPlayer.h"

void ReplayPlayer::pollFrame(uint64_t frame, eng::Director&, std::vector<eng::InputEvent>& events) {
    while (next_ < events_.size() && events_[next_].frame <= frame) events.push_back(events_[next_++].event);
}
