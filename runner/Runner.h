#pragma once
// Drives the game: sets the engine up from the options, launches the game's application and runs
// it through the library's app shell (eng::AppShell), in a window paced by the clock or headless as
// fast as the machine allows; what it adds is its own: the command line, record and replay, the
// screenshots asked for and the bot.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppShell.h"
#include "runner/OutputFile.h"
#include "runner/ReplayFile.h"
#include "runner/ReplayRecorder.h"
#include "runner/RunnerOptions.h"

class AutoplayBot;
class GameApp;

class Runner {
public:
    explicit Runner(RunnerOptions options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // The process exit code: 0 when the run ended as asked, 1 when the game could not start,
    // 2 when a file named on the command line cannot be used or written (reported after the
    // game has shut down), 128 + the signal when SIGINT or SIGTERM stopped it; with --autoplay,
    // the bot's outcome.
    int run();

    // Called after every engine frame of the run with its number and how long its tick took, in
    // seconds of wall clock and of this thread's own CPU time: for benchmarks that time the real
    // loop. Set before run().
    using FrameObserver = eng::AppShell::FrameObserver;
    void setFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }

private:
    bool prepare(std::string& error);
    // Reads the replay, if any, and lets its header fill in what the command line left open.
    bool prepareReplay(std::string& error);
    bool launch();
    void enterLevel(int level);
    // Reports the bot's outcome on stdout; its exit code.
    int finishAutoplay();
    // After a frame: saves the screenshots due at it; true while the run goes on.
    bool afterFrame(uint64_t frame);
    void saveScreenshot(const Screenshot& shot);
    // Shuts the game down (the profile closed cleanly), then reports every output that could not
    // be written, one line each; the exit code that follows from `code`.
    int shutdown(int code);

    RunnerOptions options_;
    OutputFile log_;
    int logSink_ = -1;
    bool shutDown_ = false;
    // Outputs that failed during the run, reported once it is over.
    std::vector<std::string> failedOutputs_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<eng::AppShell> shell_;
    // One of inputs_, when the bot plays.
    AutoplayBot* autoplay_ = nullptr;
    size_t nextShot_ = 0;
    uint64_t seed_ = 0;
    ReplayFile replay_;
    ReplayRecorder recorder_;
    // The frame after which a headless replay without --frames ends.
    uint64_t replayEnd_ = 0;
    FrameObserver frameObserver_;
};
