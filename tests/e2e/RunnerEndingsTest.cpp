// How a run ends when it is told to stop, when an output it was asked for cannot be written, and
// when another game has the profile: one line on stderr, the profile closed cleanly, an exit code
// that says what happened.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/SmallDisk.h"
#include "support/TempDir.h"
#include "tools/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A runner started in the background, without a frame limit: it runs until told to stop.
class Background {
public:
    explicit Background(const std::vector<std::string>& args) {
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv = {const_cast<char*>(SKARNOX_RUNNER_BIN)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // Started from a test, the signals must not arrive ignored.
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            execv(SKARNOX_RUNNER_BIN, argv.data());
            _exit(127);
        }
    }
    ~Background() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Waits for the log to hold `line` (the run is then under way); false if the run ended first.
    bool waitForLog(const std::string& log, const std::string& line) {
        while (readAll(log).find(line) == std::string::npos) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_) {
                ended_ = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // The exit status after the signal; -1 when the run had not ended a minute later.
    int stopWith(int signal) {
        kill(pid_, signal);
        for (int i = 0; i < 3000 && !ended_; ++i) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

const char* kStarted = "HAS SpriteSheet";

}  // namespace

TEST(RunnerEndings, TermAndIntEndTheRunWithTheProfileClosedCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        sktest::TempDir dir;
        const std::string profile = dir.file("profile.db");
        Background run({"--headless", "--profile", profile, "--log", dir.file("run.log")});
        ASSERT_TRUE(run.waitForLog(dir.file("run.log"), kStarted));
        EXPECT_EQ(run.stopWith(signal), 128 + signal);
        // A clean close leaves no journal behind.
        EXPECT_TRUE(fs::exists(profile));
        EXPECT_FALSE(fs::exists(profile + "-wal"));
    }
}

TEST(RunnerEndings, ASignalFromTheVeryStartEndsTheRunWithItsCode) {
    // A signal that is already waiting when the runner starts (sent, but held back by the mask it
    // inherits) is one that came before it could have caught it; it ends the run all the same.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        sktest::TempDir dir;
        const std::string profile = dir.file("profile.db");
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::signal(signal, SIG_DFL);
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, signal);
            sigprocmask(SIG_BLOCK, &held, nullptr);
            raise(signal);
            execl(SKARNOX_RUNNER_BIN, SKARNOX_RUNNER_BIN, "--headless", "--frames", "30", "--profile", profile.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    }
}

TEST(RunnerEndings, ASecondGameOnTheSameProfileIsRefused) {
    sktest::TempDir dir;
    const std::string profile = dir.file("profile.db");
    Background first({"--headless", "--profile", profile, "--log", dir.file("first.log")});
    ASSERT_TRUE(first.waitForLog(dir.file("first.log"), kStarted));
    sktest::ProgramRun second =
        sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, {"--headless", "--frames", "5", "--profile", profile});
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("skarnox: the profile '" + profile + "' is in use by another game"), std::string::npos)
        << second.err;
    EXPECT_EQ(first.stopWith(SIGTERM), 128 + SIGTERM);
}

TEST(RunnerEndings, AnOutputThatCannotBeWrittenIsOneLineAndExitCodeTwo) {
    sktest::SmallDisk disk(2048);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* says;
        bool needsDisk;
    };
    const std::string onFullDisk = disk.usable() ? disk.file("out") : "";
    const Case cases[] = {
        {"log on /dev/full", {"--log", "/dev/full"}, "skarnox: cannot write the log file '/dev/full'", false},
        {"recording on /dev/full", {"--record", "/dev/full"}, "skarnox: cannot write the replay file '/dev/full'", false},
        {"screenshot on /dev/full", {"--screenshot", "20:/dev/full"}, "skarnox: cannot save the screenshot '/dev/full'", false},
        {"log on a full disk", {"--log", onFullDisk + ".log"}, "skarnox: cannot write the log file", true},
        {"screenshot on a full disk", {"--screenshot", "20:" + onFullDisk + ".png"}, "skarnox: cannot save the screenshot", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsDisk && !disk.usable()) {
            std::printf("skipped '%s': %s\n", c.name, disk.why().c_str());
            continue;
        }
        sktest::TempDir dir;
        if (c.needsDisk) {
            ASSERT_TRUE(disk.fill());
        }
        std::vector<std::string> args = {"--headless", "--frames", "60", "--profile", dir.file("profile.db")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        sktest::ProgramRun r = sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(countOf(r.err, "skarnox: "), 1u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The game itself shut down as usual: its profile is whole and closed.
        EXPECT_TRUE(fs::exists(dir.file("profile.db")));
        EXPECT_FALSE(fs::exists(dir.file("profile.db-wal")));
        if (c.needsDisk) {
            EXPECT_FALSE(fs::exists(onFullDisk + ".png")) << "a cut-short picture was left behind";
            disk.makeRoom();
        }
    }
    EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
}

TEST(RunnerEndings, NoOutputMayBeTheProfile) {
    sktest::TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_EQ(sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, {"--headless", "--frames", "5", "--profile", profile}).status, 0);
    const std::string before = readAll(profile);
    // The profile through a link: SQLite keeps the journals beside the file the link leads to.
    const std::string link = dir.file("link.db");
    fs::create_symlink(profile, link);
    // Links that lead nowhere yet: writing through them would make the journals.
    fs::create_symlink("profile.db-wal", dir.file("to-wal.log"));
    fs::create_symlink(dir.file("to-wal.log"), dir.file("to-link.log"));
    fs::create_hard_link(profile, dir.file("hard.db"));
    const struct {
        std::string profile;
        std::vector<std::string> output;
    } cases[] = {
        {profile, {"--log", profile}},
        {profile, {"--log", dir.path() + "/./profile.db"}},
        {profile, {"--record", profile}},
        {profile, {"--screenshot", "1:" + profile}},
        {profile, {"--log", dir.file("hard.db")}},
        {profile, {"--log", dir.file("to-link.log")}},
        {link, {"--log", profile + "-wal"}},
        {link, {"--log", profile + "-journal"}},
        {link, {"--record", profile + "-shm"}},
        {link, {"--log", profile}},
        {link, {"--log", dir.file("to-wal.log")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile + " " + c.output[1]);
        std::vector<std::string> args = {"--headless", "--frames", "5", "--profile", c.profile};
        args.insert(args.end(), c.output.begin(), c.output.end());
        sktest::ProgramRun r = sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("is the profile"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(profile + "-wal"));
        EXPECT_FALSE(fs::exists(profile + "-journal"));
    }
    EXPECT_EQ(readAll(profile), before);
    // A file of its own beside it is fine.
    EXPECT_EQ(sktest::ProgramRun::run(SKARNOX_RUNNER_BIN,
                                      {"--headless", "--frames", "5", "--profile", link, "--log", dir.file("own.log")})
                  .status,
              0);
}
