// The contact rules between bodies and the per-frame proximity checks.
#include "PlayFixture.h"
#include "engine/actions/Action.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/BoxSprite.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/PhysicsCode.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/hud/BarTopSprite.h"

namespace {

using M = FixtureMap;

// Actors stand well apart so nothing touches unless a test makes it.
class PlayContactTest : public PlayFixture {
protected:
    // Writes map 1 anew and starts it, so a test may call this several times; pointers taken from
    // the level before must then be fetched again. The sounds and log lines of the start are
    // thrown away, which leaves only what the test itself causes. The marine stands at 300, 300
    // above a wall along the bottom edge.
    void load(const char* mission, std::vector<MapObject> objects, std::vector<MapObject> gifts = {}) {
        useFixtureMaps();
        FixtureMap map;
        map.missionType = mission;
        map.rects = {M::wall(0, 0, 1280, 32)};
        map.gifts = std::move(gifts);
        map.mission = {M::marine(300, 300)};
        for (MapObject& o : objects) map.mission.push_back(o);
        writeMap(1, map);
        ASSERT_NE(start(1), nullptr);
        takeSounds();
        h->clearLog();
    }
    // Fires one marine bullet and finds it on the map. The tag must be read before fireBullet,
    // because the bullet is looked up by the number the counter held at that moment.
    eng::Node* shoot() {
        play->_marine->stopAllActions();
        play->_marine->_countFire = 5;
        const int tag = play->_tagBullet;
        play->fireBullet();
        return mapChild(tag);
    }
    // Puts an alien bullet 100 px above the marine, flying up and away from him, so it touches him
    // only when a test says so. The same number goes into init, for the body, and into addChild,
    // for the node; the counter moves on only after the second use, which keeps the two tags
    // equal.
    BulletSprite* alienBullet(int damage) {
        auto* bullet = new BulletSprite();
        EXPECT_TRUE(bullet->init(play->_marine->position() + eng::Vec2(0, 100), {0, 2}, play->_tagBulletMonster,
                                 "alienshoot.png", damage));
        play->_tileMap->addChild(bullet, 15, play->_tagBulletMonster++);
        bullet->release();
        return bullet;
    }
    // Hands two bodies straight to the level's contact rule, as if physics had just reported them.
    // No frame passes, so the result can be checked at once. The order of the arguments is the
    // order the rule sees.
    bool contact(eng::Node* first, eng::Node* second) {
        return play->checkContackBody(eng::PhysicsBody::of(first), eng::PhysicsBody::of(second));
    }
    // 999 is TagRange::kActionBulletBurst, so this asks for the burst itself and not for just some
    // running action.
    static bool bursting(eng::Node* bullet) { return bullet->getActionByTag(999) != nullptr; }
    CompleteDialog* result() const { return dynamic_cast<CompleteDialog*>(play->getChildByName("COMPLETED")); }
    // The wall that load always writes makes the first entry certain; at would throw on an empty
    // list.
    eng::Node* wallNode() { return mapChildrenWithCode(PhysicsCode::kWall).at(0); }
};

TEST_F(PlayContactTest, MarineBulletHurtsAlienAndBursts) {
    load("Killing", {M::alien(600, 600, 0), M::alien(800, 600, 0)});
    MonsterSprite* alien = play->_lstMonster.at(0);
    eng::Node* bullet = shoot();
    EXPECT_TRUE(contact(bullet, alien));
    // One hit leaves 7. Further down the health is set to 3, which a single marine bullet uses up,
    // so the second shot is a kill.
    EXPECT_EQ(alien->_heath, 7);
    EXPECT_TRUE(bursting(bullet));
    // A bursting bullet takes part in nothing more, in either order.
    EXPECT_FALSE(contact(bullet, alien));
    EXPECT_FALSE(contact(alien, bullet));
    EXPECT_EQ(alien->_heath, 7);
    // A kill that leaves aliens behind only counts.
    alien->_heath = 3;
    eng::Node* second = shoot();
    contact(second, alien);
    EXPECT_EQ(play->_numKill, 1);
    // Of the two aliens one is left, and that alone keeps the Killing mission open.
    EXPECT_EQ(play->_lstMonster.size(), 1u);
    EXPECT_TRUE(bursting(second));
    EXPECT_FALSE(play->isLevelEnded());
    // Two shots were fired, yet fire1.WAV stands here once: takeSounds lists the effects loaded,
    // not how often each was played.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"fire1.WAV", "alienhit.wav", "aliendeath.wav"}));
}

// The opposite of the kill above: with the list empty the level is won at once, and the bullet
// gets no burst action. Code that waits for a burst after each hit would miss this case.
TEST_F(PlayContactTest, LastAlienKilledByBulletCompletesKillAllAndBulletFliesOn) {
    load("Killing", {M::alien(600, 600, 0)});
    MonsterSprite* alien = play->_lstMonster.at(0);
    alien->_heath = 3;
    eng::Node* bullet = shoot();
    contact(bullet, alien);
    EXPECT_TRUE(play->_lstMonster.empty());
    EXPECT_EQ(play->_numKill, 1);
    EXPECT_TRUE(play->isLevelEnded());
    EXPECT_FALSE(bursting(bullet));
    EXPECT_TRUE(result()->isVisible());
    EXPECT_TRUE(h->logContains("SHOW DIALOG COMPLETED, Next level: 2"));
}

TEST_F(PlayContactTest, LastAlienKilledInFindItemLevelEndsNothing) {
    // In an Item mission the aliens do not decide the end, so an empty alien list must leave the
    // level running while the item and the pay point remain.
    load("Item", {M::alien(600, 600, 0), M::item(900, 300), M::pay(1000, 300)});
    MonsterSprite* alien = play->_lstMonster.at(0);
    alien->_heath = 1;
    contact(shoot(), alien);
    EXPECT_TRUE(play->_lstMonster.empty());
    EXPECT_FALSE(play->isLevelEnded());
}

TEST_F(PlayContactTest, LastHoleDestroyedCompletesAnyMission) {
    // The hole has health 3, just what one marine bullet takes. The alien is there to show that a
    // Killing level ends with its last hole although an alien still lives.
    load("Killing", {M::alien(600, 600, 0), M::hole(900, 300, 3, 1, 1, 0, 0, 20)});
    ItemSprite* hole = _lstItem->at(0);
    contact(shoot(), hole);
    EXPECT_TRUE(h->logContains("VA CHAM HOLE"));
    EXPECT_TRUE(_lstItem->empty());
    EXPECT_TRUE(play->isLevelEnded());
    EXPECT_EQ(play->_lstMonster.size(), 1u);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"fire1.WAV", "explosion.mp3", "show.mp3"}));
}

