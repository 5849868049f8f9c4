#include "engine/app/FramePacer.h"

#include <algorithm>

namespace eng {
namespace {

// A display's own rate is not an exact fraction of 1/60 s once it is a sum of doubles; a frame
// due within this much is due now, so 120 calls a second give 60 frames and never 59.
constexpr double kSlack = 1e-6;

}  // namespace

void FramePacer::setInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

int FramePacer::framesDue(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = 0;
        return 0;
    }
    owed_ += std::max(0.0, now - last_);
    last_ = now;
    int frames = 0;
    while (owed_ + kSlack >= interval_ && frames < kMaxCatchUp) {
        owed_ -= interval_;
        ++frames;
    }
    // What is still owed past the bound is dropped: the clock starts over from now.
    if (frames == kMaxCatchUp) owed_ = 0;
    owed_ = std::max(owed_, 0.0);
    return frames;
}

double FramePacer::secondsToNext() const { return std::max(0.0, interval_ - owed_ - kSlack); }

}  // namespace eng
