// The bot plays every level headless, with the two sticks only, and completes it; the recorded bot
// run of every level (its golden replay) still completes that level when it is played back without
// the bot. Up to level 18 the profile is fresh (the starter marine); from level 19 on it holds the
// gun the campaign's shop has bought by then, marine 1 with 1000 bullets, as the close-quarters
// levels there are lost with the starter's gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "ProfileFile.h"
#include "support/ContentPack.h"
#include "support/TempDir.h"
#include "tools/ProgramRun.h"

namespace {

constexpr int kLevels = 26;
// The first level played with the shop's gun (the recorder of the golden replays agrees).
constexpr int kShopGunFrom = 19;
// A stuck bot fails at this bound (15 minutes of game time) instead of hanging.
const char* const kFrameBound = "54000";

struct Outcome {
    int level = 0;
    int rating = 0;
    int seconds = 0;
    int kills = 0;
};

std::optional<Outcome> completed(const std::string& line) {
    static const std::regex pattern(R"(AUTOPLAY level (\d+): COMPLETED rating (\d+) seconds (\d+) kills (\d+))");
    std::smatch m;
    if (!std::regex_search(line, m, pattern)) return std::nullopt;
    return Outcome{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

// The stars the result dialog stores for a rating.
int storedStars(int rating) { return rating >= 5 ? 3 : rating >= 3 ? 2 : rating >= 1 ? 1 : 0; }

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

long count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

std::string golden(int level) { return std::string(SKARNOX_GOLDEN_DIR) + "/level" + std::to_string(level) + ".replay"; }

class LevelRun : public ::testing::Test {
protected:
    sktest::TempDir dir;

    // The profile level `level` is played on: fresh, or holding the shop's gun.
    void prepareProfile(int level) {
        if (level < kShopGunFrom) return;
        sktest::ProgramRun first = sktest::ProgramRun::run(
            SKARNOX_RUNNER_BIN, {"--headless", "--frames", "5", "--profile", dir.file("profile.db"), "--log",
                                 dir.file("first.log"), "--content", sktest::contentPack()});
        ASSERT_EQ(first.status, 0) << first.err;
        sktest::ProfileFile profile(dir.file("profile.db"));
        ASSERT_TRUE(profile.set("unlock_marine1", 1));
        ASSERT_TRUE(profile.set("curr_marine", 1));
        ASSERT_TRUE(profile.set("num_ammo1", 1000));
    }

    sktest::ProgramRun run(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless",        "--profile", dir.file("profile.db"), "--log",
                                         dir.file("run.log"), "--content", sktest::contentPack()};
        args.insert(args.end(), extra.begin(), extra.end());
        return sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, args);
    }

    // The profile and the log say the level was completed once, with `rating`.
    void expectCompleted(int level, int rating) {
        std::vector<std::string> log = readLines(dir.file("run.log"));
        EXPECT_EQ(count(log, "RELOAD LEVEL: " + std::to_string(level)), 1);
        EXPECT_EQ(count(log, "SHOW DIALOG COMPLETED, Next level: " + std::to_string(level + 1)), 1);
        sktest::ProfileFile profile(dir.file("profile.db"));
        EXPECT_EQ(profile.get("curr_level"), level + 1);
        EXPECT_EQ(profile.get("star_level" + std::to_string(level)), storedStars(rating));
        EXPECT_GE(profile.get("gold").value_or(0), rating * 50);
    }
};

std::string levelName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

// The bot's play turns on its seed (the aliens' shots, the gifts, the fractions of a pixel the
// physics moves them by): each level is played from a few seeds, so that a level the bot wins on
// one seed only does not pass for a level it can win.
constexpr int kSeedBases[] = {100, 200, 300};

class BotPlays : public LevelRun, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(BotPlays, TheLevelToTheEndAndCompletesIt) {
    const auto [level, seedBase] = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepareProfile(level));
    sktest::ProgramRun r = run({"--autoplay", "--level", std::to_string(level), "--seed",
                                std::to_string(seedBase + level), "--frames", kFrameBound});
    std::vector<std::string> out = r.outLines();
    ASSERT_EQ(out.size(), 1u) << r.out;
    ASSERT_EQ(r.status, 0) << out[0];
    std::optional<Outcome> outcome = completed(out[0]);
    ASSERT_TRUE(outcome) << out[0];
    EXPECT_EQ(outcome->level, level);
    EXPECT_GE(outcome->rating, 1);
    EXPECT_LE(outcome->rating, 5);
    expectCompleted(level, outcome->rating);
}

