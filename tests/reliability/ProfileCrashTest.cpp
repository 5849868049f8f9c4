// A hundred times: a process playing the game writes its profile and is killed with SIGKILL at a
// random moment. Each time the settings file must open, pass SQLite's integrity check and hold,
// for every key, the last value the game showed or the one being written when it died.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "ProfileWriter.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/Definition.h"
#include "support/ProfileInspect.h"
#include "support/TempDir.h"

namespace {

using Rows = sktest::ProfileRows;

// What a killed writer had reported: the writes that returned, and the one under way, if any.
struct Journal {
    Rows shown;
    std::optional<std::pair<std::string, long long>> underWay;
    int writes = 0;
};

Journal parse(const std::string& reports) {
    Journal journal;
    std::istringstream in(reports);
    std::string tag;
    while (in >> tag) {
        if (tag == "W") {
            std::pair<std::string, long long> write;
            in >> write.first >> write.second;
            journal.underWay = write;
        } else if (tag == "C" && journal.underWay) {
            journal.shown[journal.underWay->first] = journal.underWay->second;
            journal.underWay.reset();
            ++journal.writes;
        }
    }
    return journal;
}

// Everything the pipe brings until the deadline; the writer is never left blocked on a full pipe.
std::string readUntil(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string data;
    char buffer[4096];
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

std::string readToEnd(int fd) {
    std::string data;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<size_t>(n));
    return data;
}

class ProfileCrash : public ::testing::Test {
protected:
    sktest::TempDir dir;
    std::string path = dir.file("profile/settings.db");

    void SetUp() override { eng::Log::setEchoToStderr(false); }
    void TearDown() override {
        eng::SettingsStore::instance().close();
        eng::Log::setEchoToStderr(true);
    }

    // Starts a writer on the profile and kills it after `delay`; returns what it reported.
    std::string killWriterAfter(std::chrono::microseconds delay, unsigned seed) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        // Nothing of SQLite may be open across the fork.
        eng::SettingsStore::instance().close();
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            eng::SettingsStore::instance().setFile(path);
            ProfileWriter(fds[1], seed).run();
        }
        close(fds[1]);
        std::string reports = readUntil(fds[0], std::chrono::steady_clock::now() + delay);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
        reports += readToEnd(fds[0]);
        close(fds[0]);
        return reports;
    }
};

}  // namespace

TEST_F(ProfileCrash, KilledWritersNeverLoseWhatTheGameShowed) {
    // The profile as the first start leaves it, with savings to spend on marines.
    eng::SettingsStore::instance().setFile(path);
    Definition::init();
    Definition::setMoney(30000);
    eng::SettingsStore::instance().close();
    std::string integrity;
    Rows truth;
    ASSERT_TRUE(sktest::inspectProfile(path, integrity, truth));

    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 40 ms: from before the file is open to a few hundred writes in.
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int writes = 0, purchases = 0, killedMidWrite = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        Journal journal = parse(killWriterAfter(std::chrono::microseconds(delayUs(random)), seed + round));
        writes += journal.writes;
        killedMidWrite += journal.underWay ? 1 : 0;

        Rows rows;
        integrity.clear();
        ASSERT_TRUE(sktest::inspectProfile(path, integrity, rows)) << "the settings file does not open";
        ASSERT_EQ(integrity, "ok");

        Rows expected = truth;
        for (const auto& [key, value] : journal.shown) expected[key] = value;
        Rows keys = expected;
        keys.insert(rows.begin(), rows.end());
        for (const auto& entry : keys) {
            const std::string& key = entry.first;
            std::optional<long long> have, want;
            if (rows.count(key)) have = rows.at(key);
            if (expected.count(key)) want = expected.at(key);
            bool newValueLanded =
                journal.underWay && journal.underWay->first == key && have == journal.underWay->second;
            EXPECT_TRUE(have == want || newValueLanded)
                << key << ": file holds " << (have ? std::to_string(*have) : "nothing") << ", the game showed "
                << (want ? std::to_string(*want) : "nothing");
        }
        for (const auto& [key, value] : journal.shown)
            if (key.rfind("unlock_marine", 0) == 0) ++purchases;

        // The game opens it as its profile, quietly, and reads what is there.
        std::vector<std::string> log;
        int sink = eng::Log::addSink([&](const std::string& line) { log.push_back(line); });
        eng::SettingsStore::instance().setFile(path);
        EXPECT_EQ(Definition::getMoney(), rows.count("gold") ? rows.at("gold") : 0);
        eng::SettingsStore::instance().close();
        eng::Log::removeSink(sink);
        EXPECT_TRUE(log.empty()) << log.front();
        truth = rows;
    }
    RecordProperty("writes", std::to_string(writes));
    RecordProperty("purchases", std::to_string(purchases));
    RecordProperty("killed_mid_write", std::to_string(killedMidWrite));
    // The killing has to have met writers at work, or nothing was shown.
    EXPECT_GT(writes, 100);
    EXPECT_GT(purchases, 0);
}
