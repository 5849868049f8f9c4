#pragma once
// Input in awkward orders for the event-order stress run: on random frames a burst of one to four
// events, often several in one frame: taps on whatever can be pressed (let go in the same frame or
// frames later), fingers put down anywhere and later lifted or cancelled, the back key. In a level
// it also holds and turns the sticks, and ends the level by force after a while (lost through the
// top bar as an alien would do it, or won as the last kill would), sometimes while paused or while
// the last result still slides away, so that level ends come round in every state of the dialogs.
// Every event goes through the director's input queue in screen pixels.
#include <cstdint>
#include <random>
#include <vector>

#include "StickThumbs.h"
#include "engine/base/Geometry.h"

class PlayScene;

class StressMonkey {
public:
    explicit StressMonkey(uint32_t seed) : rng_(seed) {}

    // Queues this frame's input; call before each tick.
    void beforeFrame();
    // The game was started again (the exit button): fingers down before are gone.
    void forgetFingers() { held_.clear(); }

    uint64_t events() const { return events_; }
    uint64_t levelEndsForced() const { return levelEnds_; }

private:
    struct Finger {
        int id;
        eng::Vec2 at;  // scene coordinates
        uint64_t liftFrame;
    };

    bool chance(double p);
    int pick(int low, int high);
    int freeId();
    void burst();
    void tapPressable(bool letGoNow);
    void fingerAnywhere();
    void liftOne();
    void backKey();
    void playLevel(PlayScene* play);

    std::mt19937 rng_;
    std::vector<Finger> held_;
    uint64_t frame_ = 0;
    uint64_t events_ = 0;
    // The frame at which the level in play is ended by force; 0 until a level runs.
    uint64_t levelEndFrame_ = 0;
    StickThumbs thumbs_{{.putDown = 0.03, .turnMove = 1.0 / 30, .turnFire = 1.0 / 20, .lift = 1.0 / 300}};
    uint64_t levelEnds_ = 0;
};
