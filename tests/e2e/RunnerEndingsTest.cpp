// How a run ends when it is told to stop (whatever it is waiting on), when an output it was asked
// for cannot be written or would write the profile, and when the profile is not a file, is held by
// another game or goes away while the game runs: one line on stderr, the profile closed cleanly
// where it can be, an exit code that says what happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProfileFile.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"
#include "tools/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened. waitForLog depends on this, as the runner
// may not have created its log yet when the first look is taken.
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
    // `errFile`, when given, takes the run's stderr.
    explicit Background(const std::vector<std::string>& args, const std::string& errFile = "") {
        pid_ = fork();
        if (pid_ == 0) {
            if (!errFile.empty()) {
                int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(err, 2);
            }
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
        return waitForEnd();
    }
    // The exit status; -1 when the run had not ended a minute later.
    int waitForEnd() {
        for (int i = 0; i < 3000 && !ended_; ++i) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_)
                ended_ = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    // True once the run has its handler for `signal` in place (it is past its first moments).
    bool waitForHandler(int signal) {
        for (int i = 0; i < 3000; ++i) {
            std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
            std::string line;
            while (std::getline(status, line)) {
                if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// A log line from the end of start-up, written after the profile's level stars have been logged;
// once it shows, the profile is in use.
const char* kStarted = "HAS SpriteSheet";

// The reading end of a FIFO the run writes a screenshot to. Opened first (without waiting for
// the writer), so the run's open goes through; never read until drain(), so the run then waits
// in the middle of writing the picture, at a frame the test chose.
class StalledReader {
public:
    explicit StalledReader(const std::string& path) : path_(path) {
        mkfifo(path.c_str(), 0644);
        fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        // As small as a pipe can be: any picture fills it.
        fcntl(fd_, F_SETPIPE_SZ, 4096);
    }
    ~StalledReader() {
        if (fd_ >= 0) close(fd_);
    }
    // True once the pipe is full: the writer waits in write().
    bool waitUntilFull() const {
        const int capacity = fcntl(fd_, F_GETPIPE_SZ);
        for (int i = 0; i < 3000; ++i) {
            int queued = 0;
            if (ioctl(fd_, FIONREAD, &queued) == 0 && queued >= capacity) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Reads everything until the writer closes, so it can go on.
    void drain() {
        fcntl(fd_, F_SETFL, 0);
        char buffer[65536];
        while (read(fd_, buffer, sizeof buffer) > 0) {
        }
    }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace

TEST(RunnerEndings, TermAndIntEndTheRunWithTheProfileClosedCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        sktest::TempDir dir;
        const std::string profile = dir.file("profile.db");
        Background run({"--headless", "--profile", profile, "--log", dir.file("run.log")});
        ASSERT_TRUE(run.waitForLog(dir.file("run.log"), kStarted));
        // SIGTERM is 15 and SIGINT is 2, so the codes are 143 and 130, as a shell reports them.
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

TEST(RunnerEndings, ASignalEndsTheRunWhateverItWaitsOn) {
    {
        SCOPED_TRACE("opening a log that is a FIFO nobody reads");
        sktest::TempDir dir;
        ASSERT_EQ(mkfifo(dir.file("log.fifo").c_str(), 0644), 0);
        Background run({"--headless", "--profile", dir.file("profile.db"), "--log", dir.file("log.fifo")});
        ASSERT_TRUE(run.waitForHandler(SIGTERM));
        EXPECT_EQ(run.stopWith(SIGTERM), 128 + SIGTERM);
    }
    {
        SCOPED_TRACE("writing a screenshot into a FIFO nobody empties, in the middle of the game");
        sktest::TempDir dir;
        StalledReader reader(dir.file("shot.fifo"));
        Background run(
            {"--headless", "--profile", dir.file("profile.db"), "--screenshot", "300:" + dir.file("shot.fifo")});
        ASSERT_TRUE(reader.waitUntilFull());
        EXPECT_EQ(run.stopWith(SIGTERM), 128 + SIGTERM);
    }
}

TEST(RunnerEndings, AProfileThatIsNotARegularFileIsRefusedAtOnce) {
    sktest::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo.db").c_str(), 0644), 0);
    fs::create_directory(dir.file("folder.db"));
    fs::create_symlink(dir.file("fifo.db"), dir.file("link.db"));
    for (const std::string& profile :
         {dir.file("fifo.db"), dir.file("folder.db"), dir.file("link.db"), std::string("/dev/null")}) {
        SCOPED_TRACE(profile);
        Background run({"--headless", "--frames", "5", "--profile", profile}, dir.file("err.txt"));
        EXPECT_EQ(run.waitForEnd(), 2);
        const std::string err = readAll(dir.file("err.txt"));
        EXPECT_EQ(countOf(err, "skarnox: "), 1u) << err;
        EXPECT_NE(err.find("skarnox: the profile '" + profile + "' is not a regular file"), std::string::npos) << err;
    }
    EXPECT_EQ(fs::status(dir.file("fifo.db")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(dir.file("folder.db")));
}

TEST(RunnerEndings, AProfileDeletedOrReplacedWhileTheGameRunsIsNoticedAndExitCodeTwo) {
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        sktest::TempDir dir;
        const std::string profile = dir.file("profile.db");
        const std::string other = dir.file("other.db");
        ASSERT_EQ(
            sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, {"--headless", "--frames", "5", "--profile", other}).status, 0);
        ASSERT_TRUE(sktest::ProfileFile(other).set("gold", 7));
        const std::string otherBytes = readAll(other);
        {
            StalledReader reader(dir.file("shot.fifo"));
            Background run(
                {"--headless", "--frames", "320", "--profile", profile, "--screenshot", "300:" + dir.file("shot.fifo")},
                dir.file("err.txt"));
            // The run is at frame 300, its profile open.
            ASSERT_TRUE(reader.waitUntilFull());
            if (replaced) {
                fs::rename(other, profile);
            } else {
                fs::remove(profile);
            }
            reader.drain();
            EXPECT_EQ(run.waitForEnd(), 2);
        }
        const std::string err = readAll(dir.file("err.txt"));
        EXPECT_EQ(countOf(err, "skarnox: "), 1u) << err;
        EXPECT_NE(err.find("skarnox: the profile '" + profile + "' was deleted or replaced by another file"),
                  std::string::npos)
            << err;
        // The file there now got nothing, not even the old log to apply at the next start.
        EXPECT_FALSE(fs::exists(profile + "-wal"));
        if (replaced) {
            EXPECT_EQ(readAll(profile), otherBytes);
        } else {
            EXPECT_FALSE(fs::exists(profile));
        }
    }
}

TEST(RunnerEndings, ASecondGameOnTheSameProfileIsRefused) {
    sktest::TempDir dir;
    const std::string profile = dir.file("profile.db");
    Background first({"--headless", "--profile", profile, "--log", dir.file("first.log")});
    ASSERT_TRUE(first.waitForLog(dir.file("first.log"), kStarted));
    // The frame limit bounds this run if it is wrongly let in, so the test fails instead of
    // hanging.
    sktest::ProgramRun second =
        sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, {"--headless", "--frames", "5", "--profile", profile});
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("skarnox: the profile '" + profile + "' is in use by another game"), std::string::npos)
        << second.err;
    // The first game must come through the refusal unharmed, still running and able to end in the
    // usual way.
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
        {"recording on /dev/full",
         {"--record", "/dev/full"},
         "skarnox: cannot write the replay file '/dev/full'",
         false},
        {"screenshot on /dev/full",
         {"--screenshot", "20:/dev/full"},
         "skarnox: cannot save the screenshot '/dev/full'",
         false},
        {"log on a full disk", {"--log", onFullDisk + ".log"}, "skarnox: cannot write the log file", true},
        {"screenshot on a full disk",
         {"--screenshot", "20:" + onFullDisk + ".png"},
         "skarnox: cannot save the screenshot",
         true},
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
    ASSERT_EQ(sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, {"--headless", "--frames", "5", "--profile", profile}).status,
              0);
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
