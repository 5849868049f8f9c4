/*
 * Drives a node's timers through the test harness and counts how often their callbacks run. The
 * fixture puts one node in a running scene; a test schedules callbacks on it by key, steps the
 * harness by frames or seconds of game time, then compares counts. Pausing, removal from the scene
 * and changes made inside a callback are covered too.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/Harness.h"

namespace {

struct Fixture : ::testing::Test {
    sktest::Harness h;
    // Members initialise in declaration order, so the harness exists before the scene and node are
    // created.
    eng::Scene* scene = eng::Scene::create();
    eng::Node* node = eng::Node::create();
    void SetUp() override {
        scene->addChild(node);
        h.runScene(scene);
    }
};

}  // namespace

using SchedulerTest = Fixture;

TEST_F(SchedulerTest, IntervalsFireOncePerIntervalOfGameTime) {
    struct Case {
        double interval;
        double seconds;
        int expected;
    };
    for (Case c : {Case{0.01, 1, 100}, Case{0.02, 1, 50}, Case{1.0, 8, 8}, Case{0.01, 3, 300}, Case{0.1, 0.5, 5}}) {
        int calls = 0;
        node->schedule(
            "t", [&](float) { ++calls; }, c.interval);
        h.stepSeconds(c.seconds);
        EXPECT_EQ(calls, c.expected) << c.interval << " s for " << c.seconds << " s";
        // The node is shared by all the cases, so the key is freed before the next one.
        node->unschedule("t");
    }
}

TEST_F(SchedulerTest, CatchesUpWithinAFrameAndPassesTheInterval) {
    std::vector<int> perFrame;
    int calls = 0;
    float given = 0;
    node->schedule(
        "t",
        [&](float s) {
            ++calls;
            given = s;
        },
        0.01);
    for (int f = 0; f < 6; ++f) {
        int before = calls;
        h.step();
        perFrame.push_back(calls - before);
    }
    // 1000 ticks a frame against 600 per call: 1, 2, 2, 1, 2, 2 ... 10 calls in 6 frames.
    EXPECT_EQ(perFrame, (std::vector<int>{1, 2, 2, 1, 2, 2}));
    EXPECT_FLOAT_EQ(given, 0.01f);
}

TEST_F(SchedulerTest, OnceTimerFiresOnceAtItsDelay) {
    int calls = 0;
    uint64_t firedAt = 0;
    node->scheduleOnce(
        "once",
        [&](float) {
            ++calls;
            firedAt = h.frame();
        },
        2.0);
    uint64_t start = h.frame();
    h.stepSeconds(5);
    EXPECT_EQ(calls, 1);
    // 2 s at 60 frames a second is 120 frames.
    EXPECT_EQ(firedAt - start, 120u);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, PausedAndRemovedNodesKeepTheirTimersStill) {
    int calls = 0;
    node->schedule(
        "t", [&](float) { ++calls; }, 0.1);
    node->pause();
    h.stepSeconds(1);
    EXPECT_EQ(calls, 0);
    node->resume();
    h.stepSeconds(1);
    EXPECT_EQ(calls, 10);

    // Holds a reference while the node has no parent to own it.
    eng::RefPtr<eng::Node> keep(node);
    node->removeFromParent(false);
    h.stepSeconds(1);
    EXPECT_EQ(calls, 10) << "out of the running scene: paused";
    scene->addChild(node);
    h.stepSeconds(1);
    EXPECT_EQ(calls, 20);
    node->removeFromParent();  // with cleanup
    scene->addChild(node);
    h.stepSeconds(1);
    EXPECT_EQ(calls, 20) << "cleanup unschedules";
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRescheduleThemselves) {
    int a = 0, b = 0;
    node->schedule(
        "a",
        [&](float) {
            // The third call falls in the second frame's catch-up (1 call, then 2), so the timer
            // removes itself between calls of one frame.
            if (++a == 3) node->unschedule("a");
        },
        0.01);
    node->schedule(
        "b",
        [&](float) {
            ++b;
            // Replacing its own timer from inside: the new one starts counting next frame.
            node->schedule(
                "b", [&](float) { b += 100; }, 1.0);
        },
        0);
    // Two seconds leave room for one call of the 1 s replacement, not for a second.
    h.stepSeconds(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1 + 100) << "the replacement fires at 1 s after its first frame";
}
