// Replays through the runner: a replay plays the same way every time, a recording plays back as
// the run it recorded, headers fill in what the command line leaves open, bad files stop the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ContentPack.h"
#include "support/TempDir.h"
#include "tools/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes, so screenshots can be compared exactly. A file that cannot be
// opened gives an empty string, not an error, so two missing files would compare equal; the tests
// check a size or some content as well.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts whole lines only: a match must end in a newline and start at the beginning of the text or
// just after another newline. In "ab\nxab\nab\n" the line "ab" counts twice, since the middle
// match follows an x. A last line without a newline is not counted.
size_t countLines(const std::string& text, const std::string& line) {
    size_t n = 0;
    // Stepping on by the line's length lands on its newline, so a copy on the very next line is
    // still found.
    for (size_t at = 0; (at = text.find(line + "\n", at)) != std::string::npos; at += line.size())
        if (at == 0 || text[at - 1] == '\n') ++n;
    return n;
}

const std::string kWalkAndFire = std::string(SKARNOX_REPLAY_DIR) + "/menu_level1_walk_fire_pause.replay";
// run() has a fixed list of the files it renames, so a frame added here needs its picture's name
// added there too; otherwise out() would find nothing under the tag.
const std::vector<int> kShotFrames = {300, 500, 720, 860};

// Each test makes its runs through run(), which files the results under a tag, and reads them back
// with out() under the same tag.
class Replay : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so tests share no files, while the runs
    // within one test share this folder.
    sktest::TempDir dir;

    // One headless run from a fresh profile; its log, screenshots and recording are then moved to
    // names ending in `tag`, so that every run writes the same paths (and so the same log lines).
    sktest::ProgramRun run(const std::string& tag, std::vector<std::string> extra,
                           const std::string& content = sktest::contentPack()) {
        // A profile left by the run before would change how this one starts. Removing a file that
        // is not there is no error, so the first run passes here too.
        fs::remove(dir.file("profile.db"));
        std::vector<std::string> args = {
            "--headless", "--profile", dir.file("profile.db"), "--log", dir.file("run.log"), "--content", content};
        args.insert(args.end(), extra.begin(), extra.end());
        sktest::ProgramRun r = sktest::ProgramRun::run(SKARNOX_RUNNER_BIN, args);
        // A run makes only the files it was asked for; the error code swallows the failed rename
        // of the others. Moving the files away also keeps a later run from passing off an earlier
        // run's picture as its own. A tag used twice overwrites its older files.
        for (const char* name : {"run.log", "rec.replay", "300.png", "500.png", "720.png", "860.png"}) {
            std::error_code ec;
            fs::rename(dir.file(name), dir.file(tag + "." + name), ec);
        }
        return r;
    }
    // Frame 300 becomes the pair "--screenshot", "300:<folder>/300.png", a name that run() knows
    // to move.
    std::vector<std::string> shots() const {
        std::vector<std::string> args;
        for (int f : kShotFrames) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(f) + ":" + dir.file(std::to_string(f) + ".png"));
        }
        return args;
    }
    // Takes the first list by value, so the caller's list stays as it was and the joined copy is
    // returned.
    std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) const {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // For tag "a" and name "run.log" this reads "a.run.log". It must come after the run() with
    // that tag, and a file the run did not make reads as empty.
    std::string out(const std::string& tag, const std::string& name) const { return slurp(dir.file(tag + "." + name)); }
};

TEST_F(Replay, TwoRunsOfOneReplayGiveTheSameLogAndScreenshotsAndARecordingPlaysBackTheSame) {
    // Only this run records. Its log must still equal that of the plain second run, so recording
    // may not show in the log.
    sktest::ProgramRun a =
        run("a", with({"--replay", kWalkAndFire, "--frames", "860", "--record", dir.file("rec.replay")}, shots()));
    ASSERT_EQ(a.status, 0) << a.err;
    sktest::ProgramRun b = run("b", with({"--replay", kWalkAndFire, "--frames", "860"}, shots()));
    ASSERT_EQ(b.status, 0) << b.err;

    std::string log = out("a", "run.log");
    // The replay really played: through the menus into level 1, both sticks held and let go.
    EXPECT_EQ(countLines(log, "RELOAD LEVEL: 1"), 1u) << log;
    EXPECT_EQ(countLines(log, "onBegan"), 2u) << log;
    EXPECT_EQ(countLines(log, "onEnded"), 2u) << log;
    EXPECT_EQ(out("b", "run.log"), log);
    for (int f : kShotFrames) {
        SCOPED_TRACE(f);
        std::string name = std::to_string(f) + ".png";
        std::string shot = out("a", name);
        // Guards the comparison below, which two missing pictures would pass as equal empty
        // strings.
        EXPECT_GT(shot.size(), 1000u);
        // Compared with == inside EXPECT_TRUE so that a failure does not print two whole PNG
        // files.
        EXPECT_TRUE(shot == out("b", name)) << "frame " << f << " differs between two runs";
    }

    // What the first run wrote down, played on its own, is the same run again.
    std::string recording = out("a", "rec.replay");
    // The run was given neither a seed nor a screen size on its command line, so the recording has
    // to state the ones in force. The newlines on both sides make each of these a match of a whole
    // line.
    EXPECT_NE(recording.find("\nseed 12345\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\nscreen 800x480\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\nbuild "), std::string::npos) << recording;
    // One event in full: frame 420, a touch going down, touch id 100, then its two remaining
    // numbers.
    EXPECT_NE(recording.find("\n420 down 100 115 365\n"), std::string::npos) << recording;
    std::string recorded = dir.write("recorded.replay", recording);
    sktest::ProgramRun c = run("c", with({"--replay", recorded, "--frames", "860"}, shots()));
    ASSERT_EQ(c.status, 0) << c.err;
    // The recording names the build that made it, and the same runner plays it here.
    EXPECT_EQ(c.err.find("warning"), std::string::npos) << "same build: no warning\n" << c.err;
    EXPECT_EQ(out("c", "run.log"), log);
    EXPECT_TRUE(out("c", "860.png") == out("a", "860.png"));
}

