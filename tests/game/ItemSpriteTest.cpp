/*
 * Checks a level's items: the look of each kind, the health bar of a hole under fire and the waves
 * of aliens that a hole sends out. Plain items hang on the fixture's map. For the waves a real
 * level is run and paused, and a hole is added to its tile map with the play layer as delegate, so
 * that a tick of the hole's timer can be followed into the layer's monster list. The tests step
 * time by hand and place their steps just before and after the 8 s tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/play/PlayScene.h"

namespace {

class ItemTest : public ActorFixture {
protected:
    // The new item starts with one reference, addChild takes another and release gives up the
    // first, so the parent is the owner. The returned pointer is good for as long as the item
    // stays in the tree, unless the test holds a reference of its own.
    ItemSprite* make(float x, float y, TypeOfItem type, eng::Node* parent = nullptr) {
        auto* item = new ItemSprite();
        EXPECT_TRUE(item->init(x, y, type, 4));
        (parent ? parent : map)->addChild(item, 15);
        item->release();
        return item;
    }
    ItemSprite* hole(int heath, eng::Node* parent = nullptr) {
        ItemSprite* item = make(300, 200, ITEM_HOLE, parent);
        item->initForHole(heath, 2, 3, 4, 1, 100);
        // The body is there so that a test can see destruction take it out of the world.
        eng::PhysicsBody::attach(item,
                                 eng::PhysicsBody::create({.size = item->contentSize(), .dynamic = false, .kind = 7}));
        return item;
    }
    // Reads the width of the picture's cut-out, because the bar shrinks by showing less of its
    // texture and not by being scaled.
    static float barWidth(ItemSprite* item) {
        return static_cast<eng::Sprite*>(item->getChildByName("HEATH"))->textureRect().size.width;
    }
};

TEST_F(ItemTest, EachKindHasItsLook) {
    ItemSprite* item = make(10, 20, ITEM_NORMAL);
    EXPECT_EQ(logCount("ADDD EFFECT"), 1u);
    EXPECT_EQ(item->_typeItem, ITEM_NORMAL);
    EXPECT_EQ(item->frame(), frame("item.png"));
    EXPECT_EQ(item->position(), eng::Vec2(10, 20));
    ASSERT_EQ(item->childCount(), 1u);
    EXPECT_EQ(item->children()[0]->position(), eng::Vec2(8, 16));
    EXPECT_EQ(item->children()[0]->numberOfRunningActions(), 1u);

    ItemSprite* pay = make(30, 40, ITEM_PAY);
    EXPECT_EQ(pay->frame(), frame("pay1.png"));
    EXPECT_EQ(pay->numberOfRunningActions(), 1u);
    EXPECT_EQ(pay->childCount(), 0u);
    eng::Animation* payAnimation = eng::AnimationCache::instance().animation("PAY_ITEM");
    ASSERT_NE(payAnimation, nullptr);
    ASSERT_EQ(payAnimation->frameCount(), 20u);
    EXPECT_EQ(payAnimation->frame(0), frame("pay1.png"));
    EXPECT_EQ(payAnimation->frame(19), frame("pay20.png"));
    EXPECT_DOUBLE_EQ(payAnimation->delayPerFrame(), 0.1);

    ItemSprite* spawner = make(50, 60, ITEM_HOLE);
    EXPECT_EQ(spawner->frame(), frame("hole.png"));
    ASSERT_EQ(spawner->childCount(), 1u);
    eng::Node* spark = spawner->children()[0];
    EXPECT_EQ(spark->position(), eng::Vec2(23, 0));
    EXPECT_EQ(spark->numberOfRunningActions(), 2u);
    eng::Animation* electric = eng::AnimationCache::instance().animation("ELECTRIC_HOLE");
    ASSERT_NE(electric, nullptr);
    ASSERT_EQ(electric->frameCount(), 13u);
    // The names are electric1 followed by the number, so electric113.png is number 13.
    EXPECT_EQ(electric->frame(0), frame("electric11.png"));
    EXPECT_EQ(electric->frame(12), frame("electric113.png"));
    // The spark waits at the foot for a second, runs up the hole, then back down.
    h.stepSeconds(1);
    EXPECT_NEAR(spark->position().y, 0, 1e-3);
    h.stepSeconds(0.5);
    EXPECT_NEAR(spark->position().y, 40, 1e-3);
    h.stepSeconds(0.5);
    EXPECT_NEAR(spark->position().y, 80, 1e-3);
    h.stepSeconds(1);
    EXPECT_NEAR(spark->position().y, 0, 1e-3);

    EXPECT_EQ(logCount("ADDD EFFECT"), 1u);  // items only
    // A second item of the kind must find the animation in the cache: the same pointer shows that
    // it was not built again.
    make(70, 80, ITEM_PAY);
    EXPECT_EQ(eng::AnimationCache::instance().animation("PAY_ITEM"), payAnimation);
}

TEST_F(ItemTest, HoleHealthBarShrinksWithEachHitUntilDestroyed) {
    ItemSprite* item = hole(20);
    h.step();
    // Once destroyed, the hole is removed from its parent, which gives up its reference. This one
    // keeps the object alive for the checks after that.
    eng::RefPtr<ItemSprite> held(item);
    auto* bar = static_cast<eng::Sprite*>(item->getChildByName("HEATH"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->position(), eng::Vec2(23, -5));
    EXPECT_EQ(bar->color(), (eng::Color3{255, 0, 0}));
    EXPECT_EQ(bar->opacity(), 80);
    EXPECT_EQ(bar->localZOrder(), 10);
    EXPECT_FLOAT_EQ(barWidth(item), 46);
    EXPECT_FALSE(item->_isAutoRun);

    EXPECT_FALSE(item->addHeath(-5));
    EXPECT_EQ(item->_heath, 15);
    // The full bar is 46 wide for 20 health, so 15 left gives 46 * 15 / 20 = 34.5.
    EXPECT_FLOAT_EQ(barWidth(item), 34.5f);
    // Taking 20 from 15 stops at 0 and not at -5, and the hit that destroys is the one that
    // returns true. That hit leaves the bar at its last width.
    EXPECT_TRUE(item->addHeath(-20));
    EXPECT_EQ(item->_heath, 0);
    EXPECT_FLOAT_EQ(barWidth(item), 34.5f);
    EXPECT_FALSE(eng::PhysicsBody::of(item)->isInWorld());
    EXPECT_FALSE(item->addHeath(-20));  // destroyed once

    h.stepSeconds(1);
    EXPECT_EQ(item->parent(), nullptr);
}

// A hole that starts at 0 health does not count as destroyed already: its first hit still returns
// true.
TEST_F(ItemTest, HoleWithoutHealthGoesAtTheFirstHit) {
    ItemSprite* item = hole(0);
    EXPECT_TRUE(item->addHeath(-1));
}

// Waves reach the play layer through the hole's delegate.
class HoleWaveTest : public ItemTest {
protected:
    PlayScene* play = nullptr;
    ItemSprite* spawner = nullptr;

    void SetUp() override {
        ItemTest::SetUp();
        // The scale is worked out as at launch, visible width over 800, and must be in place
        // before the level is created.
        Definition::scaleX = eng::Director::instance().visibleSize().width / 800;
        eng::Scene* level = PlayScene::createScene(1);
        play = dynamic_cast<PlayScene*>(level->children().back());
        ASSERT_NE(play, nullptr);
        h.runScene(level);
        h.stepSeconds(2.5);
        play->pauseGame();  // the level's own aliens and timers stand still
        ASSERT_NE(play->_tileMap, nullptr);
        // The hole joins the tile map after the pause, so its own timer runs while the rest of the
        // level stands still.
        spawner = make(2000, 2000, ITEM_HOLE, play->_tileMap);
        spawner->setDelegate(play);
        // These numbers give the hole 50 health and two waves of three aliens, of kinds 2 to 6, up
        // to 120 from the hole.
        spawner->initForHole(50, 2, 3, 6, 2, 120);
        // Drops what the level logged while starting, so that spawn lines found later come from
        // this hole.
        log.clear();
    }
    size_t aliens() const { return play->_lstMonster.size(); }
    // One 8 s tick from now.
    void tick() { h.stepSeconds(8); }
};

// A tick while inactive sends nothing and leaves the wave count alone, so the two waves of three
// still come later, 6 aliens in all. With the count at 2, further ticks add none even though the
// hole is active.
TEST_F(HoleWaveTest, ActiveTicksSpawnLoopTimesNumAliensAndNoMore) {
    ASSERT_EQ(spawner->getDelegate(), play);
    const size_t before = aliens();
    tick();
    EXPECT_EQ(aliens(), before);  // inactive: nothing, and no wave used up
    EXPECT_EQ(spawner->_countLoop, 0);

    spawner->setAutoRun(true);
    tick();
    EXPECT_EQ(aliens(), before + 3);
    spawner->setAutoRun(false);
    tick();
    EXPECT_EQ(aliens(), before + 3);
    spawner->setAutoRun(true);
    tick();
    EXPECT_EQ(aliens(), before + 6);
    tick();
    tick();
    EXPECT_EQ(aliens(), before + 6);
    EXPECT_EQ(spawner->_countLoop, 2);
}

// The timer is stopped 4 s into its 8 s. After the restart nothing has come at 7.9 s and the wave
// is there at 8.1 s; had the first 4 s been kept, it would have come 4 s after the restart.
TEST_F(HoleWaveTest, AStoppedTimerSpawnsNothingAndRestartsWithAFullInterval) {
    spawner->setAutoRun(true);
    const size_t before = aliens();
    h.stepSeconds(4);
    spawner->stopAutoRun(true);
    h.stepSeconds(20);
    EXPECT_EQ(aliens(), before);
    spawner->stopAutoRun(false);
    h.stepSeconds(7.9);
    EXPECT_EQ(aliens(), before);
    h.stepSeconds(0.2);
    EXPECT_EQ(aliens(), before + 3);
}

// The hit falls at 7.5 s and the next check at 8.3 s, so the 8 s tick comes due between them,
// while the hole is still fading.
TEST_F(HoleWaveTest, ADestroyedHoleSendsNoWaveWhileItFades) {
    spawner->setAutoRun(true);
    const size_t before = aliens();
    h.stepSeconds(7.5);
    ASSERT_TRUE(spawner->addHeath(-50));
    eng::RefPtr<ItemSprite> held(spawner);
    h.stepSeconds(0.8);  // its tick falls inside the fade
    EXPECT_EQ(aliens(), before);
    EXPECT_EQ(spawner->_countLoop, 0);
    h.stepSeconds(0.5);
    EXPECT_EQ(spawner->parent(), nullptr);
}

TEST_F(HoleWaveTest, SpawnPointsAndKindsFollowTheDrawsInOrder) {
    spawner->setAutoRun(true);
    const uint64_t seed = 4242;
    eng::Random::seed(seed);
    struct Spawn {
        int kind, x, y;
    };
    // Per alien: distance, bearing and kind for the hole, then the alien's own turn.
    std::vector<Spawn> expected;
    const eng::Vec2 at = spawner->position();
    for (int i = 0; i < 3; ++i) {
        int d = eng::Random::between(10, 120);
        int deg = eng::Random::between(1, 36) * 10;
        int kind = eng::Random::between(2, 6);
        // The value is not needed, but the draw is: without it the next alien's numbers would all
        // be off by one draw.
        eng::Random::between(0, 360);
        // The sums must be the game's own, 3.14f included, because the result is cut to a whole
        // number. For 90 degrees and distance 100 the sine of 1.57 is just under 1, so x is
        // 2099.99997 and becomes 2099; with a fuller pi it would be 2100.
        float a = static_cast<float>(deg) * 3.14f / 180.0f;
        int x = static_cast<int>(d * std::sin(static_cast<double>(a)) + at.x);
        int y = static_cast<int>(d * std::cos(static_cast<double>(a)) + at.y);
        // The draws lie between 10 and 120; one unit of slack on each side allows for the cut to
        // whole numbers.
        EXPECT_GE(std::hypot(x - at.x, y - at.y), 9.0);
        EXPECT_LE(std::hypot(x - at.x, y - at.y), 121.0);
        expected.push_back({kind, x + 20, y + 12});
    }
    // Seeding again starts the sequence over, so the wave draws the very numbers just predicted.
    // Nothing else may draw before it, which is why the level is paused.
    eng::Random::seed(seed);
    tick();
    std::vector<std::string> wanted;
    for (const Spawn& s : expected) wanted.push_back(format("ADD NEW MONSTER %d X: %d  Y: %d", s.kind, s.x, s.y));
    std::vector<std::string> got;
    for (const std::string& line : log) {
        if (line.rfind("ADD NEW MONSTER", 0) == 0) got.push_back(line);
    }
    EXPECT_EQ(got, wanted);
}

}  // namespace