TEST_F(PlayContactTest, BoxTakesTwoBulletsAndDropsItsGift) {
    struct Case {
        const char* vip;
        std::vector<TypeOfGift> kinds;
    };
    // At full health a VIP box always gives ammunition; a normal box gold or a coin.
    for (const Case& c : {Case{nullptr, {GIFT_GOLD, GIFT_COIN}}, Case{"true", {GIFT_AMMO}}}) {
        // Each case starts its own level, so the gift list is empty again and the box is whole.
        load("Killing", {M::alien(600, 600, 0)}, {M::box(500, 300, c.vip)});
        auto* box = dynamic_cast<BoxSprite*>(mapChildrenWithCode(PhysicsCode::kBox).at(0));
        eng::Node* first = shoot();
        contact(first, box);
        EXPECT_TRUE(bursting(first));
        EXPECT_TRUE(play->_lstGift.empty());
        // The first bullet took the box from 2 to 1 and dropped nothing; this one breaks it.
        contact(shoot(), box);
        EXPECT_TRUE(h->logContains("BROKEN BOX"));
        ASSERT_EQ(play->_lstGift.size(), 1u);
        GiftSprite* gift = play->_lstGift.at(0);
        // A normal box draws between gold and coin, so either passes; for the VIP box the list has
        // ammunition only.
        EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), gift->_typeGift), c.kinds.end());
        EXPECT_EQ(gift->position(), box->position());
        EXPECT_FALSE(eng::PhysicsBody::of(box)->isInWorld());
    }
}

