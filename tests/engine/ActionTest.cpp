/*
 * Runs the engine's actions on nodes in a live scene and checks them frame by frame. One step of
 * the harness is a sixtieth of a second, so a duration in seconds times 60 is the number of steps
 * an action takes. The fixture puts a node into a running scene, a test starts actions on it, and
 * stepping the harness moves them on. End states are mostly compared for equality, because an
 * action has to land on its target and not just near it.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/Harness.h"

namespace {

// A node that counts its living instances, so a test can see when a removed node is really freed.
// The constructor is private, which leaves create as the way to make one.
class Probe : public eng::Node {
public:
    // Shared by the whole test program, so a test that reads it sets it to 0 first.
    static inline int alive = 0;
    static Probe* create() {
        auto* n = new Probe();
        // Gives up the creator's own reference: once the scene lets go of the node, nothing in the
        // test keeps it alive.
        n->autorelease();
        return n;
    }

private:
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};

// The order of the members matters: the harness is built before the scene and node are created,
// and it is destroyed after them.
struct ActionTest : ::testing::Test {
    sktest::Harness h;
    eng::Scene* scene = eng::Scene::create();
    eng::Node* node = eng::Node::create();
    void SetUp() override {
        scene->addChild(node);
        h.runScene(scene);
    }
    // Frames until the node has no running action, at most limit.
    int framesUntilIdle(eng::Node* n, int limit = 1000) {
        for (int f = 1; f <= limit; ++f) {
            // The step comes before the look, so an action that ends in its first frame gives 1
            // and not 0.
            h.step();
            if (n->numberOfRunningActions() == 0) return f;
        }
        // No real frame count is -1, so an action that does not end within the limit fails the
        // comparison.
        return -1;
    }
};

}  // namespace

TEST_F(ActionTest, SequenceOfMoveAndCallLandsExactlyAndCallsOnce) {
    // These fractions have no exact binary form, so a move that merely added up small steps could
    // miss its target by a rounding error.
    node->setPosition(13.7f, -2.1f);
    int calls = 0;
    eng::Vec2 atCall;
    node->runAction(eng::Sequence::create({eng::MoveTo::create(0.5, {401.3f, 77.7f}), eng::CallFunc::create([&] {
                                               ++calls;
                                               atCall = node->position();
                                           })}));
    // Half a second is 30 frames; this stops one short, with the move still under way and the call
    // not yet made.
    h.step(29);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(node->position(), eng::Vec2(401.3f, 77.7f));
    h.step();
    EXPECT_EQ(calls, 1) << "the call comes on the frame the move ends";
    EXPECT_EQ(atCall, eng::Vec2(401.3f, 77.7f));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Well after the end, to show that the call is not made again and the node stays put.
    h.step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->position(), eng::Vec2(401.3f, 77.7f));
}

TEST_F(ActionTest, DurationsAreExactInFrames) {
    struct Case {
        const char* what;
        // The table holds a reference, since many frames pass before a later case starts and an
        // action nobody holds could be gone by then.
        eng::RefPtr<eng::Action> action;
        int frames;
    };
    node->setOpacity(255);
    // A spawn lasts as long as its longest part: 1 s is 60 frames, also with a scaling of 0.5 s
    // inside. Three rounds of 0.1 + 0.1 s make 0.6 s, or 36 frames. The delay of 0.25 s takes 15,
    // and the instant call after it adds none.
    Case cases[] = {
        {"spawn of 1 s move and 1 s fade",
         eng::Spawn::create({eng::MoveBy::create(1, {50, 0}), eng::FadeOut::create(1)}), 60},
        {"repeat 3 of fade-out 0.1, fade-in 0.1",
         eng::Repeat::create(eng::Sequence::create({eng::FadeOut::create(0.1), eng::FadeIn::create(0.1)}), 3), 36},
        {"delay then instant call", eng::Sequence::create({eng::DelayTime::create(0.25), eng::CallFunc::create([] {})}),
         15},
        {"scale 0.5 s and rotate 1 s together",
         eng::Spawn::create({eng::ScaleTo::create(0.5, 2), eng::RotateBy::create(1, 360)}), 60},
    };
    for (Case& c : cases) {
        node->runAction(c.action);
        // Waiting until the node is idle also keeps the cases apart, as they share one node.
        EXPECT_EQ(framesUntilIdle(node), c.frames) << c.what;
    }
}

TEST_F(ActionTest, SpawnEndsBothOnTheSameFrameOnTheirEndStates) {
    node->setPosition(10, 10);
    node->runAction(eng::Spawn::create({eng::MoveTo::create(1, {10, 60}), eng::FadeOut::create(1)}));
    h.step(59);
    // With one frame of 60 left, about 255 / 60, or 4, of the opacity remains, so it is above 0
    // even as a whole number.
    EXPECT_GT(node->opacity(), 0);
    EXPECT_LT(node->position().y, 60);
    h.step();
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->position(), eng::Vec2(10, 60));
}

TEST_F(ActionTest, RepeatedBlinkEndsOpaqueAndRotateScaleReachTargets) {
    node->runAction(
        eng::Repeat::create(eng::Sequence::create({eng::FadeOut::create(0.1), eng::FadeIn::create(0.1)}), 3));
    // 0.1 s is 6 frames, so this is the end of the first fade-out. The 30 frames after it complete
    // the 36 of three rounds, which end on a fade-in.
    h.step(6);
    EXPECT_EQ(node->opacity(), 0);
    h.step(30);
    EXPECT_EQ(node->opacity(), 255);

    node->setRotation(10);
    node->setScale(0);
    node->runAction(eng::Spawn::create({eng::RotateBy::create(0.5, 360), eng::ScaleTo::create(0.5, 1)}));
    h.step(15);
    // Half way through: 10 + 360 / 2 = 190.
    EXPECT_NEAR(node->rotation(), 190, 1e-3);
    EXPECT_NEAR(node->scale(), 0.5, 1e-6);
    h.step(15);
    // The angle is not wrapped: a full turn from 10 ends at 370, not back at 10.
    EXPECT_EQ(node->rotation(), 370);
    EXPECT_EQ(node->scale(), 1);
}

// A node may leave the scene from within its own sequence, by a function or by RemoveSelf, while
// that sequence is being run. The rest of the sequence is dropped and the node is freed.
TEST_F(ActionTest, CallFunctionMayRemoveItsOwnNode) {
    Probe::alive = 0;
    Probe* effect = Probe::create();
    scene->addChild(effect);
    bool after = false;
    effect->runAction(eng::Sequence::create({eng::FadeOut::create(0.1),
                                             eng::CallFunc::create([effect] { effect->removeFromParent(); }),
                                             eng::CallFunc::create([&] { after = true; })}));
    Probe* other = Probe::create();
    scene->addChild(other);
    other->runAction(eng::Sequence::create({eng::DelayTime::create(0.1), eng::RemoveSelf::create()}));
    h.step(6);
    EXPECT_EQ(Probe::alive, 0) << "both removed and freed by the end of the frame";
    EXPECT_FALSE(after) << "a removed node's sequence goes no further";
    // What remains is the fixture's own node.
    EXPECT_EQ(scene->childCount(), 1u);
    // Frames run on after both targets are gone, to show that nothing reaches for them any more.
    h.step(10);
}

TEST_F(ActionTest, TagsQueriesAndStopping) {
    auto* blink =
        eng::RepeatForever::create(eng::Sequence::create({eng::FadeOut::create(0.1), eng::FadeIn::create(0.1)}));
    blink->setTag(1000);
    node->runAction(blink);
    auto* move = eng::MoveBy::create(2, {100, 0});
    move->setTag(7);
    node->runAction(move);
    // Three of the six fade-out frames, so the blink is stopped half faded and a jump to either
    // end would show.
    h.step(3);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(1000), blink);
    // A tag that no action carries gives null.
    EXPECT_EQ(node->getActionByTag(5), nullptr);

    node->stopActionByTag(1000);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(1000), nullptr);
    uint8_t opacity = node->opacity();
    h.step(10);
    EXPECT_EQ(node->opacity(), opacity) << "a stopped action leaves its target where it was";
    // The move was not touched by stopping the blink: after 13 of its 120 frames it has gone on.
    EXPECT_GT(node->position().x, 0);

    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    float x = node->position().x;
    h.step(10);
    EXPECT_EQ(node->position().x, x);
}

TEST_F(ActionTest, PausedNodeActionsStandStillAndRunLaterFromTheNextFrame) {
    node->runAction(eng::MoveBy::create(0.5, {30, 0}));
    node->pause();
    h.step(30);
    EXPECT_EQ(node->position().x, 0);
    node->resume();
    // The 30 frames spent paused used up none of the action's time, so it still needs all its 30.
    h.step(30);
    EXPECT_EQ(node->position().x, 30);

    // Run from inside a timer: it starts moving with the next frame and still takes 30 frames.
    node->scheduleOnce(
        "go",
        [this](float) {
            node->runAction(eng::MoveBy::create(0.5, {30, 0}));
        },
        0);
    // The timer fires in this frame and starts the move, which does not count the frame: the node
    // is still at 30.
    h.step();
    EXPECT_EQ(node->position().x, 30);
    h.step(29);
    EXPECT_LT(node->position().x, 60);
    h.step();
    EXPECT_EQ(node->position().x, 60);
}

TEST_F(ActionTest, FollowKeepsTheFollowedNodeCentredWithinBounds) {
    // A 2000 x 1000 map on an 800 x 480 screen.
    eng::Node* map = eng::Node::create();
    eng::Node* hero = eng::Node::create();
    map->addChild(hero);
    scene->addChild(map);
    hero->setPosition(1000, 500);
    eng::Follow* follow = eng::Follow::create(hero, {0, 0, 2000, 1000});
    map->runAction(follow);
    h.step();
    // The map moves so that the hero stands at the middle of the screen, (400, 240).
    EXPECT_EQ(map->position(), eng::Vec2(400 - 1000, 240 - 500));
    struct Case {
        eng::Vec2 hero, map;
    };
    // The map's position stays between 800 - 2000 = -1200 and 0 in x, and between 480 - 1000 =
    // -520 and 0 in y. A hero at (1900, 200) asks for (-1500, 40) and gets (-1200, 0).
    for (Case c : {Case{{100, 100}, {0, 0}}, Case{{1990, 990}, {-1200, -520}}, Case{{1900, 200}, {-1200, 0}}}) {
        hero->setPosition(c.hero);
        h.step();
        EXPECT_EQ(map->position(), c.map) << c.hero.x << "," << c.hero.y;
    }
    // An offset moves the map by itself alone, past the bounds too, and goes when cleared.
    follow->setOffset({3, -4});
    h.step();
    // The offset is added after the limits are applied: y was already at its limit of 0 in the
    // last case and still goes to -4.
    EXPECT_EQ(map->position(), eng::Vec2(-1200 + 3, 0 - 4));
    follow->setOffset({0, 0});
    h.step();
    EXPECT_EQ(map->position(), eng::Vec2(-1200, 0));
    hero->removeFromParent();
    h.step();
    EXPECT_EQ(map->numberOfRunningActions(), 0u) << "ends when the followed node leaves";
}

TEST_F(ActionTest, RepeatForeverOfAnInstantActionRunsOnceAFrame) {
    int calls = 0;
    // The repeated action takes no time, so a repeat that tried to fill the frame with it would
    // not come to an end. One round a frame is the rule.
    node->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { ++calls; })));
    h.step(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTest, AMoveSentElsewhereGoesOnThereInAStraightLineAndEndsOnTime) {
    // Three legs: the first sent elsewhere on its way, the second before it begins.
    node->setPosition(0, 0);
    // Held, as whoever sends a move elsewhere holds it: a finished sequence lets go of its moves.
    eng::RefPtr<eng::MoveTo> first = eng::MoveTo::create(1.0, {100, 0});
    eng::RefPtr<eng::MoveTo> second = eng::MoveTo::create(0.5, {100, 100});
    node->runAction(eng::Sequence::create({first.get(), second.get()}));
    // A quarter of the first second: 25 of the 100 units are done and 45 frames are left.
    h.step(15);
    EXPECT_EQ(node->position(), eng::Vec2(25, 0));
    first->retarget({200, 100});
    // This move has not begun, so only its end changes; it will start from wherever the first one
    // stops.
    second->retarget({300, 100});
    EXPECT_EQ(first->destination(), eng::Vec2(200, 100));
    EXPECT_EQ(node->position(), eng::Vec2(25, 0)) << "nothing jumps";
    // A third of the time left, a third of the way from where it was sent on to its new end.
    h.step(15);
    const eng::Vec2 third = node->position();
    // 15 of the remaining 45 frames: x is 25 + (200 - 25) / 3, about 83.3, and y is 100 / 3, about
    // 33.3.
    EXPECT_NEAR(third.x, 25 + 175.0f / 3, 1e-3);
    EXPECT_NEAR(third.y, 100.0f / 3, 1e-3);
    // 15 + 15 + 30 makes the 60 frames the first move had from the start: a new destination
    // changes its speed, not its duration.
    h.step(30);
    EXPECT_EQ(node->position(), eng::Vec2(200, 100)) << "on the frame the first leg was to end";
    h.step(30);
    EXPECT_EQ(node->position(), eng::Vec2(300, 100));
    // Ended: sending it elsewhere moves nothing.
    first->retarget({0, 0});
    h.step();
    EXPECT_EQ(node->position(), eng::Vec2(300, 100));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}
