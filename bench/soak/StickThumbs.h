#pragma once
// The two thumbs a random player keeps on the sticks during a level, for the soak and the stress
// runs: each put down now and then, turned about, and lifted or cancelled. Each run gives its own
// odds a frame; the draws come from the run's own generator, one after the other in a fixed order,
// so a seed plays the same game every time.
#include <random>

struct ThumbOdds {
    double putDown;   // a thumb that is up goes down on its stick
    double turnMove;  // the move stick's thumb turns to another bearing
    double turnFire;  // the fire stick's thumb turns to another bearing
    double lift;      // a thumb that is down is lifted (or cancelled, one time in three or so)
};

class StickThumbs {
public:
    explicit StickThumbs(const ThumbOdds& odds) : odds_(odds) {}

    // This frame's thumb events, queued on the director.
    void play(std::mt19937& rng);
    // Lets go of both thumbs, queueing their lifts when `queueLifts`.
    void letGo(bool queueLifts);
    bool anyDown() const { return moveDown_ || fireDown_; }

private:
    ThumbOdds odds_;
    bool moveDown_ = false;
    bool fireDown_ = false;
};
