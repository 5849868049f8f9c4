// The frame update's alien scan, the marine step, and the play layer's touch handling.
#include <cmath>

#include "PlayFixture.h"
#include "engine/physics/PhysicsBody.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/PhysicsCode.h"
#include "game/hud/Joystick.h"

namespace {

using M = FixtureMap;

// The marine stands at (316, 316); an alien object at (x, y) puts the alien at (x + 20, y + 44).
MapObject alienAt(float dx, float dy, int kind = 0) { return M::alien(316 + dx - 20, 316 + dy - 44, kind); }

class PlaySteeringTest : public PlayFixture {
protected:
    void load(std::vector<MapObject> aliens) {
        useFixtureMaps();
        FixtureMap map;
        map.mission = {M::marine(300, 300)};
        for (const MapObject& a : aliens) map.mission.push_back(a);
        writeMap(1, map);
        ASSERT_NE(start(1), nullptr);
    }
    std::vector<int> moveCounts() const {
        std::vector<int> counts;
        for (MonsterSprite* m : play->_lstMonster) counts.push_back(m->_countMove);
        return counts;
    }
};

// The scan lets the first alien within 160 act, then goes on after it in the next frame.
TEST_F(PlaySteeringTest, AlienScanLetsOneNearAlienActPerFrameInTurn) {
    load({alienAt(100, 0), alienAt(-100, 0), alienAt(0, 100)});
    iUpdate = 99;
    const std::vector<std::vector<int>> expected = {{2, 0, 0}, {2, 2, 0}, {2, 2, 2}, {4, 2, 2}};
    const int resume[] = {1, 2, 3, 1};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        play->updateGame(0.02f);
        EXPECT_EQ(moveCounts(), expected[frame]) << "frame " << frame + 1;
        EXPECT_EQ(iUpdate, resume[frame]) << "frame " << frame + 1;
    }
}

TEST_F(PlaySteeringTest, AlienBeyondReachStandsAndOneWithinReachOnlyCreeps) {
    load({alienAt(300, 0), alienAt(200, 0), alienAt(0, 100)});
    play->updateGame(0.02f);
    // 300 away: untouched; 200 away: one creeping call, and the scan goes on to the near one.
    EXPECT_EQ(moveCounts(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(iUpdate, 3);
}

TEST_F(PlaySteeringTest, ScanWithoutAliensResetsTheResumePoint) {
    load({});
    iUpdate = 5;
    play->updateGame(0.02f);
    EXPECT_EQ(iUpdate, 0);
}

// A near shooting alien fires at its cadence; alien bullet tags run 2000 .. 3000 and wrap.
TEST_F(PlaySteeringTest, NearShooterFiresWithWrappingBulletTags) {
    load({alienAt(100, 0, 3)});
    MonsterSprite* shooter = play->_lstMonster.at(0);
    shooter->_countFire = 20;
    play->_tagBulletMonster = 3000;
    play->updateGame(0.02f);
    auto* bullet = dynamic_cast<BulletSprite*>(mapChild(3000));
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->_damage, 5);
    EXPECT_EQ(eng::PhysicsBody::of(bullet)->contactTestBitmask(), PhysicsCode::kAlienBullet);
    EXPECT_EQ(play->_tagBulletMonster, 2000);
    // Not lunging: a shooter's only move this frame was the creep.
    EXPECT_EQ(shooter->_countMove, 1);
}

TEST_F(PlaySteeringTest, MarineStepMovesByTheMoveStickAndAimsByTheFireStick) {
    load({});
    const eng::Vec2 start = play->_marine->position();
    const eng::Vec2 move = moveStickCentre();
    h->touchDown(1, move.x, move.y);
    h->touchMove(1, move.x + 16, move.y);  // half deflection to the right
    h->step();
    ASSERT_EQ(_control->_touchId, 1);
    play->updateMarine(0.01f);
    EXPECT_NEAR(play->_marine->position().x, start.x + 0.6f, 1e-4);
    EXPECT_NEAR(play->_marine->position().y, start.y, 1e-4);

    // Walking with the fire stick idle turns the marine to the walk.
    play->updateGame(0.02f);
    EXPECT_EQ(play->_marine->_direction, eng::Vec2(0.5f, 0));

    // Holding the fire stick up: the step faces the fire direction and the walk no longer turns it.
    const eng::Vec2 fire = fireStickCentre();
    h->touchDown(2, fire.x, fire.y);
    h->touchMove(2, fire.x, fire.y - 40);
    h->step();
    EXPECT_TRUE(play->_isFiring);
    play->updateMarine(0.01f);
    EXPECT_NEAR(play->_marine->_direction.x, 0, 1e-6);
    EXPECT_NEAR(play->_marine->_direction.y, 1, 1e-6);
    play->updateGame(0.02f);
    EXPECT_NEAR(play->_marine->_direction.y, 1, 1e-6);

    // Releasing the move stick stops the walk; the facing stays.
    h->touchUp(1, move.x + 16, move.y);
    h->step();
    EXPECT_EQ(_control->_touchId, Joystick::kMoveId);
    const eng::Vec2 still = play->_marine->position();
    const int walked = play->_marine->_countMove;
    play->updateMarine(0.01f);
    play->updateGame(0.02f);
    EXPECT_NEAR(play->_marine->position().x, still.x, 1e-4);
    EXPECT_EQ(play->_marine->_countMove, walked);
}

TEST_F(PlaySteeringTest, FireStickTouchSetsAndClearsFiring) {
    load({});
    const eng::Vec2 fire = fireStickCentre();
    struct Case {
        const char* name;
        bool cancel;
    };
    for (Case c : {Case{"ended", false}, Case{"cancelled", true}}) {
        h->touchDown(5, fire.x, fire.y);
        h->step();
        EXPECT_TRUE(play->_isFiring) << c.name;
        EXPECT_EQ(_controlFire->_touchId, 5) << c.name;
        // A finger that no stick follows changes nothing.
        h->touchDown(6, 400, 100);
        h->touchUp(6, 400, 100);
        h->step();
        EXPECT_TRUE(play->_isFiring) << c.name;
        if (c.cancel) {
            h->touchCancel(5, fire.x, fire.y);
        } else {
            h->touchUp(5, fire.x, fire.y);
        }
        h->step();
        EXPECT_FALSE(play->_isFiring) << c.name;
        EXPECT_EQ(_controlFire->_touchId, Joystick::kFireId) << c.name;
        EXPECT_FALSE(_controlFire->getIsWorking()) << c.name;
    }
    // A cancelled move touch lets go of the move stick too.
    const eng::Vec2 move = moveStickCentre();
    h->touchDown(7, move.x, move.y);
    h->touchMove(7, move.x + 30, move.y);
    h->step();
    h->touchCancel(7, move.x + 30, move.y);
    h->step();
    EXPECT_EQ(_control->_touchId, Joystick::kMoveId);
    EXPECT_EQ(_control->_velocity, eng::Vec2());
}

}  // namespace
