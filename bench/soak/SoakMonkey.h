#pragma once
// Random input for a long run of the whole game, one frame at a time: taps on whatever buttons and
// menu items are on screen, the back key now and then, stray touches that end or get cancelled, and
// in a level both sticks held and turned, fingers lifted and cancelled, the pause button, the
// dialogs' buttons. A level that has gone on for long is ended, lost or won in turn, and a little
// later the player goes back to the level selection or the main menu; a player kept out of the levels for long picks
// the first level not played yet (all played: round again), so every level and kind of mission
// comes round, with the menus and the shop between them. Touches go through the director's input queue.
#include <cstdint>
#include <random>
#include <set>

#include "StickThumbs.h"

namespace eng {
class Node;
}
class PlayScene;

class SoakMonkey {
public:
    explicit SoakMonkey(uint32_t seed) : rng_(seed) {}

    // Queues this frame's input; call before each tick.
    void beforeFrame();

    uint64_t taps() const { return taps_; }
    uint64_t levelEndsForced() const { return levelEnds_; }
    uint64_t levelsChosen() const { return levelsChosen_; }

private:
    bool chance(double perFrame);
    void tapSomething();
    void playLevel(PlayScene* play);
    void strayTouch();
    void tap(const eng::Node* node);

    std::mt19937 rng_;
    // Fingers on the sticks, down or not.
    StickThumbs thumbs_{{.putDown = 0.05, .turnMove = 1.0 / 60, .turnFire = 1.0 / 20, .lift = 1.0 / 400}};
    // The play scene's layer and how long it has been on (restarts and next levels included).
    const PlayScene* playLayer_ = nullptr;
    uint64_t levelFrames_ = 0;
    bool loseNext_ = true;
    int strayId_ = -1;
    int nextTapId_ = 10;
    uint64_t taps_ = 0;
    uint64_t levelEnds_ = 0;
    uint64_t menuFrames_ = 0;
    uint64_t levelsChosen_ = 0;
    // Levels played in this round, and the frames since a level was ended by force (0: none).
    std::set<int> played_;
    uint64_t sinceLevelEnd_ = 0;
    bool leaveToMainMenu_ = false;
};
