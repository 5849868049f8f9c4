// Paths a player takes through the game, played from replay files on the headless runner: into a
// level and back out through the pause dialog, and a purchase in the shop that is still there when
// the game is started again on the same profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ProfileFile.h"
#include "support/ContentPack.h"
#include "support/TempDir.h"
#include "tools/ProgramRun.h"

namespace {

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Index of the first line equal to `line` at or after `from`, or -1.
long find(const std::vector<std::string>& lines, const std::string& line, long from = 0) {
    auto it = std::find(lines.begin() + std::min<long>(from, static_cast<long>(lines.size())), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
}

std::string replay(const char* name) { return std::string(SKARNOX_REPLAY_DIR) + "/" + name; }

class PlayerPath : public ::testing::Test {
protected:
    sktest::TempDir dir;

    sktest::ProgramRun run(const std::string& log, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless",  "--profile", dir.file("profile.db"), "--log",
                                         dir.file(log), "--content", sktest::contentPack()};
        args.insert(args.end(), extra.begin(), extra.end());
        return sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, args);
    }
};

TEST_F(PlayerPath, FromTheSplashIntoALevelAndBackToTheLevelSelectionThroughThePauseMenu) {
    sktest::ProgramRun r =
        run("run.log", {"--replay", replay("splash_level_pause_menu.replay"), "--frames", "600", "--screenshot",
                        "260:" + dir.file("selection.png"), "--screenshot", "600:" + dir.file("back.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> log = readLines(dir.file("run.log"));
    long menu = find(log, "HAS SpriteSheet");
    long selection = find(log, "LEVEL DONE INIT", menu);
    long level = find(log, "CHANGE TO LEVEL: 1", selection);
    long intro = find(log, "DONE SHOWING TEXT", level);
    long paused = find(log, "SHOW DIALOG", intro);
    long rebuilt = find(log, "Num level: 1 Max: 13", paused);
    ASSERT_GE(menu, 0);
    EXPECT_GT(selection, menu);
    EXPECT_GT(level, selection);
    EXPECT_GT(intro, level) << "the level ran";
    EXPECT_GT(paused, intro) << "the pause button paused it";
    EXPECT_GT(rebuilt, paused) << "the menu button went back and the level selection rebuilt its buttons";
    // Back where the player chose the level, the screen is the same as then.
    std::string before = slurp(dir.file("selection.png"));
    EXPECT_GT(before.size(), 1000u);
    EXPECT_TRUE(before == slurp(dir.file("back.png")));
}

TEST_F(PlayerPath, AShopPurchaseSurvivesARestartOnTheSameProfile) {
    // A profile that has played before and saved up 5000 gold.
    ASSERT_EQ(run("first.log", {"--frames", "5"}).status, 0);
    sktest::ProfileFile profile(dir.file("profile.db"));
    ASSERT_TRUE(profile.set("gold", 5000));
    ASSERT_EQ(profile.get("i_heath"), std::nullopt) << "fresh: no health upgrade bought yet";

    sktest::ProgramRun buy = run("buy.log", {"--replay", replay("shop_heath.replay"), "--frames", "320"});
    ASSERT_EQ(buy.status, 0) << buy.err;
    EXPECT_EQ(profile.get("gold"), 3500);
    std::optional<int> rate = profile.get("i_heath");
    ASSERT_TRUE(rate);

    // Started again: the shop builds on what was bought, the second upgrade costs from what was left.
    sktest::ProgramRun again = run("again.log", {"--replay", replay("shop_heath.replay"), "--frames", "320"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(profile.get("gold"), 2000);
    EXPECT_EQ(profile.get("i_heath"), *rate + 1);
}

}  // namespace
