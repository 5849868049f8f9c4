#pragma once
// The app's one frame loop, the same on every platform: the desktop runner, the app's SDL_main on
// a phone, a browser page (one frame per animation frame) and the tests all run the game through it.
//
// It owns the frame: before each game frame it asks its input sources for that frame's events
// (queued on the director in source order), runs the frame (Director::tick), and, paced by the
// clock, draws and shows the picture once per shown frame whatever number of game frames that
// shown frame ran. Game time is always exactly 1/60 s a game frame (FramePacer says how many are
// due); headless, game frames run back to back as fast as the machine allows and nothing is drawn.
// While the app is in the background the platform's events are still polled (so the app can come
// back) but no game frame runs and no time is owed for the time away; input given meanwhile is
// delivered in the first game frame after it.
//
// Lifetime: one shell drives the process's director between the application's launch and its
// end. The shell owns the input sources given to it; the director, the view and the application
// stay the engine's. Destroying the shell ends nothing: whoever made the application shuts the
// engine down (Director::reset, the settings store's close).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/FramePacer.h"
#include "engine/app/InputSource.h"

namespace eng {

class AppShell {
public:
    enum class Pacing {
        // A window or a phone's screen: game frames follow the clock, a picture per shown frame.
        Clock,
        // Headless: one game frame per step, back to back, drawn only when someone asks.
        AsFastAsPossible,
    };

    explicit AppShell(Pacing pacing);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // What a phone's app asks of SDL before the view exists: landscape only (either way up), the
    // back button as a key rather than the activity's end, and a full-screen (immersive) view on
    // phones. A desktop window keeps its frame.
    static void applyPhoneConventions();

    Pacing pacing() const { return pacing_; }
    // Sources are asked in the order they were added.
    void addInput(std::unique_ptr<InputSource> source);

    // Launches the process's application (Application::launch) and checks that it gave the
    // director a view; false when it did not (no display, no GL).
    [[nodiscard]] bool launch();

    // Called with each game frame's events after the sources gave them and before the director
    // gets them (a recording).
    using InputObserver = std::function<void(uint64_t frame, const std::vector<InputEvent>& events)>;
    void setInputObserver(InputObserver observer) { inputObserver_ = std::move(observer); }
    // Called after each game frame with its number; returning false ends the run after it.
    using AfterFrame = std::function<bool(uint64_t frame)>;
    void setAfterFrame(AfterFrame hook) { afterFrame_ = std::move(hook); }
    // Called after each game frame with how long it took, in seconds of wall clock and of this
    // thread's CPU time (benchmarks of the real loop).
    using FrameObserver = std::function<void(uint64_t frame, double wallSeconds, double cpuSeconds)>;
    void setFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }
    // The clock that runUntilQuit paces by, in seconds; steady_clock unless a test gives its own.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Runs until the game ends (Director::end, the window closed), an after-frame hook says stop
    // or requestQuit is called.
    void runUntilQuit();
    // One shown frame at `now` (seconds on a clock that only goes forward): the game frames the
    // time since the last call owes, then one picture if any ran. What a browser calls from its
    // animation frame. Headless, exactly one game frame. False once the run is over.
    bool frameNow(double now);
    // The game frames the last frameNow ran.
    int framesRun() const { return framesRun_; }
    // Ends the run before the next game frame (the page closing). Call it on the loop's thread.
    void requestQuit() { quit_ = true; }
    // Asked before every game frame and while the loop waits (in the background too): true ends
    // the run. For a flag a signal handler sets.
    void setStopCheck(std::function<bool()> check) { stopCheck_ = std::move(check); }
    bool isOver() const;

private:
    // One game frame with its input; false when the run is over after it.
    bool gameFrame();
    void pollOnly();

    Pacing pacing_;
    FramePacer pacer_;
    std::vector<std::unique_ptr<InputSource>> inputs_;
    // Events polled between game frames, for the next one.
    std::vector<InputEvent> pending_;
    InputObserver inputObserver_;
    AfterFrame afterFrame_;
    FrameObserver frameObserver_;
    std::function<double()> clock_;
    std::function<bool()> stopCheck_;
    bool quit_ = false;
    int framesRun_ = 0;
};

}  // namespace eng
