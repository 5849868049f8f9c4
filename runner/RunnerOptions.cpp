/*
 * Turns the argument list into a RunnerOptions in one pass from left to right, driven by a table
 * of flags. Each argument is looked up by its exact spelling, takes the next argument as its value
 * if its entry says so, and is checked and stored by that entry's handler. The first failure ends
 * the parse with its error text, and what earlier arguments stored stays in the result, so the
 * options are usable only after true. What depends on several options together waits until the
 * loop is over, so the order of the arguments does not matter there.
 */
#include "runner/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "runner/ScreenLimits.h"

namespace {

// The usage text spells this range out by hand as 1-26, so the two have to change together.
constexpr int kLevels = 26;

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12a" leaves ptr short of end and fails. Leading blanks and a plus sign are refused, a minus
// sign is refused for unsigned types, and a number too large for T comes back as an error instead
// of wrapping round.
template <class T>
bool parseNumber(const std::string& text, T& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Splits at the first lower-case x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because "720x2" is not a whole number. The width may already be written when the height turns
// out to be bad.
bool parseScreen(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

// Only the first colon separates, so a file name may hold more of them: "120:a:b.png" is frame 120
// and file "a:b.png". Frame 0 is accepted.
bool parseScreenshot(const std::string& text, Screenshot& shot) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    shot.file = text.substr(colon + 1);
    return parseNumber(text.substr(0, colon), shot.frame) && !shot.file.empty();
}

// One option of the command line: its flag, whether a value follows it, and what the value does.
// A handler returns false with the error set.
struct Option {
    const char* flag;
    bool takesValue;
    // Gets the flag as well, so that a helper shared by several options can name the right one in
    // its error. A plain function pointer, so the lambdas in the table cannot capture anything.
    bool (*apply)(const std::string& flag, const std::string& value, RunnerOptions& out, std::string& error);
};

// A file's name: an empty one would quietly mean the default (for --profile, the player's own
// profile), so it is refused like any other bad value.
bool fileName(const std::string& flag, const std::string& value, std::string& into, std::string& error) {
    if (value.empty()) {
        error = flag + " wants a file name, not an empty one";
        return false;
    }
    // Written only once the name has passed. The file itself is not looked at here, so a name that
    // does not exist still parses.
    into = value;
    return true;
}

bool applyFrames(const std::string&, const std::string& v, RunnerOptions& out, std::string& error) {
    // Parsed into a local first, so a refused value never reaches the options.
    uint64_t n = 0;
    if (!parseNumber(v, n) || n == 0) {
        error = "--frames wants a whole number of frames above 0, not '" + v + "'";
        return false;
    }
    out.frames = n;
    return true;
}

bool applyScreen(const std::string&, const std::string& v, RunnerOptions& out, std::string& error) {
    if (!parseScreen(v, out.screenWidth, out.screenHeight)) {
        error = "--screen wants WIDTHxHEIGHT in pixels (for example 1280x720), not '" + v + "'";
        return false;
    }
    // Checked apart from the syntax so that the error can state the limits. Sides within the limit
    // can still be too much together: 8192x8192 is 67108864 pixels, above the 33177600 allowed.
    if (!ScreenLimits::fits(out.screenWidth, out.screenHeight)) {
        error = "--screen " + v + " is larger than a screen can be (" + ScreenLimits::describe() + ")";
        return false;
    }
    out.screenSet = true;
    return true;
}

bool applySeed(const std::string&, const std::string& v, RunnerOptions& out, std::string& error) {
    uint64_t n = 0;
    if (!parseNumber(v, n)) {
        error = "--seed wants a whole number, not '" + v + "'";
        return false;
    }
    // Zero is a valid seed: the optional tells it apart from no seed given.
    out.seed = n;
    return true;
}

bool applyLevel(const std::string&, const std::string& v, RunnerOptions& out, std::string& error) {
    int n = 0;
    if (!parseNumber(v, n) || n < 1 || n > kLevels) {
        error = "--level wants a level from 1 to " + std::to_string(kLevels) + ", not '" + v + "'";
        return false;
    }
    out.level = n;
    return true;
}

bool applyRenderer(const std::string&, const std::string& v, RunnerOptions& out, std::string& error) {
    // The match is exact and in lower case. An empty value is refused too, since an empty renderer
    // stands for the option not being given.
    if (v != "opengl" && v != "opengles2" && v != "software") {
        error = "--renderer wants opengl, opengles2 or software, not '" + v + "'";
        return false;
    }
    out.renderer = v;
    return true;
}

bool applyScreenshot(const std::string&, const std::string& v, RunnerOptions& out, std::string& error) {
    Screenshot shot;
    if (!parseScreenshot(v, shot)) {
        error = "--screenshot wants FRAME:FILE (for example 120:menu.png), not '" + v + "'";
        return false;
    }
    // Each use adds a picture, whereas repeating an option with a single value, such as --seed,
    // keeps the last one.
    out.screenshots.push_back(shot);
    return true;
}

bool applyHelp(const std::string&, const std::string&, RunnerOptions& out, std::string&) {
    // Only sets the flag: parsing goes on, so a bad argument after --help still makes the parse
    // fail.
    out.help = true;
    return true;
}

const Option kOptions[] = {
    {"--headless", false,
     [](const std::string&, const std::string&, RunnerOptions& o, std::string&) {
         o.headless = true;
         return true;
     }},
    {"--autoplay", false,
     [](const std::string&, const std::string&, RunnerOptions& o, std::string&) {
         o.autoplay = true;
         return true;
     }},
    {"--autoplay-human", false,
     [](const std::string&, const std::string&, RunnerOptions& o, std::string&) {
         o.autoplay = true;
         // Plain --autoplay never clears this, so giving both flags in either order yields the
         // human bot.
         o.humanBot = true;
         return true;
     }},
    {"--help", false, applyHelp},
    {"-h", false, applyHelp},
    {"--frames", true, applyFrames},
    {"--screen", true, applyScreen},
    {"--content", true,
     [](const std::string& f, const std::string& v, RunnerOptions& o, std::string& e) {
         return fileName(f, v, o.contentDir, e);
     }},
    {"--profile", true,
     [](const std::string& f, const std::string& v, RunnerOptions& o, std::string& e) {
         return fileName(f, v, o.profileFile, e);
     }},
    {"--record", true,
     [](const std::string& f, const std::string& v, RunnerOptions& o, std::string& e) {
         return fileName(f, v, o.recordFile, e);
     }},
    {"--replay", true,
     [](const std::string& f, const std::string& v, RunnerOptions& o, std::string& e) {
         return fileName(f, v, o.replayFile, e);
     }},
    {"--log", true,
     [](const std::string& f, const std::string& v, RunnerOptions& o, std::string& e) {
         return fileName(f, v, o.logFile, e);
     }},
    {"--seed", true, applySeed},
    {"--level", true, applyLevel},
    {"--renderer", true, applyRenderer},
    {"--screenshot", true, applyScreenshot},
};

// Compares whole strings, so --autoplay cannot catch --autoplay-human and "--seed=5" is unknown.
// The pointer leads into the static table and stays valid.
const Option* optionNamed(const std::string& arg) {
    for (const Option& option : kOptions)
        if (arg == option.flag) return &option;
    return nullptr;
}

}  // namespace

bool RunnerOptions::parse(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
    // Starts from the defaults, so nothing the caller's object held before survives.
    out = RunnerOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = optionNamed(arg);
        if (!option) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Stepping i here keeps the loop from reading the value as a flag. The value is taken
            // whatever it looks like: "--log --headless" logs to a file named "--headless" and
            // leaves headless off.
            value = args[++i];
        }
        if (!option->apply(arg, value, out, error)) return false;
    }
    // Catches --autoplay-human as well, since that sets autoplay too.
    if (out.autoplay && !out.replayFile.empty()) {
        // Both would play at once, and the replay would no longer be what was recorded.
        error = "--autoplay and --replay cannot be used together";
        return false;
    }
    // Stable, so pictures of the same frame keep their order on the command line: 300:b.png,
    // 120:a.png, 120:c.png become a, c, b.
    std::stable_sort(out.screenshots.begin(), out.screenshots.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.frame < b.frame; });
    return true;
}

// The numbers here are typed in, not derived: the default screen size, the level range, the bot's
// exit codes and its 30 minutes must follow the constants that set them.
std::string RunnerOptions::usage() {
    return "usage: skarnox [--headless] [--frames N] [--screen WxH] [--content DIR|ZIP] [--profile FILE]\n"
           "               [--log FILE] [--seed N] [--record FILE] [--replay FILE]\n"
           "               [--screenshot FRAME:FILE]... [--level N] [--autoplay]\n"
           "               [--autoplay-human]\n"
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
           "                         4 when the bot gave up after 30 game minutes\n"
           "  --autoplay-human       the same bot playing as a person does: a quarter of a second\n"
           "                         to react, aim a few degrees off, shots only at what is on\n"
           "                         the screen, no timing of the alien holes' spawn beats\n";
}
