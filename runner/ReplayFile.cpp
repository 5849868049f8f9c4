/*
 * Converts between the text of a replay and its headers and events, in both directions.
 * readReplayFile checks the file's kind and size, loads it and hands the text to parseReplay,
 * which cuts it into lines for one LineParser; that parser splits each line into words, checks
 * them and stores the result straight into the caller's ReplayFile. The first bad line stops
 * everything and empties that result. The format functions write the same words back, so a change
 * to the grammar has to be made on both sides.
 */
#include "runner/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runner/ScreenLimits.h"

namespace {

using Type = eng::InputEvent::Type;

// Maps the words of touch events to their types for reading; formatReplayEvent spells the same
// words in its own switch, so the two must agree.
struct TouchWord {
    std::string_view word;
    Type type;
};
constexpr TouchWord kTouchWords[] = {
    {"down", Type::TouchDown}, {"move", Type::TouchMove}, {"up", Type::TouchUp}, {"cancel", Type::TouchCancel}};

// No line has more than five words; a sixth is kept only to say there are too many, so a huge line
// costs no more than a short one.
constexpr size_t kMaxWords = 6;

// The words are views into the line, valid only while the replay text lives. A carriage return
// counts as blank, so lines ending in CRLF read like the others.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size() && words.size() < kMaxWords) {
        while (i < line.size() && blank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Blanks at the end of a line leave start equal to i; the test keeps them from adding an
        // empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Words from the file are quoted in errors: short, and printable whatever the file holds.
std::string quoted(std::string_view word) {
    constexpr size_t kMaxShown = 40;
    std::string out = "'";
    for (size_t i = 0; i < word.size() && i < kMaxShown; ++i) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (word.size() > kMaxShown) out += "...";
    return out + "'";
}

// The whole text must be digits that fit T: "12a" stops before the end and an overflowing number
// sets ec, so both fail. The sign test matters for a signed T, where from_chars would take "-0" as
// 0. On failure `value` may already have been changed.
template <class T>
bool wholeNumber(std::string_view text, T& value) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool coordinate(std::string_view text, float& value) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as floats, which must not get through. The bound
    // itself is allowed: 100000 passes, 100001 does not.
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value) &&
           std::fabs(value) <= static_cast<float>(ReplayFile::kMaxCoordinate);
}

// Cuts at the first 'x': "800x480" gives 800 and 480, while "800x480x2" fails because "480x2" is
// not a whole number. Either number may be set even when the result is false.
bool screenSize(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return wholeNumber(text.substr(0, x), width) && wholeNumber(text.substr(x + 1), height) &&
           ScreenLimits::fits(width, height);
}

// The allowed characters include neither blanks nor '#', so an id written to a header comes back
// as one whole word.
bool buildId(std::string_view text) {
    if (text.empty() || text.size() > ReplayFile::kMaxBuildIdLength) return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-' || c == '+';
        if (!ok) return false;
    }
    return true;
}

// to_chars without a precision gives the shortest text that reads back as the same float, such as
// "140.5", and ignores the locale.
std::string number(float v) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

// One parser serves the whole text, because the order of frames and the repeated headers can only
// be checked against earlier lines.
class LineParser {
public:
    explicit LineParser(ReplayFile& out) : out_(out) {}

    bool parse(size_t lineNo, std::string_view line, std::string& error) {
        // The comment is cut off before splitting, so its words never count towards the limit; a
        // line with nothing else has no words and passes.
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> w = splitWords(line);
        if (w.empty()) return true;
        // fail() needs both the prefix and the error pointer, so they are set before the first
        // check that can fail.
        prefix_ = "line " + std::to_string(lineNo) + ": ";
        error_ = &error;
        if (w[0] == "seed" || w[0] == "screen" || w[0] == "build") return header(w);
        if (w[0].empty() || w[0][0] < '0' || w[0][0] > '9')
            return fail("unknown line starting with " + quoted(w[0]) +
                        " (an event starts with its frame; headers are seed, screen and build)");
        return event(w);
    }

private:
    // Returns false so that a check can report and leave in one statement.
    bool fail(const std::string& what) {
        *error_ = prefix_ + what;
        return false;
    }

    bool header(const std::vector<std::string_view>& w) {
        std::string key(w[0]);
        if (!out_.events.empty()) return fail("the '" + key + "' header comes after the first event; headers go first");
        if (w.size() != 2) return fail("'" + key + "' wants exactly one value");
        if (key == "seed") {
            if (out_.seed) return fail("a second 'seed' line");
            uint64_t seed = 0;
            if (!wholeNumber(w[1], seed)) return fail("seed " + quoted(w[1]) + " is not a whole number");
            out_.seed = seed;
        } else if (key == "screen") {
            // Width and height are set together, so testing one is enough to spot a repeat.
            if (out_.screenWidth) return fail("a second 'screen' line");
            int width = 0, height = 0;
            if (!screenSize(w[1], width, height))
                return fail("screen " + quoted(w[1]) + " is not WIDTHxHEIGHT with " + ScreenLimits::describe());
            out_.screenWidth = width;
            out_.screenHeight = height;
        } else {
            if (out_.build) return fail("a second 'build' line");
            if (!buildId(w[1]))
                return fail("build " + quoted(w[1]) + " is not a build id (up to " +
                            std::to_string(ReplayFile::kMaxBuildIdLength) + " letters, digits, '.', '_', '-', '+')");
            out_.build = std::string(w[1]);
        }
        return true;
    }