std::string levelAndSeedName(const ::testing::TestParamInfo<BotPlays::ParamType>& info) {
    const auto [level, seedBase] = info.param;
    return "Level" + std::to_string(level) + "Seed" + std::to_string(seedBase + level);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BotPlays,
                         ::testing::Combine(::testing::Range(1, kLevels + 1), ::testing::ValuesIn(kSeedBases)),
                         levelAndSeedName);

class GoldenReplay : public LevelRun, public ::testing::WithParamInterface<int> {};

TEST_P(GoldenReplay, StillCompletesItsLevelWithTheRecordedRating) {
    const int level = GetParam();
    // The recording ends with the bot's own report of how the run went.
    std::vector<std::string> file = readLines(golden(level));
    ASSERT_FALSE(file.empty()) << golden(level);
    std::optional<Outcome> recorded = completed(file.back());
    ASSERT_TRUE(recorded) << file.back();
    ASSERT_EQ(recorded->level, level);

    ASSERT_NO_FATAL_FAILURE(prepareProfile(level));
    sktest::ProgramRun r = run({"--replay", golden(level), "--level", std::to_string(level)});
    ASSERT_EQ(r.status, 0) << r.err;
    expectCompleted(level, recorded->rating);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GoldenReplay, ::testing::Range(1, kLevels + 1), levelName);

class Autoplay : public LevelRun {};

TEST_F(Autoplay, WithoutALevelPlaysTheProfilesCurrentOneAndRunningOutOfFramesIsATimeout) {
    sktest::ProgramRun first = run({"--autoplay", "--seed", "5", "--frames", kFrameBound});
    EXPECT_EQ(first.status, 0);
    EXPECT_NE(first.out.find("AUTOPLAY level 1: COMPLETED"), std::string::npos) << first.out;
    // Level 1 won: the profile's current level is now 2.
    sktest::ProgramRun second = run({"--autoplay", "--seed", "5", "--frames", kFrameBound});
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("AUTOPLAY level 2: COMPLETED"), std::string::npos) << second.out;

    sktest::ProgramRun cut = run({"--autoplay", "--level", "26", "--frames", "300"});
    EXPECT_EQ(cut.status, 3);
    EXPECT_EQ(cut.outLines(), std::vector<std::string>{"AUTOPLAY level 26: TIMEOUT after 300 frames"});
}

// Runs in which the bot once walked to and fro between two stand-off spots for good (the marine
// at full health, the level going nowhere) until a bound stopped it. Without --frames, so that
// only the bot's own bound could end a stuck run. The starter marine: a fresh profile.
TEST_F(Autoplay, NeverWalksToAndFroForGoodWhereItOnceDid) {
    struct Case {
        int level, seed;
    };
    for (const Case c : {Case{26, 1}, Case{20, 6}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        sktest::ProgramRun r =
            run({"--autoplay", "--level", std::to_string(c.level), "--seed", std::to_string(c.seed)});
        std::vector<std::string> out = r.outLines();
        ASSERT_EQ(out.size(), 1u) << r.out;
        EXPECT_EQ(out[0].find("TIMEOUT"), std::string::npos) << out[0];
        EXPECT_TRUE(r.status == 0 || r.status == 1) << out[0];
    }
}

// The bot that plays as a person does reports as the plain one does, and the same seed plays the
// same game: its aim errors come from the seed too.
TEST_F(Autoplay, AsAPersonItCompletesTheFirstLevelTheSameWayForTheSameSeed) {
    sktest::ProgramRun once = run({"--autoplay-human", "--level", "1", "--seed", "5", "--frames", kFrameBound});
    sktest::ProgramRun again = run({"--autoplay-human", "--level", "1", "--seed", "5", "--frames", kFrameBound});
    EXPECT_EQ(once.status, 0);
    EXPECT_NE(once.out.find("AUTOPLAY level 1: COMPLETED"), std::string::npos) << once.out;
    EXPECT_EQ(once.outLines(), again.outLines());
}

TEST_F(Autoplay, CannotBeMixedWithAReplay) {
    for (const char* bot : {"--autoplay", "--autoplay-human"}) {
        sktest::ProgramRun r = run({bot, "--replay", golden(1)});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("skarnox: --autoplay and --replay cannot be used together"), std::string::npos) << r.err;
    }
}

}  // namespace
