#pragma once
// The real game headless inside a benchmark or the soak: SDL's offscreen video and dummy audio, a
// view of 800 x 480 with the game's design resolution, a fresh settings file in a temporary folder,
// the generated content, and the atlases and named animations loaded by the real splash screen.
// Its frames are the app shell's own headless steps, as every run of the game takes them. One at a
// time; the destructor resets the engine.
#include <memory>
#include <string>

namespace eng {
class AppShell;
class Scene;
}  // namespace eng
class PlayScene;

class BenchGame {
public:
    // software: draw with SDL's software renderer instead of OpenGL.
    explicit BenchGame(bool software = false);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Replaces the running scene with a play scene of this level and runs past its intro, so both
    // level timers run. Null when the level did not load.
    PlayScene* startLevel(int level);
    PlayScene* play() const { return play_; }
    // Builds the current level again and runs past its intro (a level that has ended).
    void restartLevel();
    // Game frames through the shell, input queued on the director delivered in the first.
    void tick(int frames = 1);

    void skipIntro();
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::unique_ptr<eng::AppShell> shell_;
    PlayScene* play_ = nullptr;
};

// Peak resident memory of this process so far, in MiB (getrusage).
double peakRssMiB();
// Resident memory now, in MiB (/proc/self/statm).
double currentRssMiB();
