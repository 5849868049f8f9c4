/*
 * Checks when the director carries out pushes, pops, replaces and fades, and in which order the
 * scenes involved hear of it. The scenes carry a layer that writes its id and event into one
 * shared log, and the tests compare that log as a whole, so a missing, extra or misplaced event
 * fails. A request only waits until the harness steps a frame, hence the pattern of request, step,
 * compare, with the log cleared where earlier events would get in the way.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "LifecycleLayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchAllAtOnceListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "support/Harness.h"

namespace {

struct SceneStackTest : ::testing::Test {
    // The layers keep a pointer to this list, so it stands before the harness: members are
    // destroyed in reverse order, and the list has to outlive scenes that the harness still holds.
    std::vector<std::string> log;
    sktest::Harness h;
    eng::Scene* sceneWith(const std::string& id) {
        eng::Scene* s = eng::Scene::create();
        s->addChild(LifecycleLayer::create(&log, id));
        return s;
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(SceneStackTest, PushThenPopGivesEnteringFinishedAgain) {
    h.runScene(sceneWith("menu"));
    log.clear();
    h.director().pushScene(sceneWith("play"));
    EXPECT_TRUE(log.empty()) << "scene changes wait for the next frame";
    h.step();
    EXPECT_EQ(log, (V{"menu exit", "play enter", "play entered"}));
    EXPECT_EQ(h.director().sceneCount(), 2u);
    log.clear();
    h.director().popScene();
    h.step();
    EXPECT_EQ(log, (V{"play exit", "menu enter", "menu entered"}));
    EXPECT_EQ(h.director().sceneCount(), 1u);
}

TEST_F(SceneStackTest, FadeReplaceTakesHalfASecondAndNobodyHearsMeanwhile) {
    eng::Scene* first = sceneWith("first");
    h.runScene(first);
    eng::Scene* second = sceneWith("second");
    int touches = 0;
    // Both scenes listen, so 0 during the fade means neither got the tap, and 1 afterwards means
    // only the scene left running did.
    for (eng::Scene* s : {first, second}) {
        auto* l = eng::TouchAllAtOnceListener::create();
        l->onBegan = [&](const std::vector<eng::Touch*>&) { ++touches; };
        h.director().eventDispatcher().addSceneGraphListener(l, s);
    }
    log.clear();
    h.director().replaceScene(second, 0.5);
    h.step();
    EXPECT_TRUE(h.director().isInTransition());
    EXPECT_EQ(log, (V{"second enter"}));
    h.tap(1, 10, 10);
    EXPECT_EQ(touches, 0);
    // Starts at 3 for the step above plus two frames counted for the tap. At 60 frames a second
    // 0.5 s is 30 frames, so the change lands on frame 31; the limit of 100 keeps a fade that
    // never finishes from hanging the test.
    int frames = 3;
    while (h.director().isInTransition() && frames < 100) {
        h.step();
        ++frames;
    }
    EXPECT_EQ(frames, 31) << "30 frames of fade, then the incoming scene runs";
    EXPECT_EQ(log, (V{"second enter", "first exit", "second entered"}));
    EXPECT_EQ(h.runningScene(), second);
    EXPECT_EQ(h.director().sceneCount(), 1u);
    h.tap(1, 10, 10);
    EXPECT_EQ(touches, 1);
}

TEST_F(SceneStackTest, ReplaceWithoutFadeAndEnd) {
    h.runScene(sceneWith("a"));
    h.director().replaceScene(sceneWith("b"));
    h.step();
    // Popping the only scene left leaves nothing to run, and that ends the director.
    h.director().popScene();
    h.step();
    EXPECT_EQ(log, (V{"a enter", "a entered", "a exit", "b enter", "b entered", "b exit"}));
    EXPECT_TRUE(h.director().hasEnded());
    uint64_t frame = h.frame();
    h.step(5);
    EXPECT_EQ(h.frame(), frame) << "an ended director runs no more frames";
}

TEST_F(SceneStackTest, OnlyTheFirstChangeOfAFrameIsTaken) {
    const std::string refused = "scene change refused: %s, one is already waiting for the next frame";
    auto refusal = [&](const char* kind) {
        char line[128];
        std::snprintf(line, sizeof line, refused.c_str(), kind);
        return std::string(line);
    };
    struct Case {
        const char* name;
        std::function<void(eng::Director&)> second;
        const char* kind;
    };
    const Case cases[] = {
        {"push", [&](eng::Director& d) { d.pushScene(sceneWith("second")); }, "push"},
        {"replace", [&](eng::Director& d) { d.replaceScene(sceneWith("second")); }, "replace"},
        {"fade", [&](eng::Director& d) { d.replaceScene(sceneWith("second"), 0.5); }, "replace with a fade"},
        {"pop", [&](eng::Director& d) { d.popScene(); }, "pop"},
        {"stack", [&](eng::Director& d) { d.replaceStack({sceneWith("second")}); }, "replace the stack"},
    };
    h.runScene(sceneWith("menu"));
    h.step();
    for (const Case& c : cases) {
        log.clear();
        h.clearLog();
        h.director().pushScene(sceneWith("play"));
        EXPECT_TRUE(h.director().isSceneChangePending());
        // Called twice to show that a refusal leaves the waiting push in place: both calls log a
        // line, and no scene named second enters.
        c.second(h.director());
        c.second(h.director());
        EXPECT_EQ(h.logCount(refusal(c.kind)), 2u) << c.name;
        h.step();
        EXPECT_EQ(log, (V{"menu exit", "play enter", "play entered"})) << c.name;
        EXPECT_EQ(h.director().sceneCount(), 2u) << c.name;
        EXPECT_FALSE(h.director().isSceneChangePending()) << c.name;
        // The next frame takes a change again: the pop returns to the menu.
        h.director().popScene();
        h.step();
        EXPECT_EQ(h.director().sceneCount(), 1u) << c.name;
        EXPECT_EQ(log.back(), "menu entered") << c.name;
    }
}

TEST_F(SceneStackTest, EndWinsOverAWaitingChangeAndAStackIsBuiltInOneChange) {
    h.runScene(sceneWith("splash"));
    h.director().pushScene(sceneWith("play"));
    // The end takes effect on the next step although a push was waiting before it and a replace is
    // asked for after it.
    h.director().end();
    h.director().replaceScene(sceneWith("late"));
    h.step();
    EXPECT_TRUE(h.director().hasEnded());

    log.clear();
    h.runScene(sceneWith("splash"));
    // The null entry is skipped, which leaves two scenes. Only the last one enters; levels stays
    // silent beneath it until the pop.
    h.director().replaceStack({sceneWith("levels"), nullptr, sceneWith("play")});
    h.step();
    EXPECT_EQ(h.director().sceneCount(), 2u);
    EXPECT_EQ(log, (V{"splash enter", "splash entered", "splash exit", "play enter", "play entered"}));
    log.clear();
    h.director().popScene();
    h.step();
    EXPECT_EQ(log, (V{"play exit", "levels enter", "levels entered"})) << "the scene below runs when its top goes";
}
