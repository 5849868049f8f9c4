/*
 * Checks how Definition keeps the player's progress: values go in through its setters and are read
 * back through its getters, after a restart, or straight from the SQLite file. The fixture
 * supplies the profile's path, the captured log lines and restart(), which stands for a new start
 * of the game and begins a new log. Range checks happen on reading, not on writing, so a bad value
 * can be stored and still read as its default. The marine records are a copy of the profile and
 * follow it only when they are built or reloaded.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>

#include "ProfileFixture.h"
#include "game/data/DataMarine.h"

namespace {

// Everything really in the file, read past the game as the next process would: the game keeps its
// file for itself while it has it open.
std::map<std::string, long long> storedRows(const std::string& path) {
    // The store is closed from here on, so a test that goes on to use Definition calls restart()
    // first.
    eng::SettingsStore::instance().close();
    std::map<std::string, long long> rows;
    sqlite3* db = nullptr;
    // Opened read-only, a missing file is not created; the result is then an empty map.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // The text belongs to SQLite and lasts only until the next step; using it as a
                // std::string key copies it in time.
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
            }
        }
        // Statements must be finalized before the close, which otherwise refuses. A statement that
        // was never prepared is null, and finalizing null does nothing.
        sqlite3_finalize(stmt);
    }
    // Also needed after a failed open, because SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return rows;
}

// Counts whole lines that are equal, so a longer line that merely contains the text does not
// count.
int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

using DefinitionTest = ProfileFixture;

TEST_F(DefinitionTest, FreshInstallAfterInit) {
    Definition::init();
    EXPECT_TRUE(Definition::IsSound());
    EXPECT_TRUE(Definition::IsShake());
    EXPECT_EQ(Definition::getMoney(), 0);
    EXPECT_EQ(Definition::getCurrMarine(), 0);
    for (int m = 0; m < 5; ++m) {
        EXPECT_FALSE(Definition::getUnlockMarine(m)) << m;
        EXPECT_EQ(Definition::getNumAmmo(m), 0) << m;
    }
    EXPECT_EQ(Definition::getRateHeath(), 1);
    EXPECT_EQ(Definition::getCurrLevel(), 1);
    // 0 means open without stars, -1 means not opened; level 0, which does not exist, reads as -1
    // too.
    EXPECT_EQ(Definition::getStarFrLevel(1), 0);
    for (int level = 2; level <= 26; ++level) EXPECT_EQ(Definition::getStarFrLevel(level), -1) << level;
    EXPECT_EQ(Definition::getStarFrLevel(0), -1);
    // The only thing a start writes is the opening of level one.
    EXPECT_EQ(storedRows(profile), (std::map<std::string, long long>{{"star_level1", 0}}));
}

// The values differ from the defaults, so a getter that fell back to its default after the restart
// would be caught. The whole set of rows is compared, so a misspelt key or an extra write fails as
// well.
TEST_F(DefinitionTest, EveryEntryIsWrittenUnderItsKeyAndSurvivesARestart) {
    Definition::init();
    Definition::setSound(false);
    Definition::setShake(false);
    Definition::setMoney(4321);
    Definition::setCurrMarine(3);
    Definition::unlockMarine(3);
    Definition::setAmmo(4, 77);
    Definition::setRateHeath(5);
    Definition::setCurrLevel(13);
    Definition::setStarForLevel(12, 3);
    EXPECT_EQ(storedRows(profile), (std::map<std::string, long long>{{"isSound", 0},
                                                                     {"isShake", 0},
                                                                     {"gold", 4321},
                                                                     {"curr_marine", 3},
                                                                     {"unlock_marine3", 1},
                                                                     {"num_ammo4", 77},
                                                                     {"i_heath", 5},
                                                                     {"curr_level", 13},
                                                                     {"star_level1", 0},
                                                                     {"star_level12", 3}}));
    restart();
    EXPECT_FALSE(Definition::IsSound());
    EXPECT_FALSE(Definition::IsShake());
    EXPECT_EQ(Definition::getMoney(), 4321);
    EXPECT_EQ(Definition::getCurrMarine(), 3);
    EXPECT_TRUE(Definition::getUnlockMarine(3));
    // The neighbour of marine 3 stays locked, which shows that the index is part of the key.
    EXPECT_FALSE(Definition::getUnlockMarine(2));
    EXPECT_EQ(Definition::getNumAmmo(4), 77);
    EXPECT_EQ(Definition::getRateHeath(), 5);
    EXPECT_EQ(Definition::getCurrLevel(), 13);
    EXPECT_EQ(Definition::getStarFrLevel(12), 3);
    EXPECT_EQ(Definition::getStarFrLevel(13), -1);
}

// 1000 + 1000 - 300 gives 1700, while marine 1, under a key of its own, stays at 0.
TEST_F(DefinitionTest, AddAmmoAddsToWhatIsStored) {
    Definition::addAmmo(2, 1000);
    EXPECT_EQ(Definition::getNumAmmo(2), 1000);
    Definition::addAmmo(2, 1000);
    Definition::addAmmo(2, -300);
    EXPECT_EQ(Definition::getNumAmmo(2), 1700);
    EXPECT_EQ(Definition::getNumAmmo(1), 0);
}

// The setters accept these values as they are; the getters replace them, with 0 or, for the health
// rate, with 1.
TEST_F(DefinitionTest, StoredIndexesAndAmountsOutOfRangeReadAsTheirDefaults) {
    Definition::setCurrMarine(7);
    Definition::setMoney(-5);
    Definition::setAmmo(2, -3);
    Definition::setRateHeath(-2);
    restart();
    // Read twice, as the game does; each bad value is named once.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(Definition::getCurrMarine(), 0);
        EXPECT_EQ(Definition::getMoney(), 0);
        EXPECT_EQ(Definition::getNumAmmo(2), 0);
        EXPECT_EQ(Definition::getRateHeath(), 1);
    }
    EXPECT_EQ(countOf(log, "Settings: value of 'curr_marine' (7) is outside 0..4; using 0"), 1);
    // The five lines are one for the opening and four for the bad keys, although every key was
    // read twice.
    EXPECT_EQ(log.size(), 5u);  // the opening of level one, then one line a key
    // -1 lies just below the range and 4 is its upper end, so both limits are covered.
    Definition::setCurrMarine(-1);
    EXPECT_EQ(Definition::getCurrMarine(), 0);
    Definition::setCurrMarine(4);
    EXPECT_EQ(Definition::getCurrMarine(), 4);
}

// 10 below the limit plus 250 would overflow an int, so the sum has to be capped. Taking INT_MAX
// away again then gives exactly 0, which shows that the cap itself was stored.
TEST_F(DefinitionTest, GoldAndBulletsStopAtTheLargestInt) {
    Definition::setMoney(INT_MAX - 10);
    Definition::addMoney(250);
    EXPECT_EQ(Definition::getMoney(), INT_MAX);
    Definition::addMoney(-INT_MAX);
    EXPECT_EQ(Definition::getMoney(), 0);
    Definition::setAmmo(1, INT_MAX - 5);
    Definition::addAmmo(1, 1000);
    EXPECT_EQ(Definition::getNumAmmo(1), INT_MAX);
}

TEST_F(DefinitionTest, LevelOneIsOpenedAtEveryStartUntilALevelIsCompleted) {
    const std::string opening = "SET STAR FOR LEVEL: 1 VALUE: 0";
    for (int start = 0; start < 3; ++start) {
        restart();
        EXPECT_EQ(log, std::vector<std::string>{opening}) << "start " << start;
    }
    // Level 1 completed with 2 stars, as the result dialog stores it.
    Definition::setCurrLevel(2);
    // The next level is opened first and the finished one gets its stars after it; the stored 2
    // for level 1 must then survive the restarts below.
    Definition::setStarForLevel(2, 0);
    Definition::setStarForLevel(1, 2);
    EXPECT_EQ(countOf(log, "SET CURR LEVEL: 2"), 1);
    EXPECT_EQ(countOf(log, "SET STAR FOR LEVEL: 2 VALUE: 0"), 1);
    for (int start = 0; start < 2; ++start) {
        restart();
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty log.
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(Definition::getStarFrLevel(1), 2);
    }
}

// Status 0 marks the current marine, 1 an unlocked one and 2 a locked one.
TEST_F(DefinitionTest, MarineRecordsFollowTheProfileOnReload) {
    Definition::init();
    Definition::setCurrMarine(3);
    Definition::unlockMarine(3);
    Definition::unlockMarine(1);
    Definition::setAmmo(1, 500);
    // The records keep their values until they are reloaded.
    EXPECT_EQ(Definition::arrMarine.at(3)->status, 2);
    Definition::reloadArrMarine();
    // Marine 3 is both unlocked and current, and current wins: 0. Marine 0 is neither any more, so
    // it drops to 2.
    const int status[5] = {2, 1, 2, 0, 2};
    for (int m = 0; m < 5; ++m) EXPECT_EQ(Definition::arrMarine.at(m)->status, status[m]) << m;
    EXPECT_EQ(Definition::arrMarine.at(1)->numAmmo, 500);

    // A new start builds the records from the profile as it stands.
    Definition::setAmmo(3, 42);
    // No reload is needed here: the start itself reads the statuses and the 42 bullets from the
    // profile.
    restart();
    for (int m = 0; m < 5; ++m) EXPECT_EQ(Definition::arrMarine.at(m)->status, status[m]) << m;
    EXPECT_EQ(Definition::arrMarine.at(3)->numAmmo, 42);
    EXPECT_EQ(Definition::arrMarine.at(0)->marinePrice, 0);
}
