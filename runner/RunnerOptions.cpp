#include "runner/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "runner/ScreenLimits.h"

namespace {

constexpr int kLevels = 26;

template <class T>
bool parseNumber(const std::string& text, T& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool parseScreen(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0;
}


bool parseScreenshot(const std::string& text, Screenshot& shot) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    shot.file = text.substr(colon + 1);
    return parseNumber(text.substr(0, colon), shot.frame) && !shot.file.empty();
}

}  // namespace

bool RunnerOptions::parse(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
    out = RunnerOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--frames") {
            uint64_t n = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, n) || n == 0) {
                error = "--frames wants a whole number of frames above 0, not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (arg == "--screen") {
            if (!value(v)) return false;
            if (!parseScreen(v, out.screenWidth, out.screenHeight)) {
                error = "--screen wants WIDTHxHEIGHT in pixels (for example 1280x720), not '" + v + "'";
                return false;
            }
            if (!ScreenLimits::fits(out.screenWidth, out.screenHeight)) {
                error = "--screen " + v + " is larger than a screen can be (" + ScreenLimits::describe() + ")";
                return false;
            }
            out.screenSet = true;
        } else if (arg == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (arg == "--profile") {
            if (!value(out.profileFile)) return false;
        } else if (arg == "--record") {
            if (!value(out.recordFile)) return false;
        } else if (arg == "--replay") {
            if (!value(out.replayFile)) return false;
        } else if (arg == "--log") {
            if (!value(out.logFile)) return false;
        } else if (arg == "--seed") {
            uint64_t n = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, n)) {
                error = "--seed wants a whole number, not '" + v + "'";
                return false;
            }
            out.seed = n;
        } else if (arg == "--level") {
            int n = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, n) || n < 1 || n > kLevels) {
                error = "--level wants a level from 1 to " + std::to_string(kLevels) + ", not '" + v + "'";
                return false;
            }
            out.level = n;
        } else if (arg == "--renderer") {
            if (!value(v)) return false;
            if (v != "opengl" && v != "opengles2" && v != "software") {
                error = "--renderer wants opengl, opengles2 or software, not '" + v + "'";
                return false;
            }
            out.renderer = v;
        } else if (arg == "--screenshot") {
            Screenshot shot;
            if (!value(v)) return false;
            if (!parseScreenshot(v, shot)) {
                error = "--screenshot wants FRAME:FILE (for example 120:menu.png), not '" + v + "'";
                return false;
            }
            out.screenshots.push_back(shot);
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    if (out.autoplay && !out.replayFile.empty()) {
        // Both would play at once, and the replay would no longer be what was recorded.
        error = "--autoplay and --replay cannot be used together";
        return false;
    }
    std::stable_sort(out.screenshots.begin(), out.screenshots.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.frame < b.frame; });
    return true;
}

std::string RunnerOptions::usage() {
    return "usage: skarnox [--headless] [--frames N] [--screen WxH] [--content DIR|ZIP] [--profile FILE]\n"
           "               [--log FILE] [--seed N] [--record FILE] [--replay FILE]\n"
           "               [--screenshot FRAME:FILE]... [--level N] [--autoplay]\n"
           "               [--renderer opengl|opengles2|software]\n"
           "  --headless             no window and no sound device; frames as fast as possible\n"
           "  --frames N             quit after N frames of 1/60 s\n"
           "  --screen WxH           screen size in pixels (default 800x480)\n"
           "  --content DIR|ZIP      content pack, a folder or a .zip (default: the build's folder)\n"
           "  --profile FILE         settings file of the player's profile\n"
           "  --log FILE             write every engine log line to FILE\n"
           "  --seed N               seed of the random generator\n"
           "  --record FILE          write every input event to the replay file FILE\n"
           "  --replay FILE          play the input of the replay file FILE back (its seed and\n"
           "                         screen apply unless given here; headless, the run ends\n"
           "                         with its last event unless --frames says otherwise)\n"
           "  --screenshot FRAME:FILE  save frame FRAME as a PNG picture (repeatable)\n"
           "  --renderer NAME        SDL render driver: opengl (the default), opengles2 or software\n"
           "  --level N              start in level N (1-26), the level selection beneath it\n"
           "  --autoplay             a bot plays the level (--level, or the profile's current one)\n"
           "                         with the two sticks and prints how it went; exit code 0 when\n"
           "                         it completed the level, 1 when it lost, 3 when --frames ran out,\n"
           "                         4 when the bot gave up after 30 game minutes\n";
}
