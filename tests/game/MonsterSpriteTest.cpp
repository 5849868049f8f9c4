/*
 * Drives single aliens on the fixture's map, with no level running, and checks what they show,
 * where they stand and how their health falls. The tests call move, fire and addHeath directly, so
 * walking and firing are measured in calls rather than in seconds. Only the death fade needs the
 * engine clock, which the test advances through h. Private fields such as _frames and _heath are
 * compared beside the visible result, so a change to the frame order or the health formula fails
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/MonsterSprite.h"

namespace {

class MonsterTest : public ActorFixture {
protected:
    // As the play layer makes one: init, body, onto the map.
    MonsterSprite* spawn(int kind, int x = 100, int y = 200) {
        // The map becomes the sole owner: addChild takes its reference and release gives up the
        // one from new. The returned pointer is therefore good only while the alien stays on the
        // map. The body comes after init because its size is read from the bounding box of the
        // picture that init sets.
        auto* alien = new MonsterSprite();
        EXPECT_TRUE(alien->init(kind, x, y));
        eng::PhysicsBody::attach(alien, eng::PhysicsBody::create({.size = alien->boundingBox().size, .kind = 2}));
        map->addChild(alien, 50);
        alien->release();
        return alien;
    }
    int shownWalkFrame(const MonsterSprite* alien) const {
        // The bound is inclusive because _maxAnim is the index of the last walk frame, not a
        // count. The death and bullet frames that follow it in _frames give -1, as does any other
        // picture.
        for (int i = 0; i <= alien->_maxAnim; ++i) {
            if (alien->frame() == alien->_frames[static_cast<size_t>(i)].get()) return i;
        }
        return -1;
    }
};

TEST_F(MonsterTest, EachKindTakesItsFramesHealthDamageAndFiringFromTheTable) {
    struct Row {
        int kind;
        std::vector<std::string> walk;
        const char* death;
        bool fires;
        const char* bullet;
    };
    const Row rows[] = {
        {0, {"ad10.png", "ad11.png", "ad12.png"}, "absmall.png", false, "alienshoot.png"},
        {1, {"b1.png"}, "absmall.png", false, "alienshoot.png"},
        {2, {"as1.png"}, "absmall.png", false, "alienshoot.png"},
        {3, {"as2.png"}, "absmall.png", true, "alienshoot.png"},
        {4, {"ad20.png", "ad21.png", "ad22.png"}, "ablarge.png", true, "alienshoot.png"},
        {5, {"as3.png"}, "ablarge.png", true, "alienshoot.png"},
        {6, {"as4.png"}, "ablarge.png", true, "alienshoot.png"},
        {7, {"as30.png", "as31.png", "as32.png", "as33.png"}, "as35.png", true, "alienshoot.png"},
        {8, {"as5.png"}, "ablarge.png", true, "as5fire.png"},
        {9, {"as40.png", "as41.png", "as42.png", "as43.png"}, "as45.png", true, "alienshoot.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // Without this the whole-log comparison below would also see the lines of earlier kinds.
        log.clear();
        MonsterSprite* alien = spawn(row.kind);
        // init shifts the given point by (20, 12), so the default (100, 200) becomes (120, 212).
        EXPECT_EQ(alien->position(), eng::Vec2(120, 212));
        EXPECT_EQ(log, std::vector<std::string>{format("ADD NEW MONSTER %d X: 120  Y: 212", row.kind)});
        // Kind 0 starts with 10 health and kind 9 with 55.
        EXPECT_EQ(alien->_heath, 5 * row.kind + 10);
        EXPECT_EQ(alien->getIsFire(), row.fires);
        // Touch damage is checked only for the kinds that do not fire: 30, 45 and 60 for kinds 0,
        // 1 and 2.
        if (!row.fires) {
            EXPECT_EQ(alien->_damage, 15 * row.kind + 30);
        }
        EXPECT_STREQ(alien->_nameBullet, row.bullet);

        std::vector<eng::SpriteFrame*> expected;
        for (const std::string& name : row.walk) expected.push_back(frame(name));
        // Order matters in _frames: the walk pictures, then the death picture, then the bullet's,
        // so kind 0 holds five entries.
        expected.push_back(frame(row.death));
        expected.push_back(frame(row.bullet));
        std::vector<eng::SpriteFrame*> actual;
        for (const auto& f : alien->_frames) actual.push_back(f.get());
        EXPECT_EQ(actual, expected);
        for (eng::SpriteFrame* f : actual) EXPECT_NE(f, nullptr);
        EXPECT_EQ(alien->frame(), expected[0]);

        float r = alien->rotation();
        // The starting angle is not fixed, so only its form is checked: a whole number of degrees
        // from 0 to 360.
        EXPECT_EQ(r, std::floor(r));
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 360);
    }
}

TEST_F(MonsterTest, WalkStepsOnEveryFifthCallAfterTheFirstFiveAndCyclesItsFrames) {
    MonsterSprite* animated = spawn(0);
    MonsterSprite* still = spawn(1);
    eng::Vec2 start = animated->position();
    std::vector<int> frames;
    for (int call = 1; call <= 21; ++call) {
        animated->move({2, 0});
        still->move({0, -2});
        // Ten calls make one step, on call 6. Call 11 makes the second, so the alien is then 4 px
        // along although move was called with 2 px eleven times.
        if (call == 10) {
            EXPECT_EQ(animated->position(), start + eng::Vec2(2, 0));
        }
        if (call == 11) {
            EXPECT_EQ(animated->position(), start + eng::Vec2(4, 0));
        }
        if (call % 5 == 1 && call > 1) frames.push_back(shownWalkFrame(animated));
        EXPECT_EQ(shownWalkFrame(still), 0);
    }
    // Taken after calls 6, 11, 16 and 21: three walk pictures wrap from index 2 back to 0.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_FLOAT_EQ(animated->rotation(), 0);
    // Degrees are worked out with 3.14 for pi, so straight down is about 90.05 and not 90. The
    // expected value repeats that arithmetic.
    EXPECT_FLOAT_EQ(still->rotation(), (3.14159265f / 2) * 180.0f / 3.14f);
}

TEST_F(MonsterTest, FiresOnTheTwentyFirstCallABulletOfItsKind) {
    struct Row {
        int kind;
        const char* bullet;
    };
    for (Row row : {Row{3, "alienshoot.png"}, Row{8, "as5fire.png"}}) {
        SCOPED_TRACE(row.kind);
        MonsterSprite* alien = spawn(row.kind);
        alien->setPosition(200, 200);
        const eng::Vec2 toward(0, -2);
        // Kind 3 numbers its bullets from 2300 and kind 8 from 2800, so the lookup by tag on the
        // shared map cannot find the other row's bullet.
        const int firstTag = 2000 + 100 * row.kind;
        std::vector<int> shots;
        for (int call = 1; call <= 43; ++call) {
            if (alien->fire(map, toward, firstTag + call)) shots.push_back(call);
        }
        // The count starts again after a shot, which puts the second one 21 calls later.
        EXPECT_EQ(shots, (std::vector<int>{21, 42}));

        auto* bullet = dynamic_cast<BulletSprite*>(map->getChildByTag(firstTag + 21));
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->localZOrder(), 15);
        EXPECT_EQ(bullet->_damage, row.kind + 2);
        EXPECT_EQ(bullet->frame(), frame(row.bullet));
        // The bullet starts ten directions ahead of the alien: 200 + 10 * -2 = 180.
        EXPECT_EQ(bullet->position(), eng::Vec2(200, 180));
        EXPECT_EQ(eng::PhysicsBody::of(bullet)->tag(), firstTag + 21);
    }
}

TEST_F(MonsterTest, HealthStopsAtZeroAndTheDeathFadesTheAlienAway) {
    MonsterSprite* alien = spawn(0);
    h.step();
    eng::PhysicsBody* body = eng::PhysicsBody::of(alien);
    ASSERT_TRUE(body->isInWorld());
    // The end of the fade takes the alien off the map, which would free it before the last checks
    // without this reference.
    eng::RefPtr<MonsterSprite> held(alien);

    EXPECT_FALSE(alien->addHeath(-3));
    EXPECT_EQ(alien->_heath, 7);
    EXPECT_FALSE(alien->addHeath(-3));
    EXPECT_FALSE(alien->addHeath(-3));
    EXPECT_EQ(alien->_heath, 1);
    // Going from 1 by -3 stops at 0. Only the call that reaches zero returns true, so a caller can
    // count a kill from it.
    EXPECT_TRUE(alien->addHeath(-3));
    EXPECT_EQ(alien->_heath, 0);
    EXPECT_FALSE(body->isInWorld());
    EXPECT_EQ(alien->frame(), frame("absmall.png"));

    // Dead already: a late hit changes nothing and is not a second death.
    EXPECT_FALSE(alien->addHeath(-3));
    EXPECT_EQ(alien->_heath, 0);

    // The fade lasts one second: halfway the alien is still on the map but partly clear, and at
    // the end it has been removed.
    h.stepSeconds(0.5);
    EXPECT_EQ(alien->parent(), map);
    EXPECT_LT(alien->opacity(), 255);
    h.stepSeconds(0.5);
    EXPECT_EQ(alien->parent(), nullptr);
    EXPECT_EQ(alien->opacity(), 0);
}

TEST_F(MonsterTest, UnknownKindStillMakesAnAlien) {
    MonsterSprite* alien = spawn(12);
    EXPECT_EQ(logCount("UNKNOWN MONSTER KIND: 12"), 1u);
    // A kind above the table's last is logged and then treated as 9.
    EXPECT_EQ(alien->_indexMonster, 9);
    EXPECT_TRUE(alien->addHeath(-1000));
}

}  // namespace
