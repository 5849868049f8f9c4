// Whole levels played with nothing but fingers on the two sticks.
#include "PlayFixture.h"
#include "game/data/Definition.h"
#include "game/dialogs/CompleteDialog.h"

namespace {

using M = FixtureMap;

// Input reaches the game only as touches, so these tests cover the path from stick to walking,
// shooting, contact and result dialog.
class PlayByTouchTest : public PlayFixture {
protected:
    // The marine starts at (316, 316); an alien dx to its right.
    static MapObject alienRight(float dx, int kind) { return M::alien(316 + dx - 20, 316 - 44, kind); }

    // The map file has to be written before start(1) opens the level. The intro is then played
    // out, so the sticks act on a running level.
    void load(std::vector<MapObject> aliens) {
        useFixtureMaps();
        FixtureMap map;
        map.mission = {M::marine(300, 300)};
        for (MapObject& a : aliens) map.mission.push_back(a);
        writeMap(1, map);
        ASSERT_NE(start(1), nullptr);
        finishIntro();
    }
    // Holds a stick pushed fully to the right.
    void pushRight(int id, eng::Vec2 centre) {
        h->touchDown(id, centre.x, centre.y);
        h->touchMove(id, centre.x + 40, centre.y);
        h->step();
    }
    // Counts 60 frames to the second, so 5 seconds is at most 300 steps, and stops in the frame
    // that shows the dialog. The dialog is a child of the layer from the start and merely hidden,
    // so it can be looked up once.
    bool runUntilShown(double seconds) {
        const auto* dialog = play->getChildByName("COMPLETED");
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !dialog->isVisible(); ++frame) h->step();
        return dialog->isVisible();
    }
};

TEST_F(PlayByTouchTest, ShootingTheOnlyAlienWinsTheLevel) {
    load({alienRight(200, 0)});
    pushRight(1, fireStickCentre());
    ASSERT_TRUE(runUntilShown(5));
    // The finger lifts where the push left it, 40 px right of the centre.
    h->touchUp(1, fireStickCentre().x + 40, fireStickCentre().y);
    h->step();
    EXPECT_TRUE(h->logContains("SHOW DIALOG COMPLETED, Next level: 2"));
    EXPECT_FALSE(dynamic_cast<CompleteDialog*>(play->getChildByName("COMPLETED"))->_isGameOver);
    EXPECT_EQ(play->_numKill, 1);
    EXPECT_EQ(Definition::getCurrLevel(), 2);
    EXPECT_EQ(Definition::getMoney(), 250);  // rating 5, nothing picked up
}

TEST_F(PlayByTouchTest, WalkingIntoBitersLosesTheLevel) {
    // Kind 2 does 15 * 2 + 30 = 60 damage on touch. From 250 health four bites leave 10, and the
    // fifth kills, which is why there are five aliens.
    load({alienRight(150, 2), alienRight(250, 2), alienRight(350, 2), alienRight(450, 2), alienRight(550, 2)});
    pushRight(1, moveStickCentre());
    ASSERT_TRUE(runUntilShown(20));
    EXPECT_TRUE(h->logContains("YOU HAVE DEATH"));
    EXPECT_TRUE(dynamic_cast<CompleteDialog*>(play->getChildByName("COMPLETED"))->_isGameOver);
    EXPECT_EQ(h->logCount("DAMGE MONSTER: 60"), 5u);
    // A lost level neither unlocks the next one nor pays out.
    EXPECT_EQ(Definition::getCurrLevel(), 1);
    EXPECT_EQ(Definition::getMoney(), 0);
}

}  // namespace
