/*
 * Runs the settings store against real files and checks both what its getters return and what is
 * left on disk. A typical test writes a profile through one store, ends that store's life, then
 * reads the file with a second store or through plain SQLite. Killed runs are played by a forked
 * child that leaves with _exit; damaged, locked, unreadable, full and replaced files are set up by
 * helpers or file operations. When the profile cannot be read, the store is expected to answer
 * with defaults, keep the session's own values readable and leave the player's data recoverable.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreVfs.h"
#include "support/ReadFault.h"
#include "support/SmallDisk.h"
#include "support/SqliteLockHolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Collects the log lines written during its scope. The sink holds a pointer to this object, so an
// instance must stay where it was built, and the destructor removes the sink before the vector
// goes. The vector is declared ahead of the id because registering the sink happens in the id's
// initialiser.
struct LogCapture {
    std::vector<std::string> lines;
    int id;
    LogCapture() : id(eng::Log::addSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { eng::Log::removeSink(id); }
};

// Lists the databases that were set aside in a folder, without looking into subfolders. A log or
// journal moved along with its database is left out, so one profile set aside counts as one entry.
std::vector<fs::path> asideFiles(const std::string& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool journal = name.ends_with("-wal") || name.ends_with("-journal");
        if (name.find(".unreadable-") != std::string::npos && !journal) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Reads what is really in the file, bypassing the store.
std::vector<std::pair<std::string, long long>> rawRows(const std::string& path) {
    sqlite3* db = nullptr;
    std::vector<std::pair<std::string, long long>> rows;
    // Opened read-only and without the create flag, so a missing file fails here instead of
    // turning into a new empty database.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The fixed order lets callers compare the rows with a literal list, which therefore has to be
    // sorted by key.
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY key", -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_int64(stmt, 1));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

}  // namespace

TEST(SettingsStore, ValuesSurviveReopeningTheFile) {
    sktest::TempDir dir;
    std::string path = dir.file("profile/settings.db");
    {
        // No close is called: the end of this scope has to let go of the file and leave the values
        // in it for the next store.
        eng::SettingsStore store;
        store.setFile(path);
        EXPECT_TRUE(store.getBool("isSound", true));
        EXPECT_EQ(store.getInt("gold", 7), 7);
        store.setBool("isSound", false);
        store.setInt("gold", 1250);
        // A second set of the same key replaces the first; the raw rows below hold a single gold
        // of -40.
        store.setInt("gold", -40);
        store.setInt("big", 2147483647);
    }
    eng::SettingsStore again;
    again.setFile(path);
    EXPECT_FALSE(again.getBool("isSound", true));
    EXPECT_EQ(again.getInt("gold", 0), -40);
    EXPECT_EQ(again.getInt("big", 0), 2147483647);
    EXPECT_EQ(again.getInt("absent", -1), -1);
    again.close();
    // The key "absent" was read with a default and has no row, so a read stores nothing. The bool
    // is kept as the number 0.
    EXPECT_EQ(rawRows(path),
              (std::vector<std::pair<std::string, long long>>{{"big", 2147483647}, {"gold", -40}, {"isSound", 0}}));
}

TEST(SettingsStore, AWriteSurvivesAProcessThatDiesRightAfterIt) {
    sktest::TempDir dir;
    std::string path = dir.file("settings.db");
    // The parent has no store open at this point, so the child inherits no SQLite connection; one
    // must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::SettingsStore store;
        store.setFile(path);
        store.setInt("gold", 640);
        store.setBool("unlock_marine2", true);
        _exit(0);  // no close, no destructors: as if the process were killed
    }
    int status = 0;
    // Waiting for the child to end also means its file locks are gone before the parent opens the
    // same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    eng::SettingsStore store;
    store.setFile(path);
    EXPECT_EQ(store.getInt("gold", 0), 640);
    EXPECT_TRUE(store.getBool("unlock_marine2", false));
}

// A session's sets wait for no disk, its first one included (a level's end, in the middle of play):
// the log's syncs are made as the profile opens; the checkpoint at close waits for the disk.
TEST(SettingsStore, NoSetOfASessionWaitsForTheDisk) {
    sktest::TempDir dir;
    std::string path = dir.file("settings.db");
    {
        // An earlier session creates the file, so the one measured below opens an existing
        // profile.
        eng::SettingsStore store;
        store.setFile(path);
        store.setInt("gold", 10);
    }
    eng::SettingsStore store;
    store.setFile(path);
    ASSERT_EQ(store.open(), eng::SettingsStore::Opening::Opened);
    // The counter is read after the open, which leaves the syncs made by opening out of the
    // comparison.
    const unsigned long opened = eng::StoreVfs::syncs();
    store.setInt("gold", 20);
    {
        // The transaction commits as it goes out of scope, so the count taken after the brace
        // covers the commit as well as the sets.
        eng::SettingsStore::Transaction levelEnd(store);
        store.setInt("stars1", 3);
        store.setInt("curr_level", 2);
    }
    EXPECT_EQ(eng::StoreVfs::syncs(), opened);
    EXPECT_TRUE(store.close());
    // Shows that the counter does move when the disk is waited for, without which the equality
    // above would prove little.
    EXPECT_GT(eng::StoreVfs::syncs(), opened);
    EXPECT_EQ(rawRows(path),
              (std::vector<std::pair<std::string, long long>>{{"curr_level", 2}, {"gold", 20}, {"stars1", 3}}));
}

TEST(SettingsStore, ATransactionReachesTheFileWholeOrNotAtAll) {
    sktest::TempDir dir;
    std::string path = dir.file("settings.db");
    {
        eng::SettingsStore store;
        store.setFile(path);
        store.setInt("gold", 3000);
    }
    // Killed in the middle of a change: nothing of it is in the file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::SettingsStore store;
        store.setFile(path);
        // Still alive when the child calls _exit, so its destructor never runs and the change is
        // never committed.
        eng::SettingsStore::Transaction purchase(store);
        store.setInt("gold", 800);
        {
            // The inner transaction does end normally. It must not commit by itself: the unlock
            // would then be in the file without the payment.
            eng::SettingsStore::Transaction inner(store);
            store.setBool("unlock_marine2", true);
        }
        // Inside the transaction the child must see its own uncommitted values. The exit code
        // carries the result, since a failed expectation in the child would not reach the parent's
        // test result.
        _exit(store.getInt("gold", 0) == 800 && store.getBool("unlock_marine2", false) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(rawRows(path), (std::vector<std::pair<std::string, long long>>{{"gold", 3000}}));

    // Completed, every value is there.
    eng::SettingsStore store;
    store.setFile(path);
    {
        eng::SettingsStore::Transaction purchase(store);
        // Reads its own starting value inside the transaction: 3000 - 2200 leaves 800.
        store.setInt("gold", store.getInt("gold", 0) - 2200);
        store.setBool("unlock_marine1", true);
    }
    store.close();
    EXPECT_EQ(rawRows(path), (std::vector<std::pair<std::string, long long>>{{"gold", 800}, {"unlock_marine1", 1}}));
}

TEST(SettingsStore, TheFileIsHeldForThisProcessAlone) {
    sktest::TempDir dir;
    std::string path = dir.file("settings.db");
    eng::SettingsStore store;
    store.setFile(path);
    // The parent has to hold the file before the fork, otherwise the child could open it first.
    ASSERT_EQ(store.open(), eng::SettingsStore::Opening::Opened);
    store.setInt("curr_level", 3);
    // A second game on the same file is told it is in use and writes nothing to it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Affects the child's copy of the logger only; the parent's output stays as it was.
        eng::Log::setEchoToStderr(false);
        eng::SettingsStore other;
        other.setFile(path);
        bool inUse = other.open() == eng::SettingsStore::Opening::InUse;
        // The child's 9 lives in its own memory: it reads it back, while the parent and the file
        // keep 3.
        other.setInt("curr_level", 9);
        _exit(inUse && other.getInt("curr_level", 0) == 9 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(store.getInt("curr_level", 0), 3);
    // Closed before the raw read, because the store keeps other connections out while it has the
    // file.
    store.close();
    EXPECT_EQ(rawRows(path), (std::vector<std::pair<std::string, long long>>{{"curr_level", 3}}));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // WAL mode is recorded in the database file itself, so a fresh connection reports it even
    // after the store has closed.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SettingsStore, KeysAreStoredExactlyAsGiven) {
    sktest::TempDir dir;
    std::string path = dir.file("settings.db");
    // Quotes, a piece of SQL and format specifiers would each break a key that was pasted into a
    // statement or used as a format string.
    const std::vector<std::string> keys = {"it's", "say \"hi\"", "x'); DROP TABLE settings; --", "star_level12",
                                           "%s%d"};
    {
        eng::SettingsStore store;
        store.setFile(path);
        // Values start at 10, so each key has a number of its own and none equals the default 0
        // used when reading back.
        for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 10);
        for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.getInt(keys[i], 0), static_cast<int>(i) + 10);
    }
    auto rows = rawRows(path);
    ASSERT_EQ(rows.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        // Rows come back sorted by key, not in the order of the list, so each pair is searched
        // for. With the equal sizes checked above, no extra row can hide.
        EXPECT_NE(std::find(rows.begin(), rows.end(), std::make_pair(keys[i], (long long)i + 10)), rows.end())
            << keys[i];
    }
}

TEST(SettingsStore, UnreadableFileIsKeptAsideAndDefaultsApply) {
    // A real store file to cut short, plus plain garbage.
    sktest::TempDir source;
    std::string good = source.file("good.db");
    {
        eng::SettingsStore store;
        store.setFile(good);
        // Enough rows to spread the table over several pages, so that cutting the file in half
        // loses real content.
        for (int i = 0; i < 200; ++i) store.setInt("star_level" + std::to_string(i), i % 4);
    }
    std::string whole = *eng::Files::readAll(good);
    ASSERT_GT(whole.size(), 8192u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The three cases break at different depths: no SQLite header at all, the 100-byte header with
    // nothing after it, and a valid start whose later pages are gone. Page sizes are powers of two
    // from 512 up, so half the file plus 7 bytes is never a whole number of pages.
    const std::vector<Case> cases = {
        {"garbage", std::string("this is not a database, just some words\n") + std::string(3000, 'x')},
        {"header only", whole.substr(0, 100)},
        {"cut in the middle", whole.substr(0, whole.size() / 2 + 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sktest::TempDir dir;
        std::string path = dir.write("settings.db", c.bytes);
        LogCapture log;
        eng::SettingsStore store;
        store.setFile(path);
        EXPECT_EQ(store.getInt("star_level3", -1), -1);
        EXPECT_TRUE(store.getBool("isSound", true));

        auto aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // The damaged file must be kept byte for byte, so that whatever can be recovered from it
        // still can be.
        EXPECT_EQ(*eng::Files::readAll(aside[0].string()), c.bytes);
        // One line for the whole event, and it names both the original path and the new one, so
        // the player's file can be found.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(aside[0].string()), std::string::npos) << log.lines[0];

        // The fresh file takes writes and keeps them.
        store.setInt("gold", 5);
        store.close();
        // Asked of the same store after its close: the value must still be readable.
        EXPECT_EQ(store.getInt("gold", 0), 5);
    }
}

TEST(SettingsStore, FileLockedByAnotherProcessIsLeftAloneAndDefaultsApply) {
    struct Case {
        const char* name;
        const char* lockSql;
    };
    // A writer that keeps the file for itself, and one that lets others read but not write.
    const Case cases[] = {
        {"exclusive locking mode", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = 1;"},
        {"write transaction", "BEGIN EXCLUSIVE; UPDATE settings SET value = 2;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sktest::TempDir dir;
        std::string path = dir.file("settings.db");
        {
            eng::SettingsStore store;
            store.setFile(path);
            store.setInt("gold", 99);
        }
        // The bytes are taken before the lock is, to be compared once both the holder and the
        // store are gone.
        std::string before = *eng::Files::readAll(path);
        {
            // Declared before the store, so it is destroyed after it: the lock lasts through the
            // store's whole life, its destructor included.
            sktest::SqliteLockHolder holder(path, c.lockSql);
            ASSERT_TRUE(holder.locked());
            LogCapture log;
            eng::SettingsStore store;
            store.setFile(path);
            // The default and not 99: what cannot be read is not guessed at. The 5 set next is
            // then served from memory.
            EXPECT_EQ(store.getInt("gold", 0), 0);
            store.setInt("gold", 5);
            EXPECT_EQ(store.getInt("gold", 0), 5);
            // Two reads and a write ran into the same lock, yet it is reported once.
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find("in use by another process"), std::string::npos) << log.lines[0];
        }
        // Nothing was moved or written: the next start finds the player's gold.
        EXPECT_TRUE(asideFiles(dir.path()).empty());
        EXPECT_EQ(*eng::Files::readAll(path), before);
        eng::SettingsStore next;
        next.setFile(path);
        // Also shows that the holder's UPDATE, begun without a commit in its SQL, left no trace.
        EXPECT_EQ(next.getInt("gold", 0), 99);
    }
}

TEST(SettingsStore, FileWithoutReadPermissionIsLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads the file whatever its permissions";
    sktest::TempDir dir;
    std::string path = dir.file("settings.db");
    {
        eng::SettingsStore store;
        store.setFile(path);
        store.setInt("gold", 99);
    }
    // Taken away after the first store has gone, so it is the next start that meets the unreadable
    // file.
    fs::permissions(path, fs::perms::none);
    LogCapture log;
    eng::SettingsStore store;
    store.setFile(path);
    EXPECT_EQ(store.getInt("gold", 0), 0);
    // Lack of permission says nothing about the content, so the file is not treated as damaged and
    // moved.
    EXPECT_TRUE(asideFiles(dir.path()).empty());
    EXPECT_EQ(log.lines.size(), 1u);
    // Readable again, but this run saw defaults in place of the player's values: what it sets
    // now may be computed from them, so it is not saved over them.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    store.setInt("gold", 120);
    // The false result tells the caller that the 120 was not saved.
    EXPECT_FALSE(store.close());
    EXPECT_EQ(rawRows(path), (std::vector<std::pair<std::string, long long>>{{"gold", 99}}));
}

TEST(SettingsStore, AReadThatFailsWhileTheFileIsOpenedIsNoProofOfDamage) {
    sktest::TempDir source;
    const std::string good = source.file("settings.db");
    {
        eng::SettingsStore store;
        store.setFile(good);
        // One transaction puts all 82 values in with a single commit.
        eng::SettingsStore::Transaction all(store);
        store.setInt("gold", 15150);
        store.setInt("curr_level", 7);
        for (int i = 0; i < 80; ++i) store.setInt("star_level" + std::to_string(i), i % 4);
    }
    const std::string bytes = *eng::Files::readAll(good);
    // Every read a start makes of the file, failed in turn.
    int reads = 0;
    {
        // Told to fail read 0, the helper fails none, as the full value below confirms, and only
        // counts. The count sets the range of the loop that follows.
        sktest::ReadFault count(good, 0);
        eng::SettingsStore store;
        store.setFile(good);
        EXPECT_EQ(store.getInt("gold", 0), 15150);
        store.close();
        reads = count.reads();
    }
    // With too few reads the loop would run hardly at all and the test would pass without trying
    // much.
    ASSERT_GE(reads, 3);
    for (int k = 1; k <= reads; ++k) {
        SCOPED_TRACE("read " + std::to_string(k) + " of " + std::to_string(reads) + " fails");
        sktest::TempDir dir;
        // Each round starts from a fresh copy, because a run that reads the profile whole also
        // writes its purchase into it.
        const std::string path = dir.write("settings.db", bytes);
        // Neither of the two accepted results, so a read that never took place cannot pass for
        // one.
        int seen = -1;
        {
            sktest::ReadFault fault(path, k);
            LogCapture log;
            eng::SettingsStore store;
            store.setFile(path);
            seen = store.getInt("gold", 0);
            // The run goes on, whole or on defaults, and its purchase is seen at once.
            store.setInt("gold", seen - 150);
            EXPECT_EQ(store.getInt("gold", 0), seen - 150);
            store.close();
            // Makes sure the k-th read did happen and fail; otherwise the round would be an
            // ordinary start.
            EXPECT_TRUE(fault.failed());
            for (const std::string& line : log.lines) EXPECT_EQ(line.find("kept it as"), std::string::npos) << line;
        }
        EXPECT_TRUE(asideFiles(dir.path()).empty());
        // The next start reads the file whole: with the purchase of a run that had read it whole,
        // untouched by one that ran on defaults.
        ASSERT_TRUE(seen == 15150 || seen == 0) << seen;
        eng::SettingsStore next;
        next.setFile(path);
        // A run that saw 15150 saved its 15000. One that saw 0 must leave 15150 as it was, not
        // overwrite it with -150.
        EXPECT_EQ(next.getInt("gold", 0), seen == 15150 ? 15000 : 15150);
        EXPECT_EQ(next.getInt("curr_level", 0), 7);
        // 79 % 4 is 3. The last key written stands for the rest of the table being intact.
        EXPECT_EQ(next.getInt("star_level79", 0), 3);
    }
}

TEST(SettingsStore, AFileDeletedOrReplacedWhileOpenTakesNothingMore) {
    const struct {
        const char* name;
        bool deleted;
        // Noticed at a commit, or only at close.
        bool setAfter;
    } cases[] = {
        {"replaced, then a purchase", false, true},
        {"deleted, then a purchase", true, true},
        {"replaced, then the end of the run", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sktest::TempDir dir;
        const std::string path = dir.file("settings.db");
        const std::string other = dir.file("other.db");
        {
            // Prepares a valid profile with a different amount of gold, so the two files can be
            // told apart after the swap.
            eng::SettingsStore store;
            store.setFile(other);
            store.setInt("gold", 7);
        }
        const std::string otherBytes = *eng::Files::readAll(other);
        LogCapture log;
        eng::SettingsStore store;
        store.setFile(path);
        store.setInt("gold", 500);
        // The session's log has to exist at this point, or its absence after the close would show
        // nothing.
        ASSERT_TRUE(fs::exists(path + "-wal"));
        if (c.deleted) {
            fs::remove(path);
        } else {
            // A POSIX rename puts the other file under this name in one step, while a descriptor
            // already open still refers to the old file.
            fs::rename(other, path);
        }
        if (c.setAfter) {
            store.setInt("gold", 600);
            // A second commit after the plain set, so that two refused writes are followed by the
            // close and the message is still expected once.
            eng::SettingsStore::Transaction purchase(store);
            store.setInt("unlock_marine2", 1);
        }
        // The run keeps what it knows.
        EXPECT_EQ(store.getInt("gold", 0), c.setAfter ? 600 : 500);
        // False even in the case with no set after the swap: the 500 from before it did not end up
        // in the file now at this path.
        EXPECT_FALSE(store.close());
        EXPECT_TRUE(store.replaced());
        size_t said = 0;
        // Each matching line adds one, so a repeated message fails the check below.
        for (const std::string& line : log.lines) said += line.find("was deleted or replaced") != std::string::npos;
        EXPECT_EQ(said, 1u);
        // Nothing went into the file there now, and the old log is not left beside it.
        EXPECT_FALSE(fs::exists(path + "-wal"));
        if (c.deleted) {
            EXPECT_FALSE(fs::exists(path));
        } else {
            EXPECT_EQ(*eng::Files::readAll(path), otherBytes);
            eng::SettingsStore next;
            next.setFile(path);
            // Reading 7 shows that the old session's log was not replayed into the replacement,
            // which SQLite could do with a log left under the matching name.
            EXPECT_EQ(next.getInt("gold", 0), 7);
            EXPECT_FALSE(next.replaced());
            EXPECT_TRUE(next.close());
            EXPECT_TRUE(asideFiles(dir.path()).empty());
        }
        bool logKept = false;
        // Something named after the replaced profile must be in the folder, so the log is set
        // aside under another name and not lost.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            logKept |= entry.path().filename().string().starts_with("settings.db.replaced-");
        EXPECT_TRUE(logKept);
    }
}

TEST(SettingsStore, ValuesOfAnotherTypeReadAsDefaults) {
    sktest::TempDir dir;
    std::string path = dir.file("settings.db");
    {
        eng::SettingsStore store;
        store.setFile(path);
        store.setInt("gold", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Written through plain SQLite, as the store's setters take only ints and bools. The three
    // miss in different ways: text that is no number, an integer above 2147483647, and a fraction
    // that must not be cut to 2.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO settings VALUES('text', 'abc'), ('huge', 9000000000), ('real', 2.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    eng::SettingsStore store;
    store.setFile(path);
    // Read twice, as the game does, yet each bad value is named once.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(store.getInt("text", 4), 4);
        EXPECT_EQ(store.getInt("huge", 4), 4);
        EXPECT_EQ(store.getInt("real", 4), 4);
        EXPECT_EQ(store.getInt("gold", 4), 1);
    }
    EXPECT_TRUE(asideFiles(dir.path()).empty());
    // Six bad reads give three lines, one per key. The good gold value adds none.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("'text'"), std::string::npos) << log.lines[0];
}

TEST(SettingsStore, NumbersWrittenAsTextAreRead) {
    // A hand-made or foreign file whose value column keeps text, or takes whatever it is given.
    for (const char* column : {"value TEXT", "value"}) {
        SCOPED_TRACE(column);
        sktest::TempDir dir;
        std::string path = dir.file("settings.db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The values are quoted, so both kinds of column hold text: the untyped one keeps what it
        // is given. Spaces around a number are allowed, as ' 7 ' shows. '12abc' must give the
        // default, although SQLite's own conversion would read it as 12.
        std::string sql = std::string("CREATE TABLE settings(key TEXT PRIMARY KEY, ") + column +
                          "); INSERT INTO settings VALUES('gold', '1250'), ('curr_level', ' 7 '), "
                          "('isSound', '0'), ('junk', '12abc');";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        LogCapture log;
        eng::SettingsStore store;
        store.setFile(path);
        EXPECT_EQ(store.getInt("gold", 0), 1250);
        EXPECT_EQ(store.getInt("curr_level", 1), 7);
        EXPECT_FALSE(store.getBool("isSound", true));
        EXPECT_EQ(store.getInt("junk", 5), 5);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("'junk'"), std::string::npos) << log.lines[0];
        // Writing has to work with the foreign column too; a TEXT column turns the number back
        // into text, which the later read must accept.
        store.setInt("gold", 1300);
        store.close();
        EXPECT_EQ(store.getInt("gold", 0), 1300);
        EXPECT_TRUE(asideFiles(dir.path()).empty());
    }
}

TEST(SettingsStore, AFullOrReadOnlyDiskLeavesTheProfileAloneAndWritesWhenItCan) {
    sktest::SmallDisk disk(256);
    if (!disk.usable()) GTEST_SKIP() << disk.why();
    std::string path = disk.file("settings.db");
    {
        eng::SettingsStore store;
        store.setFile(path);
        store.setInt("gold", 99);
        store.setInt("curr_level", 4);
    }
    // Filled only after the first store has gone, so the profile on the disk is complete with gold
    // 99 and level 4.
    ASSERT_TRUE(disk.fill());
    {
        // Each start on the full disk finds the player's values and moves nothing.
        LogCapture log;
        eng::SettingsStore store;
        store.setFile(path);
        EXPECT_EQ(store.getInt("gold", 0), 99);
        store.setInt("gold", 150);
        // Forty more writes that find no room. They wait in memory, and the log still holds the
        // single line checked below.
        for (int i = 0; i < 40; ++i) store.setInt("star_level" + std::to_string(i), 3);
        EXPECT_EQ(store.getInt("gold", 0), 150);
        EXPECT_FALSE(store.allWritten());
        ASSERT_EQ(log.lines.size(), 1u) << log.lines.back();
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        // Once there is room, the next write takes everything that waited.
        disk.makeRoom();
        // Sets one key, but the gold of 150 and the forty star levels that waited must go in with
        // it, as the read-only start further down confirms.
        store.setInt("curr_level", 5);
        EXPECT_TRUE(store.allWritten());
        EXPECT_TRUE(store.close());
        EXPECT_EQ(log.lines.size(), 2u);
    }
    // The path "." names the disk's own top folder, where a set-aside file would be.
    EXPECT_TRUE(asideFiles(disk.file(".")).empty());
    ASSERT_TRUE(disk.setReadOnly(true));
    {
        LogCapture log;
        eng::SettingsStore store;
        store.setFile(path);
        // A read-only disk does not hinder reading: these are real values and not defaults.
        EXPECT_EQ(store.getInt("gold", 0), 150);
        EXPECT_EQ(store.getInt("curr_level", 0), 5);
        EXPECT_EQ(store.getInt("star_level39", 0), 3);
        store.setInt("gold", 1);
        store.setInt("gold", 2);
        EXPECT_EQ(store.getInt("gold", 0), 2);
        // What could not be written is reported when the run ends, not passed over.
        EXPECT_FALSE(store.close());
        // Two refused sets and the failed close come to two lines in all.
        EXPECT_EQ(log.lines.size(), 2u);
    }
    ASSERT_TRUE(disk.setReadOnly(false));
    eng::SettingsStore store;
    store.setFile(path);
    // Neither the 1 nor the 2 of the read-only run was written, then or later.
    EXPECT_EQ(store.getInt("gold", 0), 150);
    EXPECT_TRUE(asideFiles(disk.file(".")).empty());
}

TEST(SettingsStore, ALogWithCommitsOnAReadOnlyDiskIsNeitherSkippedNorWrittenOver) {
    sktest::SmallDisk disk(1024);
    if (!disk.usable()) GTEST_SKIP() << disk.why();
    const std::string path = disk.file("settings.db");
    {
        eng::SettingsStore store;
        store.setFile(path);
        // The scope's end leaves 15150 in the main file, so the file without its log is a readable
        // but outdated profile.
        store.setInt("gold", 15150);
    }
    // A run that bought a marine and was killed: the purchase is in the log only.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::SettingsStore store;
        store.setFile(path);
        {
            // This transaction does complete before _exit, unlike a purchase cut off halfway, so
            // both values are committed and must not be lost.
            eng::SettingsStore::Transaction purchase(store);
            store.setInt("gold", 150);
            store.setBool("unlock_marine4", true);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms the starting point: the commit sits in a log that has not been merged into the
    // file.
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    ASSERT_TRUE(disk.setReadOnly(true));
    {
        LogCapture log;
        eng::SettingsStore store;
        store.setFile(path);
        // Not the file before its purchase: that cannot be read whole here, so the defaults.
        EXPECT_EQ(store.getInt("gold", 0), 0);
        EXPECT_FALSE(store.getBool("unlock_marine4", false));
        // The disk takes writes again; what this run computed from the defaults is not saved.
        ASSERT_TRUE(disk.setReadOnly(false));
        // Computed from the default 0. Saving it would replace the 150 left after the purchase, so
        // it stays out of the file although the disk accepts writes again.
        store.setInt("gold", 200);
        EXPECT_FALSE(store.close());
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    }
    eng::SettingsStore next;
    next.setFile(path);
    // The next start on a writable disk brings the log in: 150 and the unlock, not the older
    // 15150.
    EXPECT_EQ(next.getInt("gold", 0), 150);
    EXPECT_TRUE(next.getBool("unlock_marine4", false));
    EXPECT_TRUE(asideFiles(disk.file(".")).empty());
}

TEST(SettingsStore, AFolderInTheWayIsLeftAloneAndTheGameRunsOnDefaults) {
    sktest::TempDir dir;
    std::string path = dir.file("settings.db");
    // The inner folder makes the obstacle non-empty, so a plain remove would fail on it, and its
    // survival can be checked afterwards.
    fs::create_directories(path + "/inside");
    LogCapture log;
    eng::SettingsStore store;
    store.setFile(path);
    EXPECT_EQ(store.getInt("gold", 3), 3);
    store.setInt("gold", 8);
    // With no file behind it, the store still answers with what was set during this run.
    EXPECT_EQ(store.getInt("gold", 3), 8);
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    EXPECT_TRUE(asideFiles(dir.path()).empty());
    // Reads and a write against the same obstacle are reported once.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
}
