// A refused call says what and where in one log line, leaves things as they were, and is fatal
// only where fatal refusals are on (debug builds start so).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/Harness.h"

namespace {

// One refused line: what, the function, and the engine file and line it happened in.
bool isRefusal(const std::string& line, const std::string& what, const std::string& function,
               const std::string& file) {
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

TEST(Precondition, FatalInDebugBuildsAndTheExpectingScopeRestoresIt) {
#ifdef NDEBUG
    EXPECT_FALSE(eng::Precondition::isFatal());
#else
    EXPECT_TRUE(eng::Precondition::isFatal());
#endif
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
