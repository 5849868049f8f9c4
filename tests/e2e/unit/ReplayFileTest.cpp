// Replay files: what a good file says, and one clear error with its line for each way a line can
// be bad.
#include <gtest/gtest.h>

#include <string>

#include "runner/ReplayFile.h"
#include "support/TempDir.h"

namespace {

using Type = eng::InputEvent::Type;

// The text packs in what the parser has to put up with: a comment of its own, a leading tab, a
// comment after a value, a blank line, a CRLF ending and a last line with no newline. Its ten
// lines give three headers and five events, kept in the order they stand.
TEST(ReplayFile, ReadsHeadersEventsCommentsAndBlankLines) {
    const char* text =
        "# recorded on a laptop\n"
        "seed 42\n"
        "\tscreen 1920x1080   # wide\n"
        "build 3f2a9c1e0b7d\n"
        "\n"
        "12 down 0 115 365\n"
        "12 move 0 140.5 365.25\r\n"
        "15 up 0 140.5 365\n"
        "15 cancel 9999 -3 0\n"
        "31 key back";
    ReplayFile r;
    std::string error;
    ASSERT_TRUE(parseReplay(text, r, error)) << error;
    EXPECT_EQ(r.seed, 42u);
    EXPECT_EQ(r.screenWidth, 1920);
    EXPECT_EQ(r.screenHeight, 1080);
    EXPECT_EQ(r.build, "3f2a9c1e0b7d");
    // The checks below index up to 4, so a wrong count has to stop the test here rather than let
    // it read past the end.
    ASSERT_EQ(r.events.size(), 5u);
    EXPECT_EQ(r.events[0].frame, 12u);
    EXPECT_EQ(r.events[0].event.type, Type::TouchDown);
    EXPECT_EQ(r.events[0].event.touchId, 0);
    EXPECT_EQ(r.events[0].event.viewLocation, eng::Vec2(115, 365));
    EXPECT_EQ(r.events[1].event.type, Type::TouchMove);
    // This line ends in CRLF, so a y of exactly 365.25 also shows that the carriage return is not
    // taken as part of the number.
    EXPECT_EQ(r.events[1].event.viewLocation, eng::Vec2(140.5f, 365.25f));
    EXPECT_EQ(r.events[2].event.type, Type::TouchUp);
    EXPECT_EQ(r.events[3].event.type, Type::TouchCancel);
    EXPECT_EQ(r.events[3].event.touchId, 9999);
    // A touch may lie outside the screen: -3 is kept as it stands and not clamped to 0.
    EXPECT_EQ(r.events[3].event.viewLocation, eng::Vec2(-3, 0));
    EXPECT_EQ(r.events[4].frame, 31u);
    EXPECT_EQ(r.events[4].event.type, Type::KeyRelease);
    EXPECT_EQ(r.events[4].event.key, eng::KeyCode::Back);
}

// Empty input parses well and leaves every header checked here unset. A replay with events and no
// headers is as good as one with them.
TEST(ReplayFile, HeadersAreOptionalAndAnEmptyFileIsAnEmptyReplay) {
    ReplayFile r;
    std::string error;
    ASSERT_TRUE(parseReplay("", r, error)) << error;
    EXPECT_FALSE(r.seed);
    EXPECT_FALSE(r.screenWidth);
    // The build is tested as a value that may be absent, which is not the same as an empty string.
    EXPECT_FALSE(r.build);
    EXPECT_TRUE(r.events.empty());
    ASSERT_TRUE(parseReplay("1 down 3 0 0\n1 up 3 0 0\n", r, error)) << error;
    EXPECT_FALSE(r.seed);
    EXPECT_EQ(r.events.size(), 2u);
}

// Writes a replay with values at the edges of what the format takes, reads it back and compares
// field by field. It then writes the result once more, so formatReplay and parseReplay are checked
// against each other and not against a fixed text.
TEST(ReplayFile, WrittenReplaysReadBackTheSame) {
    ReplayFile r;
    // This is 2^64 - 1, the largest seed 64 bits hold. The next number up is refused in the table
    // of bad lines below.
    r.seed = 18446744073709551615ull;
    r.screenWidth = 1024;
    r.screenHeight = 768;
    r.build = "a1b2c3";
    auto touch = [](uint64_t frame, Type type, int id, float x, float y) {
        ReplayEvent e;
        e.frame = frame;
        e.event.type = type;
        e.event.touchId = id;
        e.event.viewLocation = {x, y};
        return e;
    };
    // Fractions as a finger or a scaled stick gives them; each must come back to the same float.
    r.events = {touch(1, Type::TouchDown, 0, 0, 0), touch(1, Type::TouchMove, 0, 1.f / 3, 2.f / 3),
                touch(7, Type::TouchMove, 0, 123.456789f, 99999.99f), touch(7, Type::TouchUp, 0, -0.1f, 1e-7f),
                touch(8, Type::TouchCancel, 101, 722.25f, 365.0f)};
    ReplayEvent back;
    // The upper bound itself has to survive the trip, not just frames below it.
    back.frame = ReplayFile::kMaxFrame;
    back.event.type = Type::KeyRelease;
    // It goes in last because frames may not go backwards: after it, an event of frame 8 would
    // make the text unreadable.
    r.events.push_back(back);

    ReplayFile again;
    std::string error;
    // The text is kept for two uses: it is shown when parsing fails, and it is the yardstick for
    // the second writing at the end.
    std::string text = formatReplay(r);
    ASSERT_TRUE(parseReplay(text, again, error)) << error << "\n" << text;
    EXPECT_EQ(again.seed, r.seed);
    EXPECT_EQ(again.screenWidth, r.screenWidth);
    EXPECT_EQ(again.screenHeight, r.screenHeight);
    EXPECT_EQ(again.build, r.build);
    ASSERT_EQ(again.events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); ++i) {
        SCOPED_TRACE(formatReplayEvent(r.events[i]));
        EXPECT_EQ(again.events[i].frame, r.events[i].frame);
        EXPECT_EQ(again.events[i].event.type, r.events[i].event.type);
        // A key line holds just the frame, 'key' and 'back'. The touch id and place are not part
        // of it, so there is nothing to compare.
        if (r.events[i].event.type == Type::KeyRelease) continue;
        EXPECT_EQ(again.events[i].event.touchId, r.events[i].event.touchId);
        EXPECT_EQ(again.events[i].event.viewLocation, r.events[i].event.viewLocation);
    }
    // Writing what was read gives the same text to the byte, so a replay can be loaded and saved
    // again without drifting.
    EXPECT_EQ(formatReplay(again), text);
}

