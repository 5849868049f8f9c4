#pragma once
// What the event-order stress run checks after every frame, and what it has seen. The invariants:
// at most one dialog shown in the running scene; the scene stack as deep as the screen allows (a
// level over the level selection, every other screen alone); a running scene that is really
// running and has something to press (the splash and fades aside) within a few seconds; a level
// that has ended shows its result; the play layer's shared parts are the running level's own; the
// stored gold never below zero. Coverage: the screens visited, the levels entered (by number and
// by kind of mission) and each dialog shown.
#include <array>
#include <cstdint>
#include <set>
#include <string>

class StressWatch {
public:
    // Empty while every invariant holds; otherwise what broke.
    std::string afterFrame();
    // Empty when every screen, kind of level and dialog has come round; otherwise what has not.
    std::string missingCoverage() const;
    std::string coverage() const;

private:
    enum Screen { kSplash, kMainMenu, kShop, kLevelSelection, kPlay, kScreens };
    enum Dialog { kPause, kResult, kShopDialog, kDialogs };

    std::array<uint64_t, kScreens> screenFrames_{};
    std::array<uint64_t, kDialogs> dialogShows_{};
    std::array<bool, kDialogs> dialogWasShown_{};
    std::array<uint64_t, 3> missionLevels_{};
    std::set<int> levels_;
    uint64_t levelsEntered_ = 0;
    bool inIntro_ = false;
    uint64_t framesWithNothingToPress_ = 0;
    size_t deepestStack_ = 0;
};
