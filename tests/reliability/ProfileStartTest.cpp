// The game's profile starts whatever is found where the settings file should be: a broken file is
// kept aside untouched, a folder in the way or a file another process holds is left alone; either
// way one clear log line, and the player starts from a fresh profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/Definition.h"
#include "support/SqliteLockHolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> keptAside(const std::string& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos && !name.ends_with("-wal")) found.push_back(entry.path());
    }
    return found;
}

void expectFreshProfile() {
    EXPECT_TRUE(Definition::IsSound());
    EXPECT_EQ(Definition::getMoney(), 0);
    EXPECT_EQ(Definition::getCurrMarine(), 0);
    EXPECT_FALSE(Definition::getUnlockMarine(2));
    EXPECT_EQ(Definition::getCurrLevel(), 1);
    EXPECT_EQ(Definition::getStarFrLevel(1), 0);
    EXPECT_EQ(Definition::getStarFrLevel(2), -1);
}

}  // namespace

TEST(ProfileStart, BrokenOrHeldSettingsFileStillGivesAPlayableProfile) {
    const struct {
        const char* name;
        // Puts something in the file's place; returns a check that it is still there, unharmed.
        std::function<std::function<void()>(const sktest::TempDir&, const std::string&)> prepare;
        bool movedAside;
        bool held;
        // With nowhere to write, the end of the run says what was lost.
        bool lost = false;
    } cases[] = {
        {"corrupt file",
         [](const sktest::TempDir& dir, const std::string&) -> std::function<void()> {
             std::string bytes = "SQLite format 3" + std::string(4000, '\x7f');
             dir.write("settings.db", bytes);
             return [&dir, bytes] {
                 auto aside = keptAside(dir.path());
                 ASSERT_EQ(aside.size(), 1u);
                 EXPECT_EQ(eng::Files::readAll(aside[0].string()), bytes);
             };
         },
         true, false},
        {"folder in its place",
         [](const sktest::TempDir& dir, const std::string& path) -> std::function<void()> {
             dir.write("settings.db/keep.txt", "saved game");
             return [&dir, path] {
                 EXPECT_TRUE(keptAside(dir.path()).empty());
                 EXPECT_EQ(eng::Files::readAll(path + "/keep.txt"), "saved game");
             };
         },
         false, false, true},
        {"held by another process",
         [](const sktest::TempDir& dir, const std::string& path) -> std::function<void()> {
             eng::SettingsStore::instance().setFile(path);
             Definition::init();
             Definition::setMoney(1234);
             Definition::setCurrLevel(5);
             Definition::unlockMarine(2);
             eng::SettingsStore::instance().close();
             return [&dir, path] {
                 EXPECT_TRUE(keptAside(dir.path()).empty());
                 eng::SettingsStore::instance().setFile(path);
                 EXPECT_EQ(Definition::getMoney(), 1234);
                 EXPECT_EQ(Definition::getCurrLevel(), 5);
                 EXPECT_TRUE(Definition::getUnlockMarine(2));
                 eng::SettingsStore::instance().close();
             };
         },
         false, true},
    };
    eng::Log::setEchoToStderr(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sktest::TempDir dir;
        std::string path = dir.file("settings.db");
        auto unharmed = c.prepare(dir, path);
        {
            // A file that stays in place is held by another process while the game starts.
            std::unique_ptr<sktest::SqliteLockHolder> holder;
            if (c.held) {
                holder = std::make_unique<sktest::SqliteLockHolder>(path,
                                                                    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                                                    "UPDATE settings SET value = value;");
                ASSERT_TRUE(holder->locked());
            }
            std::vector<std::string> settingsLines;
            int sink = eng::Log::addSink([&](const std::string& line) {
                if (line.rfind("Settings:", 0) == 0) settingsLines.push_back(line);
            });
            eng::SettingsStore::instance().setFile(path);
            Definition::init();
            expectFreshProfile();
            // The run goes on and its own purchases are seen at once.
            Definition::setMoney(70);
            EXPECT_EQ(Definition::getMoney(), 70);
            eng::SettingsStore::instance().close();
            eng::Log::removeSink(sink);
            ASSERT_EQ(settingsLines.size(), c.lost ? 2u : 1u);
            EXPECT_NE(settingsLines[0].find(path), std::string::npos) << settingsLines[0];
            if (c.lost) {
                EXPECT_NE(settingsLines[1].find("lost"), std::string::npos) << settingsLines[1];
            }
        }
        unharmed();
        if (c.movedAside) {
            // The fresh file took the run's writes.
            eng::SettingsStore::instance().setFile(path);
            EXPECT_EQ(Definition::getMoney(), 70);
            eng::SettingsStore::instance().close();
        }
    }
    eng::Log::setEchoToStderr(true);
}
