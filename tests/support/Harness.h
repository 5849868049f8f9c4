#pragma once
// Runs the real engine headless inside a test: SDL's offscreen video driver and dummy audio, a view
// of the given screen size with the 800 x 480 fixed-height design resolution, fixed 1/60 s frames,
// input injected in view coordinates (screen pixels, origin top left), every log line captured and a
// fresh temporary folder. Input is delivered at the start of the next frame, as on a device.
// One harness at a time. Its destructor puts the process state back (eng::ProcessState, the game's
// statics too once the game's fixture registered them), so the running scene exits then: declare
// anything its callbacks write to before the harness.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

namespace eng {
class AppShell;
class Application;
class Scene;
}  // namespace eng

namespace sktest {

class Harness {
public:
    explicit Harness(int screenWidth = 800, int screenHeight = 480);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    eng::Director& director() { return eng::Director::instance(); }
    // Runs an application's launch as the platform would (GL attributes, then launch finished).
    bool launch(eng::Application& app);
    // Runs a scene: the first one at once, later ones replace the running scene.
    void runScene(eng::Scene* scene);
    eng::Scene* runningScene() const;

    // Frames of exactly 1/60 s game time.
    void step(int frames = 1);
    // As many frames as make these seconds (rounded to the nearest frame).
    void stepSeconds(double seconds);
    uint64_t frame() const;

    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    // Down now and up the frame after, stepping both frames.
    void tap(int id, float x, float y);
    void backKey();

    const std::vector<std::string>& logLines() const { return lines_; }
    bool logContains(const std::string& line) const;
    size_t logCount(const std::string& line) const;
    void clearLog() { lines_.clear(); }

    const TempDir& tempDir() const { return temp_; }
    // Draws the current state of the running scene, saves it as a PNG in the temporary folder and
    // reads it back; an empty picture (width 0) when there is no view or it cannot be saved.
    PngImage screenshot();

private:
    TempDir temp_;
    std::unique_ptr<eng::AppShell> shell_;
    std::vector<std::string> lines_;
    int sink_;
};

}  // namespace sktest
