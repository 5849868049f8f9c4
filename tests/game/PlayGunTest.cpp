// The level's gun list, counting bullets, dropping an empty gun, pick-ups, the arrows, the shots
// themselves and what a level end stores.
#include <climits>
#include <cmath>

#include "PlayFixture.h"
#include "engine/actions/Action.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/data/Definition.h"
#include "game/data/PhysicsCode.h"
#include "game/hud/BarTopSprite.h"

namespace {

using M = FixtureMap;

// Drives the gun list of a real play layer on a small fixture map. A test first sets the profile
// with ownMarines and Definition::setAmmo, then calls load(), which builds _lstGun and _lstAmmo
// from it. After that it shoots, picks up ammunition or taps the arrows, and reads the lists, the
// top bar's label and the log. gameOver writes the counts back to the profile, where storedAmmo
// reads them. _currGun is a place in _lstGun, not a gun kind.
class PlayGunTest : public PlayFixture {
protected:
    void load() {
        useFixtureMaps();
        FixtureMap map;
        map.mission = {M::marine(300, 300), M::alien(1000, 800, 0)};
        writeMap(1, map);
        ASSERT_NE(start(1), nullptr);
    }
    // One allowed shot: the marine's own cadence and animation are the marine's business.
    void shoot() {
        // Both resets come before the call, so shots can follow each other without stepping the
        // harness in between.
        play->_marine->stopAllActions();
        play->_marine->_countFire = 5;
        play->fireBullet();
    }
    // A missing label reads as an empty string, so a comparison with a count fails instead of
    // crashing.
    std::string ammoLabel() const { return _barTop->_lblAmmo ? _barTop->_lblAmmo->string() : ""; }
    void pickUpAmmo(int gun) {
        // The reference from new is given up once the map and _lstGift hold the gift, so it goes
        // when they let go of it.
        auto* gift = new GiftSprite();
        // Placed on the marine itself, so the direct call of checkContactElements finds the
        // contact at once, with no stepping.
        EXPECT_TRUE(gift->initForBullet(play->_marine->position(), gun));
        play->_tileMap->addChild(gift, 15);
        play->_lstGift.pushBack(gift);
        gift->release();
        play->checkContactElements();
    }
    std::vector<int> storedAmmo() const {
        std::vector<int> counts;
        // Entry i is gun kind i + 1; the endless gun, kind 0, has no stored count.
        for (int kind = 1; kind <= 4; ++kind) counts.push_back(Definition::getNumAmmo(kind));
        return counts;
    }
};

TEST_F(PlayGunTest, SelectedGunEmptiesAndLeavesTheList) {
    ownMarines({2}, 2);
    Definition::setAmmo(2, 5);
    load();
    EXPECT_EQ(play->_lstGun, (std::vector<int>{0, 2}));
    EXPECT_EQ(play->_lstAmmo, (std::vector<int>{0, 5}));
    // Place 1 of the list {0, 2} holds kind 2, the selected gun.
    EXPECT_EQ(play->_currGun, 1);
    EXPECT_EQ(ammoLabel(), "5");
    EXPECT_TRUE(h->logContains("YOU HAVE MARINE: 2 NUM AMMO: 5"));
    // Five bullets take five shots: four count down to 1, and the fifth drops the gun, so the
    // label is already that of the endless gun.
    const char* shown[] = {"4", "3", "2", "1", PlayScene::kUnlimitedAmmo};
    for (const char* label : shown) {
        shoot();
        EXPECT_EQ(ammoLabel(), label);
    }
    EXPECT_EQ(play->_lstGun, (std::vector<int>{0}));
    EXPECT_EQ(play->_currGun, 0);
    EXPECT_EQ(play->_marine->_indexMarine, 0);
    EXPECT_STREQ(play->_animExploGun, "AE_GUN");
    // The endless gun keeps shooting without counting.
    shoot();
    EXPECT_EQ(ammoLabel(), PlayScene::kUnlimitedAmmo);
    play->gameOver(false);
    // Gun 2 has left the list by now, yet its stored 5 must become 0, or the spent bullets would
    // be back in the next level.
    EXPECT_EQ(storedAmmo(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(PlayGunTest, LevelEndStoresBulletsLeftOfOwnedGunsOnly) {
    ownMarines({1, 2}, 2);
    Definition::setAmmo(1, 40);
    Definition::setAmmo(2, 5);
    Definition::setAmmo(3, 70);  // bought before its marine: not in the level, so left as it is
    load();
    EXPECT_EQ(play->_lstGun, (std::vector<int>{0, 1, 2}));
    shoot();
    shoot();
    play->gameOver(true);
    // Gun 1 was not fired and keeps 40, gun 2 has 5 - 2 = 3, and gun 4 was not given any.
    EXPECT_EQ(storedAmmo(), (std::vector<int>{40, 3, 70, 0}));
}

TEST_F(PlayGunTest, GunWithNoBulletsDropsOnItsFirstAttempt) {
    ownMarines({1}, 1);
    load();
    // A gun owned with a count of 0 still enters the list; it is the attempt to fire that removes
    // it.
    ASSERT_EQ(play->_currGun, 1);
    shoot();
    EXPECT_TRUE(h->logContains("YOUR AMMO 1 is DOWN"));
    EXPECT_EQ(play->_lstGun, (std::vector<int>{0}));
    EXPECT_EQ(mapChild(1000), nullptr);  // no bullet left
    // The failed attempt uses up no bullet tag.
    EXPECT_EQ(play->_tagBullet, 1000);
}

TEST_F(PlayGunTest, AmmunitionPickUps) {
    // For a locked gun with only the endless one in hand: it joins the list and comes to hand.
    load();
    pickUpAmmo(3);
    EXPECT_EQ(play->_lstGun, (std::vector<int>{0, 3}));
    // One pick-up is worth 100 bullets.
    EXPECT_EQ(play->_lstAmmo[1], 100);
    EXPECT_EQ(play->_currGun, 1);
    EXPECT_EQ(play->_marine->_indexMarine, 3);
    EXPECT_TRUE(h->logContains("INDEX BULLET: 3 "));
    EXPECT_TRUE(h->logContains("WTF"));
    EXPECT_TRUE(play->_lstGift.empty());
    play->gameOver(false);
    // Marine 3 is not owned, so its picked-up bullets last for this level and are not stored.
    EXPECT_EQ(Definition::getNumAmmo(3), 0);
}

TEST_F(PlayGunTest, AmmunitionPickedUpStopsAtTheLargestInt) {
    ownMarines({2}, 2);
    // With 10 left to the largest int, a plain addition of 100 would overflow; the sum has to stop
    // there.
    Definition::setAmmo(2, INT_MAX - 10);
    load();
    pickUpAmmo(2);
    EXPECT_EQ(play->_lstAmmo, (std::vector<int>{0, INT_MAX}));
    play->gameOver(false);
    EXPECT_EQ(Definition::getNumAmmo(2), INT_MAX);
}

TEST_F(PlayGunTest, AmmunitionForTheGunInHandCountsWithoutRelabelling) {
    ownMarines({2}, 2);
    Definition::setAmmo(2, 5);
    load();
    pickUpAmmo(2);
    EXPECT_EQ(play->_lstAmmo, (std::vector<int>{0, 105}));
    EXPECT_TRUE(h->logContains("INDEX GUN: 2"));
    // The pick-up raises the count to 5 + 100 = 105 but leaves the label alone; the next shot
    // writes 104.
    EXPECT_EQ(ammoLabel(), "5");
    shoot();
    EXPECT_EQ(ammoLabel(), "104");
}

TEST_F(PlayGunTest, ArrowsStepThroughTheListOrRefuse) {
    ownMarines({1, 3}, 0);
    Definition::setAmmo(1, 10);
    Definition::setAmmo(3, 20);
    load();
    const float w = eng::Director::instance().visibleSize().width;
    // The arrows are 30 above the bottom edge, while taps count y from the top, hence 480 - 30.
    const eng::Vec2 next{w - 40, 480 - 30}, previous{w - 190, 480 - 30};
    // Empties the list of sounds loaded so far, so the first step sees just its own.
    takeSounds();
    struct Step {
        eng::Vec2 arrow;
        int gun;
        const char* sound;
    };
    // The list is {0, 1, 3}, so places run from 0 to 2. A step past either end keeps the place and
    // plays the failure sound; there is no wrapping round.
    const Step steps[] = {{previous, 0, "changeGunFail.WAV"},
                          {next, 1, "click.mp3"},
                          {next, 2, "click.mp3"},
                          {next, 2, "changeGunFail.WAV"},
                          {previous, 1, "click.mp3"}};
    for (const Step& s : steps) {
        h->tap(9, s.arrow.x, s.arrow.y);
        EXPECT_EQ(play->_currGun, s.gun);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{s.sound});
    }
    EXPECT_EQ(play->_marine->_indexMarine, 1);
    EXPECT_EQ(ammoLabel(), "10");
    EXPECT_EQ(_barTop->getChildByName("IC_AMMO") != nullptr, true);
}

TEST_F(PlayGunTest, ExplosionAnimationFollowsTheGun) {
    load();
    // Kinds 0 and 2 have animations of their own; 1, 3 and 4 share AE_EX1.
    const char* names[] = {"AE_GUN", "AE_EX1", "AE_EX2", "AE_EX1", "AE_EX1"};
    for (int kind = 0; kind < 5; ++kind) {
        play->refreshAnimExploGun(kind);
        EXPECT_STREQ(play->_animExploGun, names[kind]) << kind;
    }
}

TEST_F(PlayGunTest, ShotLeavesAheadFliesAndGoes) {
    ownMarines({2}, 2);
    Definition::setAmmo(2, 50);
    load();
    takeSounds();
    // Straight up, so the start offset of 30 along the direction shows in y alone.
    play->_marine->_direction = {0, 1};
    const eng::Vec2 from = play->_marine->position();
    shoot();
    eng::Node* bullet = mapChild(1000);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->position(), from + eng::Vec2(0, 30));
    EXPECT_EQ(bullet->anchorPoint(), play->_marine->_anchorBullet);
    // The factor is slightly below 180 / pi, giving about -89.9998 degrees; a comparison with -90
    // would fail.
    EXPECT_FLOAT_EQ(bullet->rotation(), -static_cast<float>(std::atan2(1.0, 0.0)) * 57.29564f);
    EXPECT_EQ(bullet->localZOrder(), 50);
    eng::PhysicsBody* body = eng::PhysicsBody::of(bullet);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->contactTestBitmask(), PhysicsCode::kMarineBullet);
    EXPECT_EQ(body->tag(), 1000);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_EQ(play->_tagBullet, 1001);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"fire3.wav"});
    // Within the intro nothing else moves; 0.2 s later the bullet is 300 further and gone.
    bullet->retain();
    // Six steps carry it 150, so the full 300 takes twelve; the eight that follow go just past
    // that.
    h->step(6);
    EXPECT_NEAR(bullet->position().y, from.y + 30 + 150, 0.01);
    h->step(8);
    EXPECT_EQ(bullet->parent(), nullptr);
    bullet->release();

    // Marine bullet tags run 1000 .. 1999 and wrap.
    play->_tagBullet = 1999;
    shoot();
    EXPECT_NE(mapChild(1999), nullptr);
    // Going on to 2000 would run into the tags where the monsters' bullets start.
    EXPECT_EQ(play->_tagBullet, 1000);
}

}  // namespace
