// The two dialogs of a level under events in awkward orders: a level that ends while paused or while
// the last result still slides away, the back key, and fingers held from one level into the next.
#include <vector>

#include "PlayFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchAllAtOnceListener.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/MenuItem.h"
#include "game/actors/MarineSprite.h"
#include "game/data/Definition.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/dialogs/PauseDialog.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/Joystick.h"

namespace {

using M = FixtureMap;

class PlayDialogOrderTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        useFixtureMaps();
        FixtureMap map;
        map.mission = {M::marine(300, 300), M::alien(900, 800, 0)};
        for (int level = 1; level <= 3; ++level) writeMap(level, map);
        startAbove(1);
        ASSERT_NE(play, nullptr);
    }
    CompleteDialog* result() const { return dynamic_cast<CompleteDialog*>(play->getChildByName("COMPLETED")); }
    PauseDialog* pause() const { return dynamic_cast<PauseDialog*>(play->getChildByName("PAUSE")); }
    void tapWorld(eng::Vec2 world, int id = 3) { h->tap(id, world.x, 480 - world.y); }
    // A point of the screen given in the coordinates of the dialog picture standing at the centre.
    void tapCentreBox(float x, float y) {
        const eng::Node* box = pause()->getChildByName("BOX");
        tapWorld({400 - box->contentSize().width / 2 + x, 240 - box->contentSize().height / 2 + y});
    }
    void tapPauseButton() {
        eng::Node* button = _barTop->getChildByName("MENU")->getChildByName("BTN_PAUSE");
        const eng::Size size = button->contentSize();
        tapWorld(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    void pressResultButton() {
        eng::Node* button = result()->getChildByName("MENU")->getChildByTag(5);
        tapWorld(result()->convertToWorldSpace(button->position()), 4);
    }
    // Touches that reach the play layer itself, under both dialogs.
    int* countTouchesReachingTheLevel() {
        auto* listener = eng::TouchAllAtOnceListener::create();
        listener->onBegan = [this](const std::vector<eng::Touch*>& touches) {
            levelTouches_ += static_cast<int>(touches.size());
        };
        h->director().eventDispatcher().addSceneGraphListener(listener, play);
        return &levelTouches_;
    }
    int levelTouches_ = 0;
};

TEST_F(PlayDialogOrderTest, ALevelEndingWhilePausedShowsOnlyItsResult) {
    struct Case {
        bool lost;
        bool resumedFirst;  // the box still slides away
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        const bool lost = c.lost;
        finishIntro();
        tapPauseButton();
        h->stepSeconds(0.6);
        ASSERT_TRUE(pause()->isVisible()) << lost;
        if (c.resumedFirst) {
            tapCentreBox(70, 60);
            h->stepSeconds(0.2);
            ASSERT_TRUE(pause()->isVisible());
        }
        // A bullet still in flight ends the level under the pause box.
        play->gameOver(lost);
        EXPECT_FALSE(pause()->isVisible()) << lost;
        EXPECT_FALSE(play->isPaused()) << lost;
        h->stepSeconds(0.6);
        EXPECT_TRUE(result()->isVisible()) << lost;

        // Where the pause box's resume and menu buttons were, and on the empty box: the result
        // takes the touches, the level beneath hears none.
        int* reaching = countTouchesReachingTheLevel();
        const int before = *reaching;
        h->clearLog();
        tapCentreBox(70, 60);
        tapCentreBox(160, 60);
        tapCentreBox(160, 135);
        h->stepSeconds(1);
        EXPECT_EQ(*reaching, before) << lost;
        EXPECT_EQ(h->director().sceneCount(), 2u) << lost;
        EXPECT_FALSE(h->logContains("SHOW DIALOG")) << lost;
        EXPECT_FALSE(pause()->isVisible()) << lost;
        EXPECT_TRUE(play->isLevelEnded()) << lost;
        EXPECT_FALSE(play->isScheduled("updateGame")) << lost;

        // The result's button starts the next level (or the same again) unpaused.
        pressResultButton();
        finishIntro();
        EXPECT_TRUE(play->isScheduled("updateGame")) << lost;
        EXPECT_FALSE(pause()->isVisible()) << lost;
        EXPECT_FALSE(result()->isVisible()) << lost;
    }
}

TEST_F(PlayDialogOrderTest, ALevelEndingWhileTheLastResultSlidesAwayShowsAndStoresItsOwn) {
    play->gameOver(false);
    h->stepSeconds(0.6);
    pressResultButton();
    h->stepSeconds(0.2);
    ASSERT_TRUE(result()->isLeaving());
    ASSERT_EQ(Definition::getCurrLevel(), 2);
    h->clearLog();
    // Level 2 is won at once, before the dialog is out of sight.
    play->gameOver(false);
    EXPECT_TRUE(h->logContains("SHOW DIALOG COMPLETED, Next level: 3"));
    EXPECT_EQ(Definition::getCurrLevel(), 3);
    EXPECT_EQ(Definition::getStarFrLevel(2), 3);
    h->stepSeconds(1.5);
    EXPECT_TRUE(result()->isVisible());
    EXPECT_EQ(result()->position(), eng::Vec2(400, 240));
    pressResultButton();
    EXPECT_TRUE(h->logContains("RELOAD LEVEL: 3"));

    // A pause while the result slides away gives the screen to the pause box alone.
    h->stepSeconds(0.2);
    ASSERT_TRUE(result()->isLeaving());
    tapPauseButton();
    EXPECT_TRUE(pause()->isVisible());
    EXPECT_FALSE(result()->isVisible());
    h->stepSeconds(1);
    EXPECT_FALSE(result()->isVisible());
    EXPECT_TRUE(play->isPaused());
}

TEST_F(PlayDialogOrderTest, TheBackKeyPausesPlayAndResumesItAndLeavesTheResultAlone) {
    finishIntro();
    h->clearLog();
    h->backKey();
    h->step();
    EXPECT_TRUE(play->isPaused());
    EXPECT_TRUE(pause()->isVisible());
    EXPECT_FALSE(play->isScheduled("updateGame"));
    EXPECT_EQ(h->logCount("SHOW DIALOG"), 1u);
    h->stepSeconds(0.6);
    h->backKey();
    h->step();
    EXPECT_FALSE(play->isPaused());
    EXPECT_TRUE(play->isScheduled("updateGame"));
    h->stepSeconds(0.6);
    EXPECT_FALSE(pause()->isVisible());

    // Two back keys in one frame pause and resume again.
    h->backKey();
    h->backKey();
    h->step();
    EXPECT_FALSE(play->isPaused());
    EXPECT_TRUE(play->isScheduled("updateGame"));

    play->gameOver(false);
    h->stepSeconds(0.6);
    h->clearLog();
    h->backKey();
    h->stepSeconds(0.6);
    EXPECT_FALSE(pause()->isVisible());
    EXPECT_FALSE(play->isPaused());
    EXPECT_TRUE(result()->isVisible());
    EXPECT_EQ(h->director().sceneCount(), 2u);
    EXPECT_TRUE(h->logLines().empty());
}

TEST_F(PlayDialogOrderTest, FingersHeldIntoTheNextLevelSteerAndFireNothing) {
    enum class Next { ResultButton, Restart };
    for (Next next : {Next::ResultButton, Next::Restart}) {
        finishIntro();
        const eng::Vec2 move = moveStickCentre();
        const eng::Vec2 fire = fireStickCentre();
        h->touchDown(7, fire.x, fire.y);
        h->touchDown(8, move.x, move.y);
        h->step();
        h->touchMove(7, fire.x - 40, fire.y);
        h->touchMove(8, move.x + 40, move.y);
        h->step(5);
        ASSERT_TRUE(play->_isFiring);
        ASSERT_NE(_control->_velocity, eng::Vec2());
        if (next == Next::ResultButton) {
            play->gameOver(false);
            h->stepSeconds(0.6);
            pressResultButton();
        } else {
            tapPauseButton();
            h->stepSeconds(0.6);
            tapCentreBox(250, 60);
        }
        finishIntro();
        const eng::Vec2 start = play->_marine->position();
        h->touchMove(7, fire.x + 40, fire.y);
        h->touchMove(8, move.x - 40, move.y);
        h->stepSeconds(1);
        EXPECT_FALSE(play->_isFiring);
        EXPECT_EQ(_controlFire->_touchId, Joystick::kFireId);
        EXPECT_EQ(_control->_touchId, Joystick::kMoveId);
        EXPECT_EQ(_control->_velocity, eng::Vec2());
        EXPECT_EQ(play->_marine->position(), start);
        h->touchUp(7, fire.x, fire.y);
        h->touchUp(8, move.x, move.y);
        h->step();
        // A new finger steers as ever.
        h->touchDown(9, move.x, move.y);
        h->step();
        h->touchMove(9, move.x + 40, move.y);
        h->step(5);
        EXPECT_NE(_control->_velocity, eng::Vec2());
        h->touchUp(9, move.x, move.y);
        h->step();
    }
}

}  // namespace