// A box of the map's own coins drops its gold, VIP or not and whatever the draw, and the gift pays
// that gold with the flying text saying so.
TEST_F(PlayContactTest, BoxOfTheMapsOwnCoinsDropsAndPaysItsGold) {
    // The cast gives both entries the type const char*; a bare nullptr beside a string would leave
    // the list without one common type.
    for (const char* vip : {static_cast<const char*>(nullptr), "true"}) {
        MapObject coins = M::box(500, 300, vip);
        coins.properties.push_back({"gold", "340"});
        load("Killing", {M::alien(600, 600, 0)}, {coins});
        auto* box = dynamic_cast<BoxSprite*>(mapChildrenWithCode(PhysicsCode::kBox).at(0));
        ASSERT_EQ(box->gold(), 340);
        contact(shoot(), box);
        contact(shoot(), box);
        ASSERT_EQ(play->_lstGift.size(), 1u);
        GiftSprite* gift = play->_lstGift.at(0);
        EXPECT_EQ(gift->_typeGift, GIFT_GOLD);
        EXPECT_EQ(gift->_gold, 340);
        // Pick-up goes by distance, not by physics contact. The gift is moved under the marine and
        // the proximity check called by hand.
        gift->setPosition(play->_marine->position());
        play->checkContactElements();
        // The bar starts each level at no gold, so 340 is what this one gift paid, in the second
        // round as well.
        EXPECT_EQ(_barTop->getGold(), 340);
        EXPECT_TRUE(h->logContains("YOU HAVE GIFT"));
        // The flying text has just been added to the map, which makes it the last child.
        auto* text = dynamic_cast<eng::Label*>(play->_tileMap->children().back());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->string(), "+340$");
    }
}

TEST_F(PlayContactTest, BulletsBurstOnWallsThroughRealPhysics) {
    load("Killing", {M::alien(600, 600, 0)});
    play->_marine->_direction = {0, -1};
    eng::Node* bullet = shoot();
    // Our own reference keeps the bullet readable even if the level takes it off the map during
    // the steps; it is given back at the end.
    bullet->retain();
    // Still in the intro: only physics and actions run. 300 px down reaches the wall at the bottom.
    for (int frame = 0; frame < 12 && !bursting(bullet); ++frame) h->step();
    EXPECT_TRUE(bursting(bullet));
    bullet->release();
}

TEST_F(PlayContactTest, AlienBulletHurtsMarineAndBurstsUnlessItKills) {
    load("Killing", {M::alien(600, 600, 0)});
    BulletSprite* bullet = alienBullet(5);
    EXPECT_TRUE(contact(bullet, play->_marine));
    // 250 at the start less the bullet's 5.
    EXPECT_EQ(_barTop->getHeath(), 245);
    EXPECT_GT(bullet->numberOfRunningActions(), 0u);
    const eng::Vec2 burstAt = bullet->position();
    h->step(3);
    EXPECT_EQ(bullet->position(), burstAt);  // its flight was stopped

    // Walls and boxes stop it; the box is not hurt.
    load("Killing", {M::alien(600, 600, 0)}, {M::box(500, 300)});
    auto* box = dynamic_cast<BoxSprite*>(mapChildrenWithCode(PhysicsCode::kBox).at(0));
    BulletSprite* onBox = alienBullet(5);
    EXPECT_TRUE(contact(onBox, box));
    // The bullet bursts on the box, but the box keeps both its points: only marine bullets wear it
    // down.
    EXPECT_EQ(box->_heath, 2);
    EXPECT_TRUE(contact(alienBullet(5), wallNode()));

    // The killing bullet flies on; the level is lost.
    _barTop->addHeath(-246);
    // This level began at 250, so taking 246 leaves 4, and a bullet of 5 kills.
    BulletSprite* last = alienBullet(5);
    contact(last, play->_marine);
    EXPECT_TRUE(_barTop->isDeath());
    EXPECT_TRUE(play->isLevelEnded());
    EXPECT_TRUE(h->logContains("YOU HAVE DEATH"));
    const eng::Vec2 flying = last->position();
    h->step(3);
    // The lethal hit skips the burst, so unlike the first bullet this one has moved after the same
    // three frames.
    EXPECT_NE(last->position(), flying);
}