// Runs each bad text through parseReplay and checks the start of the message, that the message is
// a single line, and that the result is left empty.
TEST(ReplayFile, EachBadLineGivesOneErrorWithItsLineNumber) {
    struct Case {
        const char* text;
        // The expected start of the message. Many entries stop early, since one full wording per
        // kind of error is enough.
        const char* error;
    };
    const Case cases[] = {
        {"1 down 0 1 1\n0 up 0 1 1", "line 2: frame '0' is not a whole number from 1 to 1000000000"},
        {"1000000001 key back", "line 1: frame '1000000001' is not a whole number from 1 to 1000000000"},
        {"-4 key back", "line 1: unknown line starting with '-4'"},
        {"+4 key back", "line 1: unknown line starting with '+4'"},
        {"4x key back", "line 1: frame '4x' is not a whole number"},
        {"99999999999999999999999 key back", "line 1: frame '99999999999999999999999' is not a whole number"},
        {"5 up 0 1 1\n\n# fine\n4 down 0 1 1", "line 4: frame 4 comes after frame 5; frames never go backwards"},
        {"5", "line 1: frame 5 has no event"},
        {"5 jump 0 1 1", "line 1: unknown event 'jump' (down, move, up, cancel or key)"},
        {"5 DOWN 0 1 1", "line 1: unknown event 'DOWN'"},
        {"5 down 0 1", "line 1: 'down' wants a touch id, x and y"},
        {"5 move 0 1 1 1", "line 1: 'move' wants a touch id, x and y"},
        {"5 up 0 1 1 1 1 1 1 1 1 1 1", "line 1: 'up' wants a touch id, x and y"},
        {"seed 1 2 3 4 5 6 7 8", "line 1: 'seed' wants exactly one value"},
        {"5 down -1 1 1", "line 1: touch id '-1' is not a whole number from 0 to 9999"},
        {"5 down 10000 1 1", "line 1: touch id '10000' is not a whole number from 0 to 9999"},
        {"5 down 1.5 1 1", "line 1: touch id '1.5' is not a whole number"},
        {"5 down 0 abc 1", "line 1: x 'abc' is not a number from -100000 to 100000"},
        {"5 down 0 1 nan", "line 1: y 'nan' is not a number"},
        {"5 down 0 inf 1", "line 1: x 'inf' is not a number"},
        {"5 down 0 100001 1", "line 1: x '100001' is not a number"},
        {"5 down 0 1 -1e6", "line 1: y '-1e6' is not a number"},
        {"5 down 0 1,5 1", "line 1: x '1,5' is not a number"},
        {"5 key", "line 1: 'key' wants exactly 'back'"},
        {"5 key home", "line 1: 'key' wants exactly 'back'"},
        {"5 key back now", "line 1: 'key' wants exactly 'back'"},
        {"seed", "line 1: 'seed' wants exactly one value"},
        {"seed -1", "line 1: seed '-1' is not a whole number"},
        {"seed 18446744073709551616", "line 1: seed '18446744073709551616' is not a whole number"},
        {"seed 1\nseed 2", "line 2: a second 'seed' line"},
        {"screen 800", "line 1: screen '800' is not WIDTHxHEIGHT with sides from 1 to 8192, 7680x4320 pixels in all"},
        {"screen 0x480", "line 1: screen '0x480' is not WIDTHxHEIGHT"},
        {"screen 800x16385", "line 1: screen '800x16385' is not WIDTHxHEIGHT"},
        {"screen 8192x8192", "line 1: screen '8192x8192' is not WIDTHxHEIGHT"},
        {"screen 800x480x2", "line 1: screen '800x480x2' is not WIDTHxHEIGHT"},
        {"screen 800x480\nscreen 800x480", "line 2: a second 'screen' line"},
        {"build", "line 1: 'build' wants exactly one value"},
        {"build a/b", "line 1: build 'a/b' is not a build id"},
        {"build 12345678901234567890123456789012345678901234567890123456789012345", "line 1: build '"},
        {"build a\nbuild a", "line 2: a second 'build' line"},
        {"1 key back\nseed 4", "line 2: the 'seed' header comes after the first event; headers go first"},
        {"hello", "line 1: unknown line starting with 'hello' (an event starts with its frame"},
        {"\xff\xfe 1", "line 1: unknown line starting with '\?\?'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReplayFile r;
        // Set beforehand so that the check after the failed parse means something: the parser has
        // to clear an old seed, not just leave an unset one alone.
        r.seed = 1;
        std::string error;
        EXPECT_FALSE(parseReplay(c.text, r, error));
        // With a start position of 0, rfind can match at the very beginning only, so this asks
        // whether the message starts with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Nothing half-read is left behind.
        EXPECT_FALSE(r.seed);
        EXPECT_TRUE(r.events.empty());
    }
}

TEST(ReplayFile, ErrorsQuoteOnlyAShortPrintablePartOfALongLine) {
    // The frame is good, so the 5000 letters are read as the event's name and land in the 'unknown
    // event' message, which has to cut them short.
    std::string line = "5 " + std::string(5000, 'z') + " 0 1 1";
    ReplayFile r;
    std::string error;
    ASSERT_FALSE(parseReplay(line, r, error));
    EXPECT_LT(error.size(), 120u) << error;
    EXPECT_NE(error.find("..."), std::string::npos);
}

TEST(ReplayFile, FilesAreNamedInTheirErrorsAndOversizedOnesAreRefused) {
    sktest::TempDir dir;
    ReplayFile r;
    std::string error;
    EXPECT_FALSE(readReplayFile(dir.file("none.txt"), r, error));
    // Nothing was read, so the message names the file but no line.
    EXPECT_EQ(error, "replay '" + dir.file("none.txt") + "' does not exist or is not a file");

    std::string bad = dir.write("bad.txt", "seed 1\n3 down 0 1 1\n2 up 0 1 1\n");
    EXPECT_FALSE(readReplayFile(bad, r, error));
    EXPECT_EQ(error, "replay '" + bad + "' line 3: frame 2 comes after frame 3; frames never go backwards");

    std::string good = dir.write("good.txt", "seed 1\n3 down 0 1 1\n");
    ASSERT_TRUE(readReplayFile(good, r, error)) << error;
    EXPECT_EQ(r.events.size(), 1u);

    // One byte over the limit, and all of it '#'. As text this is a single comment that would
    // parse as an empty replay, so only the size can be the reason for refusing it.
    std::string big = dir.write("big.txt", std::string(kMaxReplayFileBytes + 1, '#'));
    EXPECT_FALSE(readReplayFile(big, r, error));
    EXPECT_NE(error.find("is larger than 64 MB"), std::string::npos) << error;
}

}  // namespace
