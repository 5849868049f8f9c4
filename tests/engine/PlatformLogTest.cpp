/*
 * Checks that a debug line is formatted in printf style and goes to stderr, or only to the sink
 * while one is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlatformLog.h"

TEST(PlatformLog, DebugLinesCarryTheirTagToStderrOrToASink) {
    testing::internal::CaptureStderr();
    eng::PlatformLog::debug("main", "%s", "Java_start");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "D/main: Java_start\n");

    std::vector<std::string> lines;
    eng::PlatformLog::setSink(
        [&](const std::string& tag, const std::string& text) { lines.push_back(tag + "|" + text); });
    testing::internal::CaptureStderr();
    eng::PlatformLog::debug("Audio", "%d%%", 50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The sink holds a reference to the local vector, so it goes first.
    eng::PlatformLog::setSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"Audio|50%"});
}