TEST_F(PlayContactTest, ABurstBulletHurtsNobodyWhileItsBurstShows) {
    load("Killing", {M::alien(600, 600, 0)});
    // Held because a burst bullet may leave the map during the steps below, and its position is
    // still needed.
    eng::RefPtr<BulletSprite> alienShot = alienBullet(5);
    EXPECT_TRUE(contact(alienShot, wallNode()));
    // The marine walks into the burst through real physics: one bullet, one hit at most.
    play->_marine->setPosition(alienShot->position());
    h->step(5);
    EXPECT_EQ(_barTop->getHeath(), 250);

    eng::RefPtr<eng::Node> marineShot = shoot();
    EXPECT_TRUE(contact(marineShot, wallNode()));
    // With its body out of the world a burst bullet can cause no further contact, however long its
    // picture stays on the map.
    EXPECT_FALSE(eng::PhysicsBody::of(marineShot)->isInWorld());
}

TEST_F(PlayContactTest, AliensTouchingTheMarine) {
    // A shooter does nothing by touch.
    load("Killing", {M::alien(600, 600, 3), M::alien(800, 600, 0)});
    // The list follows the order in the map: first the alien of kind 3, which shoots, then the one
    // of kind 0, which bites.
    MonsterSprite* shooter = play->_lstMonster.at(0);
    EXPECT_TRUE(contact(play->_marine, shooter));
    EXPECT_EQ(_barTop->getHeath(), 250);
    EXPECT_EQ(play->_lstMonster.size(), 2u);

    // A biter explodes against the marine: no kill counted, no gift.
    MonsterSprite* biter = play->_lstMonster.at(1);
    EXPECT_TRUE(contact(play->_marine, biter));
    // The bite takes 30 of the 250.
    EXPECT_EQ(_barTop->getHeath(), 220);
    EXPECT_TRUE(h->logContains("DAMGE MONSTER: 30"));
    EXPECT_TRUE(h->logContains("DONE REMOVE MONSTER"));
    EXPECT_EQ(play->_lstMonster.size(), 1u);
    EXPECT_EQ(play->_numKill, 0);
    EXPECT_TRUE(play->_lstGift.empty());
    EXPECT_FALSE(eng::PhysicsBody::of(biter)->isInWorld());
    EXPECT_FALSE(play->isLevelEnded());
    // The same alien reported again (already gone from the list) changes nothing.
    EXPECT_FALSE(contact(play->_marine, biter));
    EXPECT_EQ(_barTop->getHeath(), 220);
}

TEST_F(PlayContactTest, LastBiterCompletesKillAllUnlessTheMarineDies) {
    struct Case {
        float health;
        bool lost;
    };
    // The bite of 30 leaves 220 of 250 and the level is won. From 30 it leaves exactly 0, which
    // already counts as death, although the last alien went with it.
    for (Case c : {Case{250, false}, Case{30, true}}) {
        load("Killing", {M::alien(600, 600, 0)});
        _barTop->_heath = c.health;
        contact(play->_marine, play->_lstMonster.at(0));
        EXPECT_TRUE(play->isLevelEnded()) << c.health;
        // Both ends go through the same dialog and write the same line, so the log cannot tell a
        // win from a loss.
        EXPECT_EQ(h->logContains("SHOW DIALOG COMPLETED, Next level: 2"), true) << c.health;
        EXPECT_EQ(_barTop->isDeath(), c.lost) << c.health;
        EXPECT_EQ(h->logContains("GAME OVER") || c.lost == _barTop->isDeath(), true);
        // The result tells the two apart: a lost level replays itself.
        EXPECT_EQ(result()->_isGameOver, c.lost) << c.health;
    }
}