TEST_F(Replay, TheGamePlaysTheSameFromTheArchiveAsFromTheFolder) {
    const std::vector<std::string> replay = with({"--replay", kWalkAndFire, "--frames", "860"}, shots());
    // The third argument replaces the default content pack; all else is equal between the two
    // runs.
    sktest::ProgramRun folder = run("folder", replay, SKARNOX_CONTENT_DIR);
    ASSERT_EQ(folder.status, 0) << folder.err;
    sktest::ProgramRun zip = run("zip", replay, SKARNOX_CONTENT_ZIP);
    ASSERT_EQ(zip.status, 0) << zip.err;
    // Two runs that both failed to reach the level could have equal logs, so the level's start is
    // checked by itself.
    EXPECT_EQ(countLines(out("folder", "run.log"), "RELOAD LEVEL: 1"), 1u);
    EXPECT_EQ(out("zip", "run.log"), out("folder", "run.log"));
    for (int f : kShotFrames) {
        std::string name = std::to_string(f) + ".png";
        EXPECT_GT(out("folder", name).size(), 1000u);
        EXPECT_TRUE(out("zip", name) == out("folder", name)) << "frame " << f << " differs between folder and archive";
    }
}

TEST_F(Replay, HeadersSetSeedAndScreenUnlessTheCommandLineDoesAndAnotherBuildWarns) {
    // The event at frame 5 lies beyond the three frames played; it is there so that the headers
    // are followed by a valid event.
    std::string file = dir.write("wide.replay", "seed 4\nscreen 1024x768\nbuild not-this-one\n5 key back\n");
    sktest::ProgramRun r = run("wide", {"--replay", file, "--frames", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The visible height stays 480, so 1024x768 shows 480 * 1024 / 768 = 640 across, and 640 / 800
    // gives the scale 0.8.
    EXPECT_NE(out("wide", "run.log").find("WIDTH 640.000000 SCALE: X 0.800000"), std::string::npos);
    EXPECT_NE(r.err.find("skarnox: warning: replay '" + file + "' was recorded by build not-this-one"),
              std::string::npos)
        << r.err;

    // The same file again, but the command line's size wins over the header: 800 across at scale
    // 1.
    sktest::ProgramRun given = run("given", {"--replay", file, "--frames", "3", "--screen", "800x480"});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(out("given", "run.log").find("WIDTH 800.000000 SCALE: X 1.000000"), std::string::npos);
}

TEST_F(Replay, HeadlessAReplayEndsWithItsLastEventUnlessFramesSaysOtherwise) {
    std::string file = dir.write("short.replay", "10 down 0 1 1\n12 up 0 1 1\n");
    // Without --frames the run ends at frame 12, the last event. The picture asked for at 13 is
    // never taken, and that is no failure. Neither name is in run()'s list, so both are looked for
    // where they were written.
    sktest::ProgramRun r = run("short", {"--replay", file, "--screenshot", "12:" + dir.file("at12.png"), "--screenshot",
                                         "13:" + dir.file("at13.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir.file("at12.png")));
    EXPECT_FALSE(fs::exists(dir.file("at13.png")));
}

TEST_F(Replay, ABadLineStopsTheRunWithOneErrorNamingItsLine) {
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"seed 1\n5 down 0 1 1\n4 up 0 1 1\n", "line 3: frame 4 comes after frame 5; frames never go backwards"},
        {"5 down x 1 1\n", "line 1: touch id 'x' is not a whole number from 0 to 9999"},
        {"5 down 0 1 1\nseed 3\n", "line 2: the 'seed' header comes after the first event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::string file = dir.write("bad.replay", c.text);
        sktest::ProgramRun r = run("bad", {"--replay", file});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("skarnox: replay '" + file + "' " + c.says), std::string::npos) << r.err;
        // Searches again from one character past the first match; finding nothing means the prefix
        // stands there only once. This relies on the check above to show that it is there at all.
        EXPECT_EQ(r.err.find("skarnox: ", r.err.find("skarnox: ") + 1), std::string::npos) << "one error only";
    }
    sktest::ProgramRun missing = run("missing", {"--replay", dir.file("none.replay")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
    // The folders in this path do not exist, so the recording cannot be created.
    sktest::ProgramRun unwritable = run("unwritable", {"--frames", "1", "--record", dir.file("no/such/rec.replay")});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.err.find("cannot write the replay file"), std::string::npos) << unwritable.err;
}

}  // namespace
