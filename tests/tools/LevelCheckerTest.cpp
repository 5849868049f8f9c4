// The level checker run as the build runs it: real maps, broken fixtures, bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/tilemap/TmxReader.h"

namespace {

using sktest::ProgramRun;

const std::string kFixtures = SKARNOX_FIXTURES_DIR;

ProgramRun check(const std::vector<std::string>& args) { return ProgramRun::run(SKARNOX_LEVELS_BIN, args); }

// The fixtures are small maps made to show one fault each: the screen's rules are left out.
ProgramRun checkSmall(std::vector<std::string> args) {
    args.insert(args.begin(), "--no-screen-rules");
    return check(args);
}

// Problem lines without the file name in front, the summary line left out.
std::vector<std::string> problems(const ProgramRun& run, const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& line : run.outLines())
        if (line.rfind(file + ": ", 0) == 0) lines.push_back(line.substr(file.size() + 2));
    return lines;
}

TEST(LevelChecker, AllTwentySixLevelMapsPassAndEachReportsItsLayoutAndDensity) {
    std::vector<std::string> maps;
    for (int level = 1; level <= 26; ++level)
        maps.push_back(std::string(SKARNOX_SOURCE_DIR) + "/content/maps/map" + std::to_string(level) + ".tmx");
    const ProgramRun run = check(maps);
    const std::vector<std::string> lines = run.outLines();
    ASSERT_EQ(lines.size(), 27u) << run.out;
    for (size_t i = 0; i < maps.size(); ++i) {
        const std::regex summary(
            R"( \((rooms|caves|arenas|corridors)\): \d+ aliens?, \d+ holes?, \d+ floor tiles: \d+\.\d\d aliens per 100 floor tiles; \d+ VIP box(es)? for \d+ aliens and hole waves; \d+ gold in boxes of coins; \d+% share a nearest-neighbour offset)");
        EXPECT_EQ(lines[i].rfind(maps[i] + " (", 0), 0u) << lines[i];
        EXPECT_TRUE(std::regex_search(lines[i], summary)) << lines[i];
    }
    EXPECT_EQ(lines.back(), "26 maps checked: all passed");
    EXPECT_EQ(run.status, 0);
    // Doors and gaps leave room to spare should the marine's picture come out larger.
    maps.insert(maps.begin(), {"--marine-size", "56"});
    EXPECT_EQ(check(maps).status, 0);
}

struct BrokenMap {
    const char* file;
    std::vector<std::string> problems;
};

TEST(LevelChecker, EachBrokenFixtureGetsExactlyItsProblems) {
    const std::vector<BrokenMap> cases = {
        {"missing_group.tmx", {"missing object group \"gift\""}},
        {"bad_mission.tmx",
         {"unknown mission type \"killing\" (expected Killing, Hole or Item)",
          "object 12: more than one marine start (the first is object 10)", "object 13: alien kind 10 is outside 0-9",
          "object 14: alien kind \"two\" is not a whole number",
          "object 15: object marks no actor: it has none of monster, marine, hole, item, pay"}},
        {"no_marine.tmx", {"no marine start", "object 31: item in a Hole mission can never be cleared"}},
        {"bad_holes.tmx",
         {"object 40: hole property \"radius\" is missing", "object 41: hole \"heath\" 0 must be above 0",
          "object 41: hole \"loop\" 0 must be at least 1", "object 41: hole \"min\" 5 is above \"max\" 2",
          "object 41: hole \"radius\" 5 is below 10",
          "object 42: hole property \"radius\" \"abc\" is not a whole number",
          "object 42: hole \"num\" 0 must be at least 1", "object 42: hole \"max\" 12 is outside 0-9",
          "object 43: hole \"heath\" 100001 is above 100000", "object 43: hole \"loop\" 1001 is above 1000",
          "object 43: hole \"num\" 257 is above 256", "object 43: hole \"radius\" 4001 is above 4000"}},
        {"misplaced.tmx",
         {"object 50: vip \"TRUE\" is neither \"true\" nor \"false\"", "object 54: box gold 0 is outside 1-10000",
          "object 55: box gold \"lots\" is not a whole number",
          "object 52: hole spawn radius 90 reaches into the wall (object 3)",
          "object 50: box at (16, 336) is outside the map", "object 53: box at (16, 272) is inside the wall (object 2)",
          "object 51: alien at (420, 140) is outside the map"}},
        // A one-tile gap in a wall is too narrow for the marine: what lies behind it is lost.
        {"unreachable.tmx",
         {"object 60: alien at (308, 140) cannot be reached from the marine start",
          "object 61: item at (272, 240) cannot be reached from the marine start"}},
        {"walls_mismatch.tmx",
         {"object 7: wall rectangle covers 1 tile with no wall drawn (first at column 8, row 6)",
          "1 tile of wall with no wall rectangle (first at column 4, row 4)"}},
        {"damaged_data.tmx", {"cannot read the map: layer 'floor' has bad zlib data"}},
        // The game refuses a CSV row whose numbers are separated by spaces, so the checker does.
        {"csv_spaces.tmx", {"cannot read the map: layer 'floor' has bad CSV data (expected 120 gids)"}},
    };
    for (const BrokenMap& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = kFixtures + "/" + c.file;
        const ProgramRun run = checkSmall({path});
        EXPECT_EQ(problems(run, path), c.problems);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "");
    }
}