TEST_F(PlayContactTest, GiftsUnderTheMarineArePickedUpOnePerFrameOldestFirst) {
    load("Killing", {M::alien(600, 600, 0)});
    // Drops a gift right under the marine. It needs both places: the map shows and owns it, and
    // _lstGift is what the proximity check goes through.
    auto drop = [this](TypeOfGift kind) {
        auto* gift = new GiftSprite();
        EXPECT_TRUE(gift->initWithGift(play->_marine->position(), kind));
        play->_tileMap->addChild(gift, 15);
        play->_lstGift.pushBack(gift);
        gift->release();
        return gift;
    };
    GiftSprite* gold = drop(GIFT_GOLD);
    drop(GIFT_COIN);
    drop(GIFT_HEATH);
    play->checkContactElements();
    // Three gifts lie on the same spot, but each call takes only the first in the list: 50 for the
    // gold, then 10 more for the coin.
    EXPECT_EQ(_barTop->getGold(), 50);
    EXPECT_TRUE(h->logContains("YOU HAVE GIFT"));
    EXPECT_EQ(play->_lstGift.size(), 2u);
    // The gift may already be gone, so the old pointer is only compared and never followed.
    EXPECT_FALSE(play->_lstGift.contains(gold));
    play->checkContactElements();
    EXPECT_EQ(_barTop->getGold(), 60);
    EXPECT_TRUE(h->logContains("YOU HAVE DOLLAR"));
    // Health at full: picked up all the same, nothing added.
    play->checkContactElements();
    EXPECT_TRUE(play->_lstGift.empty());
    EXPECT_TRUE(h->logContains("VALUE: 100, MAX: 250, MAX ADD: 0"));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"getCoin.wav", "getHeath.mp3"}));
}

TEST_F(PlayContactTest, PayPointCompletesFindItemOnlyAfterTheLastItem) {
    load("Item", {M::pay(300, 300), M::item(600, 300)});
    // The pay point shares the list with the items: it is entry 0 here and the item is entry 1.
    // Once the item is collected, a list of one means that only the pay point is left.
    ASSERT_EQ(_lstItem->size(), 2u);
    // On the pay point with an item left: nothing.
    play->checkContactElements();
    EXPECT_FALSE(play->isLevelEnded());
    // Walk onto the item: it is collected.
    // Held here so the test can look at it after the layer lets it go.
    eng::RefPtr<ItemSprite> item = _lstItem->at(1);
    play->_marine->setPosition(item->position());
    play->checkContactElements();
    EXPECT_EQ(_lstItem->size(), 1u);
    EXPECT_EQ(item->parent(), nullptr);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"upon.mp3"});
    // Back on the pay point.
    play->_marine->setPosition(_lstItem->at(0)->position());
    play->checkContactElements();
    EXPECT_TRUE(play->isLevelEnded());
    EXPECT_TRUE(h->logContains("ENOUGH ITEM"));
    EXPECT_FALSE(result()->_isGameOver);
}

TEST_F(PlayContactTest, HolesWakeOnlyNearTheMarineInTheHoleMission) {
    struct Case {
        const char* mission;
        bool nearAwake;
    };
    for (Case c : {Case{"Hole", true}, Case{"Killing", false}}) {
        // The marine stands at 300, so the first hole is about 100 px away and the second 600.
        // Only the near one may wake, and only in the Hole mission; under Killing both sleep on.
        load(c.mission, {M::hole(400, 300, 50, 2, 3, 0, 0, 30), M::hole(900, 300, 50, 2, 3, 0, 0, 30)});
        play->checkContactElements();
        EXPECT_EQ(_lstItem->at(0)->_isAutoRun, c.nearAwake) << c.mission;
        EXPECT_FALSE(_lstItem->at(1)->_isAutoRun) << c.mission;
    }
}

}  // namespace
