// A refused call says what and where in one log line and leaves things as they were; what is missing
// is refused or passes as the rule in Precondition.h says. Refusals are fatal where they are on.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/atlas/Animate.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SceneServices.h"
#include "support/Harness.h"

namespace {

// One refused line: what, the function, and the engine file and line it happened in.
bool isRefusal(const std::string& line, const std::string& what, const std::string& function, const std::string& file) {
    return std::regex_match(line, std::regex("REFUSED " + what + " in " + function + " \\(" + file + ":[0-9]+\\)"));
}

}  // namespace

TEST(Precondition, RefusedCallsLogWhatAndWhereAndChangeNothing) {
    sktest::Harness h;
    eng::RefusalsExpected expected;
    h.clearLog();
    eng::Node* parent = eng::Node::create();
    parent->addChild(nullptr);
    parent->addChild(nullptr, 3, "NAME");
    EXPECT_TRUE(parent->children().empty());

    eng::Director& director = eng::Director::instance();
    director.pushScene(nullptr);
    director.popScene();
    EXPECT_EQ(director.runningScene(), nullptr);
    h.step();
    EXPECT_FALSE(director.hasEnded());

    const std::vector<std::string>& lines = h.logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(isRefusal(lines[0], "adding a null child", "canAdopt", "engine/nodes/Node.cpp")) << lines[0];
    EXPECT_TRUE(isRefusal(lines[1], "adding a null child", "canAdopt", "engine/nodes/Node.cpp")) << lines[1];
    EXPECT_TRUE(isRefusal(lines[2], "pushing a null scene", "pushScene", "engine/app/Director.cpp")) << lines[2];
    EXPECT_TRUE(isRefusal(lines[3], "popping an empty scene stack", "popScene", "engine/app/Director.cpp")) << lines[3];
}

// Test programs make refusals fatal whatever the build type; the expecting scope lifts it.
TEST(Precondition, FatalInTestsAndTheExpectingScopeRestoresIt) {
    EXPECT_TRUE(eng::Precondition::isFatal());
    const bool before = eng::Precondition::isFatal();
    {
        eng::RefusalsExpected expected;
        EXPECT_FALSE(eng::Precondition::isFatal());
    }
    EXPECT_EQ(eng::Precondition::isFatal(), before);

    eng::Precondition::setFatal(true);
    EXPECT_DEATH(eng::Node::create()->addChild(nullptr), "REFUSED adding a null child");
    eng::Precondition::setFatal(before);
}

// The rule for what is missing, case by case: refused calls log one line each; what is made from
// missing content and what takes away what is gone pass without a word.
TEST(Precondition, MissingArgumentsAreRefusedOrPassAsTheRuleSays) {
    sktest::Harness h;
    eng::RefusalsExpected expected;
    eng::Node* parent = eng::Node::create();
    eng::Node* stranger = eng::Node::create();
    struct Case {
        const char* call;
        std::function<void()> run;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"addChild(null)", [&] { parent->addChild(nullptr); }, true},
        {"addChild(another's child)",
         [&] {
             eng::Node* child = eng::Node::create();
             stranger->addChild(child);
             parent->addChild(child);
         },
         true},
        {"Follow::create(null)", [&] { EXPECT_EQ(eng::Follow::create(nullptr), nullptr); }, true},
        {"ActionManager::add(action, null)",
         [&] { eng::SceneServices::instance().addAction(eng::DelayTime::create(1.0), nullptr); }, true},
        {"Animate::create(null)", [&] { EXPECT_EQ(eng::Animate::create(nullptr), nullptr); }, false},
        {"Repeat::create(null)", [&] { EXPECT_EQ(eng::Repeat::create(nullptr, 3), nullptr); }, false},
        {"RepeatForever::create(null)", [&] { EXPECT_EQ(eng::RepeatForever::create(nullptr), nullptr); }, false},
        {"Sequence of a null member",
         [&] {
             EXPECT_EQ(eng::Sequence::create({nullptr, eng::DelayTime::create(0.5)})->duration(), 0.5);
         },
         false},
        {"Spawn of a null member",
         [&] {
             EXPECT_EQ(eng::Spawn::create({eng::DelayTime::create(0.5), nullptr})->duration(), 0.5);
         },
         false},
        {"runAction(null)", [&] { EXPECT_EQ(parent->runAction(nullptr), nullptr); }, false},
        {"removeChild(non-child)", [&] { parent->removeChild(stranger, true); }, false},
        {"removeChildByTag(nobody's)", [&] { parent->removeChildByTag(42, true); }, false},
        {"stopActionByTag(nothing's)", [&] { parent->stopActionByTag(42); }, false},
    };
    for (const Case& c : cases) {
        h.clearLog();
        c.run();
        const std::vector<std::string>& lines = h.logLines();
        EXPECT_EQ(lines.size(), c.refused ? 1u : 0u) << c.call;
        if (c.refused && !lines.empty()) {
            EXPECT_EQ(lines[0].rfind("REFUSED ", 0), 0u) << c.call << ": " << lines[0];
        }
    }
    EXPECT_EQ(parent->numberOfRunningActions(), 0u);
}
