#pragma once
// The runner's command line. parse() checks every argument; a bad one gives one clear error text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Screenshot {
    uint64_t frame = 0;
    std::string file;
};

struct RunnerOptions {
    bool headless = false;
    // Quit after this many frames; none: run until the game ends.
    std::optional<uint64_t> frames;
    int screenWidth = 800;
    int screenHeight = 480;
    // --screen was given (a replay's own screen size gives way to it).
    bool screenSet = false;
    std::string contentDir;
    std::string renderer;  // an SDL render driver; empty for the platform's own
    std::string profileFile;
    std::string logFile;
    std::optional<uint64_t> seed;
    // Straight into this level, with the level selection beneath it.
    std::optional<int> level;
    // In frame order.
    std::vector<Screenshot> screenshots;
    // Every input event is written to this replay file.
    std::string recordFile;
    // Input comes from this replay file instead of the devices.
    std::string replayFile;
    // A bot plays the level (--level, or the profile's current one) and reports how it went.
    bool autoplay = false;
    // The bot plays as a person would (reaction time, aim error, only what is on screen).
    bool humanBot = false;
    bool help = false;

    // False with `error` set when an argument is unknown, lacks its value or has a bad value.
    static bool parse(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);
    static std::string usage();
};
