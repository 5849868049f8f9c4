/*
 * Runs one MarineSprite through a level's life on the fixture's map: reload() gives it the frames,
 * health, damage, body and pointer for its kind, then move(), fire(), getDamge() and
 * changeMarine() work on that state. Walking and firing count calls, not seconds, so the tests
 * call them a set number of times, while the flash and the blink are actions that need stepped
 * frames. The pointer hangs on the map beside the marine and follows it through direction().
 * Marine and pointer outlive a cleared map, which several tests rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ActorFixture.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/actors/MarineSprite.h"

namespace {

// The fixture holds its own reference to the marine, so clearing the map takes it off the map
// without destroying it, and the same marine can start again.
class MarineTest : public ActorFixture {
protected:
    MarineSprite* marine = nullptr;

    void SetUp() override {
        ActorFixture::SetUp();
        marine = new MarineSprite();
        ASSERT_TRUE(marine->init());
    }
    void TearDown() override {
        // Taken off its parent first, which drops the map's reference; release() then gives back
        // the one from new, while the base fixture still stands.
        if (marine->parent()) marine->removeFromParent();
        marine->release();
        ActorFixture::TearDown();
    }
    // As a level start does: reload from the map's marine object, then onto the map.
    void start(int kind, float x = 300, float y = 200) {
        // reload() comes before addChild(). The check for a parent lets a test call start()
        // repeatedly for one marine, as a node can be added only once.
        marine->reload(kind, x, y, MISSION_KILLING, map);
        if (!marine->parent()) map->addChild(marine, 50);
    }
    eng::Sprite* cursor() const { return marine->_cursor.get(); }
};

TEST_F(MarineTest, EachKindHasItsFramesFireAnimationAnchorHealthAndDamage) {
    struct Row {
        int kind;
        const char* fire;
        eng::Vec2 anchor;
        int damage;
    };
    const Row rows[] = {
        {0, "MARINE_FIRE_1", {-0.6f, 0.5f}, 3},  {1, "MARINE_FIRE_2", {-0.6f, 1.0f}, 6},
        {2, "MARINE_FIRE_3", {-0.6f, 1.0f}, 7},  {3, "MARINE_FIRE_4", {-0.6f, 0.5f}, 10},
        {4, "MARINE_FIRE_5", {-0.6f, 1.1f}, 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // Emptied for each kind, so that the one damage line counted below comes from this reload.
        log.clear();
        start(row.kind, 100, 60);
        ASSERT_EQ(marine->_frames.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(marine->_frames[i].get(), frame(format("marine%d%d.png", row.kind + 1, i)));
        // Kind 0 uses marine10.png to marine14.png, kind 4 marine50.png to marine54.png. This
        // check rules out that the comparisons above matched null with null.
        EXPECT_NE(marine->_frames[0].get(), nullptr);
        EXPECT_EQ(marine->frame(), marine->_frames[0].get());
        EXPECT_STREQ(marine->_nameFire, row.fire);
        EXPECT_EQ(marine->_anchorBullet, row.anchor);
        EXPECT_EQ(marine->_heath, 250);
        EXPECT_EQ(marine->_damage, row.damage);
        EXPECT_EQ(marine->_indexMarine, row.kind);
        EXPECT_EQ(marine->_direction, eng::Vec2(1, 0));
        EXPECT_EQ(marine->position(), eng::Vec2(100, 60));
        EXPECT_EQ(marine->anchorPoint(), eng::Vec2(0.2f, 0.5f));
        EXPECT_EQ(logCount(format("DAMGE OF MARINE: %d HEATH MARINE: 250", row.damage)), 1u);

        eng::Animation* fire = eng::AnimationCache::instance().animation(row.fire);
        ASSERT_NE(fire, nullptr);
        ASSERT_EQ(fire->frameCount(), 2u);
        // The last walk picture file is the muzzle flash, followed by frame 0, the standing
        // marine; at 0.05 s a frame the whole takes 0.1 s.
        EXPECT_EQ(fire->frame(0), marine->_frames[4].get());
        EXPECT_EQ(fire->frame(1), marine->_frames[0].get());
        EXPECT_DOUBLE_EQ(fire->delayPerFrame(), 0.05);
    }
}

// Each health upgrade bought in the shop is health in play: a fresh profile keeps 250, the last
// of the fifteen steps brings 550, and a stored rate out of range counts as the nearest in range.
TEST_F(MarineTest, HealthAtTheStartOfALevelGrowsWithTheHealthUpgrades) {
    // Rate 1 is no upgrade, and each step above it adds 20: rate 10 gives 250 + 9 * 20 = 430. A
    // stored 40 counts as 16 and gives 250 + 15 * 20 = 550; a stored 0 counts as 1.
    const std::pair<int, int> cases[] = {{1, 250}, {2, 270}, {10, 430}, {16, 550}, {40, 550}, {0, 250}};
    for (auto [rate, health] : cases) {
        Definition::setRateHeath(rate);
        log.clear();
        start(0, 100, 60);
        EXPECT_EQ(marine->_heath, health) << "rate " << rate;
        EXPECT_EQ(logCount(format("DAMGE OF MARINE: 3 HEATH MARINE: %d", health)), 1u) << "rate " << rate;
    }
}

TEST_F(MarineTest, BodyAndDirectorPointerAreMadeOnReload) {
    start(0, 100, 60);
    eng::PhysicsBody* body = eng::PhysicsBody::of(marine);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_FLOAT_EQ(body->mass(), 10);
    EXPECT_EQ(body->contactTestBitmask(), 1u);
    EXPECT_EQ(body->size(), marine->contentSize());
    EXPECT_EQ(body->offset(), eng::Vec2());
    // A frame is run before asking whether the body has entered the world.
    h.step();
    EXPECT_TRUE(body->isInWorld());

    ASSERT_NE(cursor(), nullptr);
    // A child of the map and not of the marine, so it does not turn with him; direction() has to
    // move it along. At 100 it is drawn above the marine's 50.
    EXPECT_EQ(cursor()->parent(), map);
    EXPECT_EQ(cursor()->localZOrder(), 100);
    EXPECT_EQ(cursor()->frame(), frame("cursor.png"));
    // An anchor three widths to the left of the picture keeps it at that distance from the marine
    // and lets it circle him as it rotates.
    EXPECT_EQ(cursor()->anchorPoint(), eng::Vec2(-3, 0.5f));
    EXPECT_EQ(cursor()->position(), eng::Vec2(100, 60));
    EXPECT_TRUE(cursor()->isVisible());
}

TEST_F(MarineTest, RotationFollowsTheFacingAngleWithTheGamesOwnFactor) {
    struct Row {
        eng::Vec2 facing;
        float rotation;
    };
    // 180 / pi is about 57.29578. With the smaller factor, facing straight up gives -89.9998 and
    // not -90. The sign is turned because a node's rotation runs clockwise while atan2 runs
    // counterclockwise.
    const float factor = 57.29564f;
    const Row rows[] = {
        {{1, 0}, 0},
        {{0, 1}, -(3.14159265f / 2) * factor},
        {{-1, 0}, -3.14159265f * factor},
        {{0.6f, -0.8f}, -std::atan2(-0.8f, 0.6f) * factor},
    };
    start(0);
    for (const Row& row : rows) {
        marine->_direction = row.facing;
        // Five calls are enough for a new facing to reach the rotation. The very first five leave
        // it untouched, which suits the first row: it expects the 0 the marine starts with.
        for (int i = 0; i < 5; ++i) marine->move();
        EXPECT_FLOAT_EQ(marine->rotation(), row.rotation) << row.facing.x << "," << row.facing.y;
    }
    // Above -90 and -180, not on them: the factor is a little smaller than 180 / pi.
    marine->_direction = {0, 1};
    for (int i = 0; i < 5; ++i) marine->move();
    EXPECT_GT(marine->rotation(), -90.0f);
}

TEST_F(MarineTest, WalkShowsTheNextFrameOnEveryFifthCallAfterTheFirstFive) {
    start(1);
    marine->_direction = {0, 1};
    std::vector<int> shown;
    // Frame 1 appears on call 6, frame 2 on 11, frame 3 on 16, and call 21 is back at 0. Frame 4,
    // the muzzle flash, is not part of the walk.
    for (int call = 1; call <= 21; ++call) {
        marine->move();
        // Stays -1 if the marine shows a picture outside his five frames, which cannot match the
        // expected list.
        int index = -1;
        for (int i = 0; i < 5; ++i) {
            if (marine->frame() == marine->_frames[i].get()) index = i;
        }
        shown.push_back(index);
        if (call <= 5) {
            EXPECT_FLOAT_EQ(marine->rotation(), 0) << call;
        }
    }
    const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 0};
    EXPECT_EQ(shown, expected);
    EXPECT_LT(marine->rotation(), -89.0f);
}

TEST_F(MarineTest, FireGivesAShotEverySixthCountedCallAndRefusesWhileAnimating) {
    start(0);
    std::vector<int> shots;
    int countedCalls = 0;
    for (int call = 1; call <= 60; ++call) {
        // Read before fire(), because a shot starts the animation itself and would make its own
        // call look busy.
        bool busy = marine->numberOfRunningActions() > 0;
        bool shot = marine->fire();
        if (busy) {
            EXPECT_FALSE(shot) << call;
        }
        // Calls made during the animation do not count towards the next shot, so the count starts
        // again at 0 after each one and reaches 6 every time.
        if (!busy) ++countedCalls;
        if (shot) {
            shots.push_back(countedCalls);
            countedCalls = 0;
            // The animation sets its first frame when it is stepped, not when it is started.
            h.step();
            // The muzzle flash shows first.
            EXPECT_EQ(marine->frame(), marine->_frames[4].get());
            continue;
        }
        h.step();
    }
    // Makes sure that the check of the counts has several shots to look at.
    ASSERT_GE(shots.size(), 3u);
    for (int counted : shots) EXPECT_EQ(counted, 6);
    // Long enough for a flash still running to end on frame 0.
    h.step(10);
    EXPECT_EQ(marine->frame(), marine->_frames[0].get());
}

TEST_F(MarineTest, HurtBlinkRunsOnceAtATimeAndBlocksFiring) {
    start(0);
    marine->getDamge(3);
    ASSERT_NE(marine->getActionByTag(MarineSprite::kTagBlink), nullptr);
    h.stepSeconds(0.3);
    marine->getDamge(3);  // not restarted or lengthened
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(marine->fire());
    // Calls refused during the blink are not counted, so none is saved up for a shot afterwards.
    EXPECT_EQ(marine->_countFire, 0);
    h.stepSeconds(0.3);
    // 0.6 s after the first hit the blink is over, and the opacity is back at full instead of
    // wherever the blinking stopped.
    EXPECT_EQ(marine->getActionByTag(MarineSprite::kTagBlink), nullptr);
    EXPECT_EQ(marine->opacity(), 255);
}

TEST_F(MarineTest, ChangeMarineKeepsTheWalkFrameAndResetsTheKindValues) {
    marine->changeMarine(3);  // before any reload: nothing happens
    EXPECT_TRUE(marine->_frames.empty());
    EXPECT_EQ(marine->frame(), nullptr);
    EXPECT_EQ(marine->_indexMarine, 0);

    start(0);
    // The sixth call is the first to move the walk on, to frame 1.
    for (int i = 0; i < 6; ++i) marine->move();
    ASSERT_EQ(marine->_indexFrame, 1);
    // Lowered so that the 250 below can only come from the change of kind, which fills the health
    // up again.
    marine->_heath = 40;
    marine->changeMarine(3);
    // Frame 1 of kind 3: the pictures change, the place in the walk does not.
    EXPECT_EQ(marine->frame(), frame("marine41.png"));
    EXPECT_EQ(marine->_indexFrame, 1);
    EXPECT_EQ(marine->_indexMarine, 3);
    EXPECT_EQ(marine->_heath, 250);
    EXPECT_EQ(marine->_damage, 10);
    EXPECT_STREQ(marine->_nameFire, "MARINE_FIRE_4");
    EXPECT_EQ(marine->_anchorBullet, eng::Vec2(-0.6f, 0.5f));
}

TEST_F(MarineTest, FireAnimationIsBuiltOnceAndReusedByLaterMarines) {
    start(2);
    eng::Animation* first = eng::AnimationCache::instance().animation("MARINE_FIRE_3");
    ASSERT_NE(first, nullptr);
    // Changing away and back would build the animation a second time if the cache were not asked
    // first; the same pointer shows that it was.
    marine->changeMarine(0);
    marine->changeMarine(2);
    EXPECT_EQ(eng::AnimationCache::instance().animation("MARINE_FIRE_3"), first);
}

TEST_F(MarineTest, DirectorPointerTurnsTowardTheTargetOnlyWhileOn) {
    start(0, 300, 200);
    marine->setPosition(320, 210);
    // From (320, 210) the target lies at (0, 100), an angle of pi / 2. The marine was moved after
    // the start, so the pointer's new place shows that direction() brings it along.
    marine->direction({320, 310});  // straight up
    EXPECT_EQ(cursor()->position(), eng::Vec2(320, 210));
    EXPECT_FLOAT_EQ(cursor()->rotation(), -(3.14159265f / 2) * 57.29564f);

    marine->setDirector(!marine->_isDirector);
    EXPECT_FALSE(marine->_isDirector);
    EXPECT_FALSE(cursor()->isVisible());
    // While the pointer is off, direction() changes neither its place nor its angle, so both keep
    // the values from before.
    marine->setPosition(400, 100);
    marine->direction({500, 100});
    EXPECT_EQ(cursor()->position(), eng::Vec2(320, 210));
    EXPECT_FLOAT_EQ(cursor()->rotation(), -(3.14159265f / 2) * 57.29564f);

    marine->setDirector(true);
    EXPECT_TRUE(cursor()->isVisible());
    // Switching on makes the pointer visible; this call brings it to the marine. The target lies
    // at (100, 0) from him, hence rotation 0.
    marine->direction({500, 100});
    EXPECT_EQ(cursor()->position(), eng::Vec2(400, 100));
    EXPECT_FLOAT_EQ(cursor()->rotation(), 0);
}

TEST_F(MarineTest, PointerSwitchedOffStaysOffOnTheNextLevel) {
    start(0);
    marine->setDirector(false);
    // Clears away both the marine and his pointer. The switch is kept in the marine, so the
    // pointer made by the next reload() starts out hidden.
    map->removeAllChildren();
    start(0);
    EXPECT_FALSE(cursor()->isVisible());
    marine->setDirector(true);
    map->removeAllChildren();
    start(0);
    EXPECT_TRUE(cursor()->isVisible());
}

TEST_F(MarineTest, PointerOfAGoneMapStaysUsableUntilTheNextReload) {
    start(0);
    eng::Sprite* old = cursor();
    map->removeAllChildren();  // a level rebuilt from a map without a marine start
    h.step();
    // Off the map, but still held by the marine's own reference, so the calls below work on a
    // living sprite.
    EXPECT_EQ(old->parent(), nullptr);
    marine->direction({0, 0});
    marine->setDirector(false);
    EXPECT_FALSE(old->isVisible());

    eng::Node* next = eng::Node::create();
    scene->addChild(next);
    marine->reload(1, 50, 50, MISSION_FIND_ITEM, next);
    EXPECT_NE(cursor(), old);
    // reload() puts the new pointer on the map it is given, not on the one used before.
    EXPECT_EQ(cursor()->parent(), next);
}

TEST_F(MarineTest, DeathShowsTheDeathFrameAndKeepsTheBody) {
    start(4);
    // Lets the body enter the world first, so that the last check shows it was still there after
    // death().
    h.step();
    marine->death();
    EXPECT_EQ(marine->frame(), frame("marinedeath.png"));
    ASSERT_NE(eng::PhysicsBody::of(marine), nullptr);
    EXPECT_TRUE(eng::PhysicsBody::of(marine)->isInWorld());
}

}  // namespace
