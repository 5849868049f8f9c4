#pragma once
// A level's golden replay played the way a player's frame runs: in a real window (SDL's X11 video;
// make bench gives the programs that need one a virtual X server) with the game's own renderer,
// started as the runner starts `skarnox --replay FILE --level N` (the game's app launched, the
// level's scene stack, the replay's seed and touches, the profile it was recorded on). Each frame is
// the runner's window frame, under the benchmark's control: the platform's events, the replay's
// input and one game frame (logic and physics), both through the app shell's one-frame step, the scene drawn, the GL
// driver's work finished (a pixel read back) and the picture shown in the window. One at a time; the destructor shuts
// the game down as the runner does.
#include <memory>
#include <string>

class GameApp;
class PlayScene;
class ReplayPlayer;
namespace eng {
class AppShell;
}

class WindowedReplay {
public:
    // software: SDL's software renderer instead of OpenGL; scale: the window is the replay's screen
    // times this (the game draws at that many pixels a design unit).
    WindowedReplay(int level, const std::string& profile, bool software = false, int scale = 1);
    ~WindowedReplay();
    WindowedReplay(const WindowedReplay&) = delete;
    WindowedReplay& operator=(const WindowedReplay&) = delete;

    // Empty when the game is up and the level entered; else why not.
    const std::string& error() const { return error_; }
    // One whole frame, as above.
    void frame();
    // The level's play scene, once the level has been entered (null before, and without one).
    PlayScene* play() const;
    bool levelEnded() const;

private:
    std::string error_;
    std::unique_ptr<GameApp> app_;
    // Owns the window's events and the replay's input, asked in that order.
    std::unique_ptr<eng::AppShell> shell_;
};

// The golden replay of a level.
std::string goldenReplayOf(int level);
