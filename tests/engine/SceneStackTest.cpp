#include <gtest/gtest.h>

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
    h.director().popScene();
    h.step();
    EXPECT_EQ(log, (V{"a enter", "a entered", "a exit", "b enter", "b entered", "b exit"}));
    EXPECT_TRUE(h.director().hasEnded());
    uint64_t frame = h.frame();
    h.step(5);
    EXPECT_EQ(h.frame(), frame) << "an ended director runs no more frames";
}
