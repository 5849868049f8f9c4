#pragma once
// How many game frames a moment of the clock owes. Game time advances exactly one frame interval
// (1/60 s) per game frame whatever the display does: a 30 Hz screen gets two game frames per shown
// frame, a 120 Hz one a game frame every other shown frame. After a stall (a slow frame, a debugger,
// a phone busy elsewhere) at most kMaxCatchUp frames are caught up and the rest of the time is
// dropped, so the game slows down for a moment rather than running many frames at once.
namespace eng {

class FramePacer {
public:
    static constexpr int kMaxCatchUp = 4;

    explicit FramePacer(double interval) : interval_(interval) {}

    // The game frames to run now, `now` being seconds on a clock that only goes forward. The first
    // call after construction or restart() only sets where the time is counted from.
    int framesDue(double now);
    // Forgets the time owed: after the background, no catching up on the time away.
    void restart() { started_ = false; }
    // Seconds until the next frame is due (0 when one is due now), as of the last framesDue.
    double secondsToNext() const;
    double interval() const { return interval_; }
    void setInterval(double seconds);

private:
    double interval_;
    double last_ = 0;
    double owed_ = 0;
    bool started_ = false;
};

}  // namespace eng
