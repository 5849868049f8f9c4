// The whole campaign as the plain bot plays it with the shop: levels 1 to 26 in order on one
// profile, every one of them won at the first attempt (the all-levels check of the balance).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ProgramRun.h"

#ifdef SKARNOX_CAMPAIGN_BIN

namespace {

using sktest::ProgramRun;

// The table's rows, one per level: the cells between the bars.
std::vector<std::vector<std::string>> rows(const ProgramRun& run) {
    std::vector<std::vector<std::string>> out;
    for (const std::string& line : run.outLines()) {
        if (line.rfind("| ", 0) != 0 || line.rfind("| level", 0) == 0) continue;
        std::vector<std::string> cells;
        for (size_t at = 2; at < line.size();) {
            size_t bar = line.find(" | ", at);
            if (bar == std::string::npos) bar = line.size() - 2;
            cells.push_back(line.substr(at, bar - at));
            at = bar + 3;
        }
        out.push_back(cells);
    }
    return out;
}

TEST(Campaign, WithTheShopTheBotWinsAllTwentySixLevelsInOrder) {
    const ProgramRun run = ProgramRun::run(SKARNOX_CAMPAIGN_BIN, {"--runner", SKARNOX_RUNNER_BIN, "--bot", "plain"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const auto table = rows(run);
    ASSERT_EQ(table.size(), 26u) << run.out;
    bool shopped = false;
    for (size_t i = 0; i < table.size(); ++i) {
        ASSERT_GE(table[i].size(), 15u) << run.out;
        EXPECT_EQ(table[i][0], std::to_string(i + 1));
        EXPECT_EQ(table[i][6], "won") << "level " << i + 1;
        EXPECT_EQ(table[i][7], "1") << "level " << i + 1 << " needed a replay";
        shopped = shopped || table[i][14] != "-";
    }
    EXPECT_TRUE(shopped) << "the campaign never spent its gold";
}

}  // namespace

#endif  // SKARNOX_CAMPAIGN_BIN
