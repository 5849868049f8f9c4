// The runner started as a developer starts it, headless, on a fresh profile in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/ContentPack.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/ZipBytes.h"
#include "tools/ProgramRun.h"

namespace {

// Lines come without their newlines, ready for whole-line comparison. A file that cannot be opened
// gives an empty list, which then fails the checks that look for a line.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// Gives the first match, or -1 when there is none. The result is signed so that positions can be
// compared directly: a missing line sorts before every line that was found.
long indexOf(const std::vector<std::string>& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<long>(i);
    return -1;
}

// Tests that play the game build their arguments with headless() and pass them to run(); the test
// of bad arguments calls run() directly, to control the whole command line.
class Runner : public ::testing::Test {
protected:
    sktest::TempDir dir;

    sktest::ProgramRun run(std::vector<std::string> args) { return sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, args); }
    // The extra arguments follow the fixed ones, which keep the profile and the log inside the
    // test's own folder.
    std::vector<std::string> headless(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless",        "--profile", dir.file("profile.db"), "--log",
                                         dir.file("run.log"), "--content", sktest::contentPack()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

// Share of pixels within a few steps of a colour.
double shareOf(const sktest::PngImage& image, eng::Color4 colour) {
    long hits = 0;
    // Looks at every fourth pixel both ways, about one in sixteen, which is plenty for a share of
    // the whole picture.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            eng::Color4 p = image.at(x, y);
            // Each of red, green and blue may be off by up to 7; alpha is not compared.
            if (std::abs(p.r - colour.r) < 8 && std::abs(p.g - colour.g) < 8 && std::abs(p.b - colour.b) < 8) ++hits;
        }
    // The number of pixels the loops visited, rounded up because they start at 0: 800x480 gives
    // 200 * 120 = 24000, and a width of 801 would give 201 columns. Dividing by all pixels instead
    // would make the share far too small.
    long total = static_cast<long>((image.width() + 3) / 4) * ((image.height() + 3) / 4);
    // An image without pixels has a share of 0 rather than a division by zero.
    return total ? static_cast<double>(hits) / static_cast<double>(total) : 0;
}

TEST_F(Runner, FiveSecondsOnAFreshProfileEndOnTheMainMenuWithTheStartUpInTheLog) {
    // Sixty frames make a second, so the first picture is taken one second in, while the splash
    // shows, and the second at the five-second mark, on the last frame.
    sktest::ProgramRun r = run(headless({"--frames", "300", "--screenshot", "60:" + dir.file("splash.png"),
                                         "--screenshot", "300:" + dir.file("menu.png")}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> log = readLines(dir.file("run.log"));
    long launch = indexOf(log, "WIDTH 800.000000 SCALE: X 1.000000 || HEIGHT 480.000000 SCALE Y 0.000000");
    long levelOne = indexOf(log, "SET STAR FOR LEVEL: 1 VALUE: 0");
    long sheets = indexOf(log, "HAS SpriteSheet");
    // Has to hold before the order is checked: with the first line known to be there, a later one
    // that is missing comes out as -1 and fails its comparison.
    ASSERT_GE(launch, 0);
    EXPECT_GT(levelOne, launch);
    EXPECT_GT(sheets, levelOne);

    // The splash is white with the logo; the menu is its own picture, not white.
    sktest::PngImage splash(dir.file("splash.png"));
    sktest::PngImage menu(dir.file("menu.png"));
    ASSERT_EQ(splash.width(), 800);
    ASSERT_EQ(splash.height(), 480);
    ASSERT_EQ(menu.width(), 800);
    // The bounds are wide on purpose: they tell the two screens apart without tying the test to
    // exact artwork.
    EXPECT_GT(shareOf(splash, {255, 255, 255, 255}), 0.5);
    EXPECT_LT(shareOf(menu, {255, 255, 255, 255}), 0.2);
    // A frame that was never drawn could be all black and would pass the check for white, so black
    // is limited too.
    EXPECT_LT(shareOf(menu, {0, 0, 0, 255}), 0.5);
    EXPECT_TRUE(contains(log, "SCREENSHOT 300 " + dir.file("menu.png")));
}

TEST_F(Runner, TheScreenSizeSetsTheVisibleWidthAndTheScreenshotSize) {
    sktest::ProgramRun r =
        run(headless({"--frames", "2", "--screen", "1920x1080", "--screenshot", "2:" + dir.file("wide.png")}));
    ASSERT_EQ(r.status, 0) << r.err;
    // At a height of 480, 1920x1080 shows 480 * 1920 / 1080 = 853.3 across, which the game takes
    // as 854; 854 / 800 is the scale 1.0675. The screenshot keeps the full 1920x1080 all the same.
    EXPECT_TRUE(contains(readLines(dir.file("run.log")),
                         "WIDTH 854.000000 SCALE: X 1.067500 || HEIGHT 480.000000 SCALE Y 0.000000"));
    sktest::PngImage wide(dir.file("wide.png"));
    EXPECT_EQ(wide.width(), 1920);
    EXPECT_EQ(wide.height(), 1080);
}

TEST_F(Runner, LevelGoesStraightIntoThatLevelWithTheLevelSelectionBeneath) {
    // 180 frames are three seconds of play, long enough for anything the splash sets off at its
    // end to show up in the log.
    sktest::ProgramRun r = run(headless({"--frames", "180", "--level", "3", "--seed", "7"}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> log = readLines(dir.file("run.log"));
    EXPECT_TRUE(contains(log, "RELOAD LEVEL: 3"));
    EXPECT_TRUE(contains(log, "MAX PAGE 2"));
    // Past the splash's own two seconds: the level is still what runs, only loaded once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "RELOAD LEVEL: 3"), 1);
}

TEST_F(Runner, BadArgumentsGiveOneClearErrorAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // An archive whose one entry's data do not match its CRC: refused before the game starts.
    sktest::ZipBytes lying = sktest::ZipBytes::make({{"logo.png", "not the logo"}});
    // Flipping one bit leaves the sizes and the archive's structure as they were, so only the
    // checksum can give the damage away.
    lying.bytes[lying.firstDataAt()] ^= 0x20;
    // Each text needs to match only the start of the message, so a case ending in "(" leaves the
    // detailed reason open. The limits are tried from just outside: levels 0 and 27 around 1 to
    // 26. A size such as 8192x8192 is well formed but too large and gets its own message, while
    // 99999999999 is refused as not being a valid size at all. The files some cases need are
    // written while this table is built, before the first run.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames wants a whole number"},
        {{"--frames", "0"}, "--frames wants a whole number"},
        {{"--frames", "-5"}, "--frames wants a whole number"},
        {{"--screen", "800"}, "--screen wants WIDTHxHEIGHT"},
        {{"--screen", "0x480"}, "--screen wants WIDTHxHEIGHT"},
        {{"--screen", "800x480x2"}, "--screen wants WIDTHxHEIGHT"},
        {{"--screen", "16384x16384"}, "--screen 16384x16384 is larger than a screen can be"},
        {{"--screen", "8192x8192"}, "--screen 8192x8192 is larger than a screen can be"},
        {{"--screen", "99999999999x480"}, "--screen wants WIDTHxHEIGHT"},
        {{"--seed", "x"}, "--seed wants a whole number"},
        {{"--level", "0"}, "--level wants a level from 1 to 26"},
        {{"--level", "27"}, "--level wants a level from 1 to 26"},
        {{"--renderer", "vulkan"}, "--renderer wants opengl, opengles2 or software"},
        {{"--screenshot", "12"}, "--screenshot wants FRAME:FILE"},
        {{"--screenshot", "x:a.png"}, "--screenshot wants FRAME:FILE"},
        {{"--screenshot", "5:"}, "--screenshot wants FRAME:FILE"},
        {{"--headless", "--content", "/nonexistent/content"}, "content folder '/nonexistent/content' does not exist"},
        {{"--headless", "--content", dir.write("content.txt", "text")},
         "content '" + dir.file("content.txt") + "' is neither a folder nor a .zip archive"},
        {{"--headless", "--content", dir.write("damaged.zip", "PK\3\4 cut short")},
         "content archive '" + dir.file("damaged.zip") + "' cannot be opened ("},
        {{"--headless", "--content", dir.write("lying.zip", lying.bytes)},
         "content archive '" + dir.file("lying.zip") + "' cannot be opened (entry 'logo.png' is damaged"},
        {{"--headless", "--log", "/nonexistent/folder/run.log"}, "cannot write the log file"},
        // Empty names would mean the defaults: the player's own profile, the build's content.
        {{"--profile", ""}, "--profile wants a file name, not an empty one"},
        {{"--content", ""}, "--content wants a file name, not an empty one"},
        {{"--log", ""}, "--log wants a file name, not an empty one"},
        {{"--record", ""}, "--record wants a file name, not an empty one"},
        {{"--replay", ""}, "--replay wants a file name, not an empty one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Most cases name neither --headless nor a profile, so the runner has to refuse them
        // before it gets as far as playing.
        sktest::ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string("skarnox: ") + c.says), std::string::npos) << r.err;
        // The second search starts just past the first match, so a second message with the prefix
        // would be found.
        EXPECT_EQ(r.err.find("skarnox: ", r.err.find("skarnox: ") + 1), std::string::npos) << "one error only";
    }
    // Help that was asked for is a success: exit code 0, with the text on standard output rather
    // than among the errors.
    sktest::ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FRAME:FILE"), std::string::npos);
}

}  // namespace
