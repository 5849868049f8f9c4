// The one reset: what a run leaves in the engine's process state is gone afterwards, and a
// program's own reset runs with it, once however often it was registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/ProcessState.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/PlatformLog.h"
#include "support/ContentPack.h"

namespace {

// Takes eight draws after one reset, changes the random seed, content root, log sink and running
// scene, then resets again and checks each of them. The draws advance the shared generator, so the
// two lists match only if each reset returns it to the same start.
std::vector<int> draws() {
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) values.push_back(eng::Random::between(0, 1000000));
    return values;
}

TEST(ProcessState, ResetPutsBackWhatARunChanged) {
    eng::ProcessState::resetForNewRun();
    const std::vector<int> fresh = draws();

    eng::Random::seed(1);
    eng::Files::setContentRoot(sktest::contentPack());
    std::vector<std::string> platformLines;
    eng::PlatformLog::setSink([&](const std::string&, const std::string& text) { platformLines.push_back(text); });
    eng::Director::instance().runScene(eng::Scene::create());
    int programResets = 0;
    eng::ProcessState::addReset("test", [&] { ++programResets; });
    // Same name as the line before, so this one replaces it: the total is 10, where running both
    // would give 11.
    eng::ProcessState::addReset("test", [&] { programResets += 10; });

    eng::ProcessState::resetForNewRun();
    EXPECT_EQ(draws(), fresh);
    EXPECT_EQ(eng::Files::contentRoot(), "");
    EXPECT_EQ(eng::Director::instance().runningScene(), nullptr);
    EXPECT_EQ(programResets, 10);
    testing::internal::CaptureStderr();
    eng::PlatformLog::debug("main", "after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "D/main: after\n");
    EXPECT_TRUE(platformLines.empty());

    // The registered lambda holds a reference to the local programResets, so an empty one must
    // take its place before the test returns.
    eng::ProcessState::addReset("test", [] {});
}

}  // namespace