// The checker reads maps with the game's reader: whatever the game can start, the checker can
// read and finds its groups in, and the other way round, on every fixture.
TEST(LevelChecker, ReadsEveryFixtureAsTheGameDoes) {
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
        if (entry.path().extension() != ".tmx") continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        eng::TmxMapData map;
        bool game = eng::TmxReader::load(path, map, eng::TmxReader::readFile, [](const std::string&) {});
        for (const char* group : {"rects", "gift", "mission"}) game = game && map.objectGroup(group);
        bool checker = true;
        for (const std::string& line : problems(checkSmall({path}), path))
            if (line.rfind("cannot read the map: ", 0) == 0 || line.rfind("missing object group ", 0) == 0)
                checker = false;
        EXPECT_EQ(checker, game);
    }
    // A mission group inside a layer group is where the game finds it.
    const ProgramRun grouped = checkSmall({kFixtures + "/grouped_mission.tmx"});
    EXPECT_EQ(grouped.out, "1 map checked: all passed\n");
    EXPECT_EQ(grouped.status, 0);
}

TEST(LevelChecker, UnreadableFilesGiveOneClearLineEach) {
    const std::string malformed = kFixtures + "/malformed.tmx";
    const std::string missing = kFixtures + "/no_such_map.tmx";
    const std::string folder = kFixtures;
    const ProgramRun run = checkSmall({malformed, missing, folder});
    const std::vector<std::string> bad = problems(run, malformed);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].rfind("cannot read the map: ", 0), 0u) << bad[0];
    EXPECT_EQ(problems(run, missing), std::vector<std::string>{"cannot read the map: no such file"});
    EXPECT_EQ(problems(run, folder), std::vector<std::string>{"cannot read the map: not a file"});
    EXPECT_EQ(run.outLines().back(), "3 maps checked: 3 problems");
    EXPECT_EQ(run.status, 1);
}

TEST(LevelChecker, EveryTileEncodingIsRead) {
    // Floor in base64 + zlib, walls in base64 + gzip, decor in plain base64, marks as <tile>
    // elements; decor and marks carry flip flags, which must not make their tiles unknown.
    const ProgramRun run = checkSmall({kFixtures + "/encodings.tmx"});
    EXPECT_EQ(run.out, "1 map checked: all passed\n");
    EXPECT_EQ(run.status, 0);
}

TEST(LevelChecker, MarineSizeDecidesWhichGapsArePassable) {
    const ProgramRun small = checkSmall({"--marine-size", "8", kFixtures + "/unreachable.tmx"});
    EXPECT_EQ(small.out, "1 map checked: all passed\n");
    EXPECT_EQ(small.status, 0);
}

// A level must fill the widest screen, name its layout family, and start nothing that matters
// under the HUD wherever the view comes to rest, on every screen width; what is in the clear
// passes. The marine's start is under the compass button on a 657-wide screen only.
TEST(LevelChecker, ScreenRulesCatchNarrowMapsUnknownLayoutsAndActorsUnderTheHud) {
    const std::string screen = kFixtures + "/screen_rules.tmx";
    const ProgramRun run = check({screen});
    EXPECT_EQ(problems(run, screen),
              (std::vector<std::string>{
                  "layout \"mazes\" is not one of rooms, caves, arenas, corridors",
                  "object 20: box at (336, 784) starts under the pause button with the view in the top-left corner of "
                  "a 640-wide screen",
                  "object 22: box at (786, 350) starts under the gun arrows with the view on the marine's start of a "
                  "640-wide screen",
                  "object 30: marine start at (656, 560) starts under the compass button with the view in the top-left "
                  "corner of a 657-wide screen",
                  "object 31: alien at (116, 108) starts under the move stick with the view in the bottom-left corner "
                  "of a 640-wide screen"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(checkSmall({screen}).status, 0);

    const std::string narrow = kFixtures + "/encodings.tmx";
    const std::vector<std::string> narrowProblems = problems(check({narrow}), narrow);
    ASSERT_GE(narrowProblems.size(), 2u);
    EXPECT_EQ(narrowProblems[0],
              "the map is 384 x 320 pixels, smaller than the widest screen's 1067 x 480: black bars beside it");
    EXPECT_EQ(narrowProblems[1], "the map has no \"layout\" property (rooms, caves, arenas or corridors)");
}

// A level of the campaign holds a VIP box (its only health) for every 15 aliens, a hole's wave
// counted with them, and its aliens do not stand in rank and file.
TEST(LevelChecker, CampaignRulesCatchTooLittleHealthAndAliensOnALattice) {
    const std::string map = kFixtures + "/health_and_lattice.tmx";
    const ProgramRun run = check({map});
    const std::vector<std::string> found = problems(run, map);
    for (const std::string& wanted :
         {std::string("1 VIP box for 18 aliens (and hole waves): at least one per 15, so 2"),
          std::string("aliens stand on a lattice: 100% of them have their nearest neighbour at the same offset (at "
                      "most 35%)")})
        EXPECT_NE(std::find(found.begin(), found.end(), wanted), found.end()) << wanted << "\n" << run.out;
    EXPECT_NE(
        run.out.find("(rooms): 12 aliens, 1 hole, 816 floor tiles: 1.47 aliens per 100 floor tiles; 1 VIP box "
                     "for 18 aliens and hole waves; 0 gold in boxes of coins; 100% share a nearest-neighbour offset"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(checkSmall({map}).status, 0) << "the rules are the campaign's, not every map's";
}

TEST(LevelChecker, BadArgumentsGiveUsageAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", kFixtures + "/encodings.tmx"},
        {"--marine-size"},
        {"--marine-size", "forty", kFixtures + "/encodings.tmx"},
        {"--marine-size", "4", kFixtures + "/encodings.tmx"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.empty() ? std::string("no arguments") : args[0]);
        const ProgramRun run = check(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("skarnox-levels: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: skarnox-levels"), std::string::npos);
    }
    const ProgramRun help = check({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: skarnox-levels"), std::string::npos);
}

}  // namespace
