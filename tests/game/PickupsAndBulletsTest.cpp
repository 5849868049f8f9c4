/*
 * Gifts, boxes and bullets are put straight on the fixture's map and checked for picture, place,
 * size, health and timing. A sprite goes through onMap, which leaves the map as its owner, and
 * where time matters the harness clock is stepped by hand between two looks at it. Boxes and
 * bullets carry a physics body whose contact mask holds their number from PhysicsCode, while a
 * gift of gold, coin or health has no body at all.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ActorFixture.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/actors/BoxSprite.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/GiftSprite.h"

namespace {

using PickupsTest = ActorFixture;

// The release gives up the reference that came with new, so the map's own keeps the sprite alive.
// The returned pointer is good only while the sprite stays on the map; a test that looks at it
// later must hold a reference.
template <class T>
T* onMap(eng::Node* map, T* sprite, int z = 15) {
    map->addChild(sprite, z);
    sprite->release();
    return sprite;
}

TEST_F(PickupsTest, GiftsShowTheirKindAndPopUpFromNothingInHalfASecond) {
    struct Row {
        TypeOfGift type;
        const char* image;
        bool animated;  // runs its named animation forever
        bool twinkle;   // has the small twinkle child
        eng::Vec2 twinkleAt;
    };
    const Row rows[] = {
        {GIFT_GOLD, "y1.png", true, false, {}},
        {GIFT_COIN, "coin0.png", true, false, {}},
        {GIFT_HEATH, "heath.png", false, true, {20, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.image);
        auto* gift = onMap(map, new GiftSprite());
        ASSERT_TRUE(gift->initWithGift({300, 120}, row.type));
        EXPECT_EQ(gift->_typeGift, row.type);
        EXPECT_EQ(gift->frame(), frame(row.image));
        EXPECT_EQ(gift->position(), eng::Vec2(300, 120));
        EXPECT_FLOAT_EQ(gift->scale(), 0);
        // An animated gift runs its endless animation beside the pop-up, so two actions; the
        // health gift has the pop-up alone, and its movement is on the twinkle child.
        EXPECT_EQ(gift->numberOfRunningActions(), row.animated ? 2u : 1u);
        ASSERT_EQ(gift->childCount(), row.twinkle ? 1u : 0u);
        if (row.twinkle) {
            EXPECT_EQ(gift->children()[0]->position(), row.twinkleAt);
            EXPECT_EQ(gift->children()[0]->numberOfRunningActions(), 1u);
        }
        EXPECT_EQ(eng::PhysicsBody::of(gift), nullptr);
        // Two quarter seconds make up the whole pop-up: strictly between 0 and 1 at the middle,
        // exactly 1 at the end.
        h.stepSeconds(0.25);
        EXPECT_GT(gift->scale(), 0);
        EXPECT_LT(gift->scale(), 1);
        h.stepSeconds(0.25);
        EXPECT_FLOAT_EQ(gift->scale(), 1);
    }
}

TEST_F(PickupsTest, AmmunitionGiftNamesItsGun) {
    for (int gun = 1; gun <= 4; ++gun) {
        auto* gift = onMap(map, new GiftSprite());
        ASSERT_TRUE(gift->initForBullet({50, 60}, gun));
        EXPECT_EQ(gift->_typeGift, GIFT_AMMO);
        EXPECT_EQ(gift->getIndexBullet(), gun);
        // The picture number runs one ahead of the gun: gun 1 shows ammo2.png and gun 4 shows
        // ammo5.png.
        EXPECT_EQ(gift->frame(), frame(format("ammo%d.png", gun + 1)));
        ASSERT_EQ(gift->childCount(), 1u);
        eng::Size size = gift->contentSize();
        EXPECT_EQ(gift->children()[0]->position(), eng::Vec2(size.width / 2, size.height / 2));
        EXPECT_FLOAT_EQ(gift->scale(), 0);
    }
}

TEST_F(PickupsTest, BoxTakesTwoHitsAndLeavesTheWorldWhenBroken) {
    auto* box = onMap(map, new BoxSprite(), 1);
    ASSERT_TRUE(box->init({200, 200}, false));
    h.step();
    eng::PhysicsBody* body = eng::PhysicsBody::of(box);
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isDynamic());
    // The mask is compared as a whole number: 5 is PhysicsCode::kBox.
    EXPECT_EQ(body->contactTestBitmask(), 5u);
    EXPECT_EQ(body->size(), eng::Size(32, 32));
    EXPECT_TRUE(body->isInWorld());
    EXPECT_EQ(box->position(), eng::Vec2(200, 200));

    // A plain box starts at 2. The first hit leaves 1 and returns false, the second leaves 0,
    // returns true and takes the body out of the world. Only the breaking hit answers true, so a
    // caller can drop one gift per box.
    EXPECT_FALSE(box->addHeath(-1));
    EXPECT_EQ(box->_heath, 1);
    EXPECT_TRUE(body->isInWorld());
    EXPECT_TRUE(box->addHeath(-1));
    EXPECT_EQ(box->_heath, 0);
    EXPECT_FALSE(body->isInWorld());
    EXPECT_FALSE(box->addHeath(-1));  // broken once only

    auto* strong = onMap(map, new BoxSprite(), 1);
    ASSERT_TRUE(strong->init({100, 100}, true));
    EXPECT_TRUE(strong->getIsVip());
    EXPECT_TRUE(strong->addHeath(-15));
    EXPECT_EQ(strong->_heath, 0);
}

TEST_F(PickupsTest, BoxLooksAreDrawnFromTheirKindsSeries) {
    // A fixed seed makes the 200 draws the same in each run. Comparing whole sets catches a
    // picture that never comes up as well as one from the other kind's series.
    eng::Random::seed(7);
    std::set<eng::SpriteFrame*> normal, vip;
    for (int i = 0; i < 200; ++i) {
        auto* a = onMap(map, new BoxSprite(), 1);
        ASSERT_TRUE(a->init({0, 0}, false));
        normal.insert(a->frame());
        auto* b = onMap(map, new BoxSprite(), 1);
        ASSERT_TRUE(b->init({0, 0}, true));
        vip.insert(b->frame());
    }
    EXPECT_EQ(normal, (std::set<eng::SpriteFrame*>{frame("box_nor_1.png"), frame("box_nor_2.png"),
                                                   frame("box_nor_3.png"), frame("box_nor_4.png")}));
    EXPECT_EQ(vip,
              (std::set<eng::SpriteFrame*>{frame("box_vip_1.png"), frame("box_vip_2.png"), frame("box_vip_3.png")}));
}

TEST_F(PickupsTest, AlienBulletFliesOneHundredDirectionsInOneSecondThenGoes) {
    auto* bullet = new BulletSprite();
    ASSERT_TRUE(bullet->init({100, 100}, {0, 1}, 2345, "alienshoot.png", 7));
    // Held because the bullet leaves the map at the end of its flight and is still read after
    // that.
    eng::RefPtr<BulletSprite> held(bullet);
    onMap(map, bullet);
    EXPECT_EQ(bullet->_damage, 7);
    EXPECT_EQ(bullet->frame(), frame("alienshoot.png"));
    // It starts ten directions ahead of the given point: 100 + 10 * 1 = 110.
    EXPECT_EQ(bullet->position(), eng::Vec2(100, 110));
    // The angle is turned into degrees with 3.14, not full pi, so straight up comes out as about
    // -90.05 instead of -90.
    EXPECT_FLOAT_EQ(bullet->rotation(), -(3.14159265f / 2) * 180.0f / 3.14f);
    EXPECT_NEAR(bullet->rotation(), -90.05f, 0.01f);

    eng::PhysicsBody* body = eng::PhysicsBody::of(bullet);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_EQ(body->tag(), 2345);
    EXPECT_EQ(body->contactTestBitmask(), 8u);
    EXPECT_EQ(body->size(), bullet->boundingBox().size);

    h.stepSeconds(0.5);
    EXPECT_EQ(bullet->parent(), map);
    // Half of the 100 px flight from 110 gives 160; the other half ends at 210, where the bullet
    // leaves the map.
    EXPECT_NEAR(bullet->position().y, 160, 0.01);
    h.stepSeconds(0.5);
    EXPECT_EQ(bullet->parent(), nullptr);
    EXPECT_EQ(bullet->position(), eng::Vec2(100, 210));
}

}  // namespace