    bool event(const std::vector<std::string_view>& w) {
        ReplayEvent e;
        if (!wholeNumber(w[0], e.frame) || e.frame < 1 || e.frame > ReplayFile::kMaxFrame)
            return fail("frame " + quoted(w[0]) + " is not a whole number from 1 to " +
                        std::to_string(ReplayFile::kMaxFrame));
        // Equal frames pass, so several events can share one frame and keep their order: after
        // frame 15, another 15 is accepted and 14 is refused.
        if (e.frame < lastFrame_)
            return fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame_) +
                        "; frames never go backwards");
        if (w.size() < 2) return fail("frame " + std::to_string(e.frame) + " has no event");
        if (w[1] == "key") {
            if (w.size() != 3 || w[2] != "back") return fail("'key' wants exactly 'back'");
            e.event.type = Type::KeyRelease;
            e.event.key = eng::KeyCode::Back;
        } else {
            const TouchWord* touch = nullptr;
            for (const TouchWord& t : kTouchWords)
                if (w[1] == t.word) touch = &t;
            if (!touch) return fail("unknown event " + quoted(w[1]) + " (down, move, up, cancel or key)");
            std::string word(touch->word);
            // Five words are the frame, the event, the id, x and y; a sixth kept by splitWords
            // fails here.
            if (w.size() != 5) return fail("'" + word + "' wants a touch id, x and y");
            int id = 0;
            if (!wholeNumber(w[2], id) || id > ReplayFile::kMaxTouchId)
                return fail("touch id " + quoted(w[2]) + " is not a whole number from 0 to " +
                            std::to_string(ReplayFile::kMaxTouchId));
            float x = 0, y = 0;
            for (int i = 0; i < 2; ++i) {
                float& v = i == 0 ? x : y;
                if (!coordinate(w[3 + i], v))
                    return fail(std::string(i == 0 ? "x " : "y ") + quoted(w[3 + i]) + " is not a number from -" +
                                std::to_string(ReplayFile::kMaxCoordinate) + " to " +
                                std::to_string(ReplayFile::kMaxCoordinate));
            }
            e.event.type = touch->type;
            e.event.touchId = id;
            e.event.viewLocation = {x, y};
        }
        // Reached only once every word has passed, so a bad line adds no event.
        lastFrame_ = e.frame;
        out_.events.push_back(e);
        return true;
    }

    ReplayFile& out_;
    uint64_t lastFrame_ = 0;
    std::string prefix_;
    std::string* error_ = nullptr;
};

}  // namespace

bool parseReplay(std::string_view text, ReplayFile& out, std::string& error) {
    out = ReplayFile{};
    LineParser parser(out);
    size_t lineNo = 0;
    size_t start = 0;
    // With <=, a text ending in a newline yields one last empty line, which parse accepts. When no
    // newline is left, end is the text's size and start goes one past it, ending the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNo;
        if (!parser.parse(lineNo, text.substr(start, end - start), error)) {
            // Good lines before the bad one are already stored, so they are dropped here.
            out = ReplayFile{};
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string formatReplayHeader(const ReplayFile& replay) {
    std::string out;
    if (replay.seed) out += "seed " + std::to_string(*replay.seed) + "\n";
    // The parser takes the size as a single value, so it is written only when both halves are set.
    if (replay.screenWidth && replay.screenHeight)
        out += "screen " + std::to_string(*replay.screenWidth) + "x" + std::to_string(*replay.screenHeight) + "\n";
    if (replay.build) out += "build " + *replay.build + "\n";
    return out;
}

std::string formatReplayEvent(const ReplayEvent& e) {
    std::string out = std::to_string(e.frame) + " ";
    switch (e.event.type) {
        // A key has no touch id or position, so it returns before they are added.
        case Type::KeyRelease: return out + "key back";
        case Type::TouchDown: out += "down"; break;
        case Type::TouchMove: out += "move"; break;
        case Type::TouchUp: out += "up"; break;
        case Type::TouchCancel: out += "cancel"; break;
    }
    return out + " " + std::to_string(e.event.touchId) + " " + number(e.event.viewLocation.x) + " " +
           number(e.event.viewLocation.y);
}

std::string formatReplay(const ReplayFile& replay) {
    std::string out = formatReplayHeader(replay);
    for (const ReplayEvent& e : replay.events) out += formatReplayEvent(e) + "\n";
    return out;
}

bool readReplayFile(const std::string& path, ReplayFile& out, std::string& error) {
    out = ReplayFile{};
    std::string name = "replay '" + path + "'";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = name + " does not exist or is not a file";
        return false;
    }
    // The size is checked before loading, so a huge file never reaches memory; shifting by 20
    // turns the limit's bytes into 64 for the message.
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxReplayFileBytes) {
        error = name + " is larger than " + std::to_string(kMaxReplayFileBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end of file.
    if (!in && !in.eof()) {
        error = name + " cannot be read";
        return false;
    }
    if (!parseReplay(text, out, error)) {
        error = name + " " + error;
        return false;
    }
    return true;
}
