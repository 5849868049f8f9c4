// One frame of play through each of SDL's renderers the runner can ask for: the same game, the
// same picture within a small tolerance (edges are sampled a little differently), and no fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/ContentPack.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "tools/ProgramRun.h"

namespace {

const std::string kWalkAndFire = std::string(SKARNOX_REPLAY_DIR) + "/menu_level1_walk_fire_pause.replay";

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Difference {
    double mean = 0;      // per channel, 0-255
    double farShare = 0;  // pixels with a channel more than 32 away
};

Difference compare(const sktest::PngImage& a, const sktest::PngImage& b) {
    long total = 0, far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            eng::Color4 p = a.at(x, y), q = b.at(x, y);
            int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            total += dr + dg + db;
            if (std::max({dr, dg, db}) > 32) ++far;
        }
    double pixels = static_cast<double>(a.width()) * a.height();
    return {total / (3 * pixels), far / pixels};
}

TEST(Renderers, EachDrawsTheSameFrameOfPlay) {
    sktest::TempDir dir;
    std::vector<std::string> logs[3];
    sktest::PngImage shots[3];
    const char* drivers[] = {"opengl", "opengles2", "software"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(drivers[i]);
        std::string tag = drivers[i];
        // In the sanitizer build: Mesa's EGL keeps one allocation past its end, in a library SDL has
        // unloaded by then, so no suppression can name it; the other two runs check our leaks.
        const std::string env = tag == "opengles2" ? "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " : "";
        sktest::ProgramRun r = sktest::ProgramRun::run(
            SKARNOX_RUNNER_BIN,
            {"--headless", "--content", sktest::contentPack(), "--profile", dir.file(tag + ".db"), "--log",
             dir.file("run.log"), "--replay", kWalkAndFire, "--frames", "500", "--renderer", drivers[i], "--screenshot",
             "500:" + dir.file("500.png")},
            env);
        ASSERT_EQ(r.status, 0) << r.err;
        logs[i] = readLines(dir.file("run.log"));
        EXPECT_EQ(std::count_if(logs[i].begin(), logs[i].end(),
                                [](const std::string& l) { return l.find("software renderer") != std::string::npos; }),
                  0);
        std::string error;
        ASSERT_TRUE(shots[i].load(dir.file("500.png"), error)) << error;
    }
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(drivers[i]);
        EXPECT_EQ(logs[i], logs[0]);
        ASSERT_EQ(shots[i].width(), shots[0].width());
        ASSERT_EQ(shots[i].height(), shots[0].height());
        Difference d = compare(shots[0], shots[i]);
        // Blending rounds a little differently in software: a faint shift everywhere is allowed,
        // a thing missing or out of place is not.
        EXPECT_LT(d.mean, 6.0);
        EXPECT_LT(d.farShare, 0.01);
    }
}

}  // namespace
