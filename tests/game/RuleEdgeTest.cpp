// Each reach of the play rules at its edge, by the numbers the game is tuned to: half a unit inside
// it acts, half a unit outside does not.
// A radius that moves shows up here by name, not as a level the bot can no longer win.
#include <string>

#include "PlayFixture.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"

namespace {

using M = FixtureMap;

constexpr float kJustInside = -0.5f;
constexpr float kJustOutside = 0.5f;

class RuleEdgeTest : public PlayFixture {
protected:
    // Each case in a fresh run: nothing a case leaves (the alien scan's place) reaches the next.
    void load(const char* mission, std::vector<MapObject> objects) {
        openScreen(800, 480);
        useFixtureMaps();
        FixtureMap map;
        map.missionType = mission;
        map.mission = {M::marine(300, 300)};
        for (MapObject& o : objects) map.mission.push_back(o);
        writeMap(1, map);
        ASSERT_NE(start(1), nullptr);
    }

    // Moves the node so that the nearest edge of its bounding box lies `distance` to the right of
    // the marine, level with it.
    void putEdgeAt(eng::Node* node, float distance) const {
        const eng::Vec2 marine = play->_marine->position();
        const eng::Rect box = node->boundingBox();
        node->setPosition(node->position() + eng::Vec2(marine.x + distance - box.minX(), marine.y - box.midY()));
    }

    GiftSprite* dropGift() {
        auto* gift = new GiftSprite();
        EXPECT_TRUE(gift->initWithGift(play->_marine->position(), GIFT_COIN));
        play->_tileMap->addChild(gift, 15);
        play->_lstGift.pushBack(gift);
        gift->release();
        return gift;
    }
};

struct EdgeCase {
    std::string rule;
    float radius;
    float offset;
    bool acts;
};

std::vector<EdgeCase> edgesOf(const std::string& rule, float radius) {
    return {{rule, radius, kJustInside, true}, {rule, radius, kJustOutside, false}};
}

TEST_F(RuleEdgeTest, AGiftIsPickedUpOnlyWithinItsRadius) {
    for (const EdgeCase& c : edgesOf("pick-up", 20)) {
        load("Killing", {M::alien(900, 900, 0)});
        GiftSprite* gift = dropGift();
        putEdgeAt(gift, c.radius + c.offset);
        play->checkContactElements();
        EXPECT_EQ(!play->_lstGift.contains(gift), c.acts) << c.rule << " at " << c.radius + c.offset;
    }
}

TEST_F(RuleEdgeTest, AnAlienWakesAndActsOnlyWithinTheirRadii) {
    // A biter (kind 0 does not shoot): one creeping call when awake, a lunge on top when near.
    std::vector<EdgeCase> cases = edgesOf("wake", 230);
    for (const EdgeCase& c : edgesOf("act", 160)) cases.push_back(c);
    for (const EdgeCase& c : cases) {
        load("Killing", {M::alien(900, 900, 0)});
        MonsterSprite* alien = play->_lstMonster.at(0);
        ASSERT_FALSE(alien->getIsFire());
        // A fresh alien's first walking call does not move it (it steps on every kMoveCadence-th),
        // so both radii are measured from where it was put.
        putEdgeAt(alien, c.radius + c.offset);
        play->updateGame(0.02f);
        const int calls = alien->_countMove;
        if (c.rule == "wake") {
            EXPECT_EQ(calls > 0, c.acts) << c.rule << " at " << c.radius + c.offset;
        } else {
            EXPECT_EQ(calls == 2, c.acts) << c.rule << " at " << c.radius + c.offset << ", calls " << calls;
        }
    }
}

TEST_F(RuleEdgeTest, AHoleWakesOnlyWithinItsRadius) {
    for (const EdgeCase& c : edgesOf("hole wake", 250)) {
        load("Hole", {M::hole(900, 900, 50, 2, 3, 0, 0, 30)});
        ItemSprite* hole = _lstItem->at(0);
        putEdgeAt(hole, c.radius + c.offset);
        play->checkContactElements();
        EXPECT_EQ(hole->_isAutoRun, c.acts) << c.rule << " at " << c.radius + c.offset;
    }
}

}  // namespace
