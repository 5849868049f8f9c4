/*
 * Checks how a button on the HUD takes touches: which it claims, which it lets through, and that
 * it stops listening once removed. The button lies above a layer that counts what reaches it, so
 * each test can compare presses in the log with touches that fell through. Helpers turn scene
 * points into finger events and step a frame after each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "engine/app/Director.h"
#include "engine/base/Initialised.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/render/Texture.h"
#include "game/hud/ButtonSprite.h"

namespace {

// A layer under the button that counts the touches reaching it.
class CountingLayer : public eng::Layer {
public:
    static CountingLayer* create() {
        CountingLayer* layer = eng::initialised(new CountingLayer());
        layer->setTouchEnabled(true);
        return layer;
    }
    // Adds up touches, not calls, as one call may carry several.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override { began += touches.size(); }
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override { ended += touches.size(); }
    size_t began = 0, ended = 0;
};

class ButtonTest : public ActorFixture {
protected:
    ButtonSprite* button = nullptr;
    CountingLayer* below = nullptr;

    void SetUp() override {
        ActorFixture::SetUp();
        below = CountingLayer::create();
        scene->addChild(below);
        button = ButtonSprite::create("btnPause.png");
        ASSERT_NE(button, nullptr);
        button->setPosition(400, 240);
        // Order 10 puts the button above the counting layer, so it is offered a touch first.
        scene->addChild(button, 10);
        h.step();
        log.clear();
    }
    size_t presses() const { return logCount("HAS TOUCH BUTTON"); }
    // Scene points to view coordinates (800 x 480: y flipped).
    void down(eng::Vec2 p) {
        // Scene point (700, 50) is touched at (700, 430) in the view. Finger 1 is used throughout,
        // so down, moveTo and up make one gesture.
        h.touchDown(1, p.x, 480 - p.y);
        h.step();
    }
    void moveTo(eng::Vec2 p) {
        h.touchMove(1, p.x, 480 - p.y);
        h.step();
    }
    void up(eng::Vec2 p) {
        h.touchUp(1, p.x, 480 - p.y);
        h.step();
    }
};

TEST_F(ButtonTest, ShowsItsFrame) { EXPECT_EQ(button->frame(), frame("btnPause.png")); }

TEST_F(ButtonTest, ATouchBegunOnItIsSwallowedAndReportedWhereverItEnds) {
    down({400, 240});
    moveTo({700, 50});
    // The finger lifts far from the button, yet the press counts once, and the layer below sees
    // neither the beginning nor the end.
    up({700, 50});
    EXPECT_EQ(presses(), 1u);
    EXPECT_EQ(below->began, 0u);
    EXPECT_EQ(below->ended, 0u);
}

// The factory returns null for a missing frame, not a button without a picture, so callers have to
// check.
TEST_F(ButtonTest, AnUnknownFrameMakesNoButton) { EXPECT_EQ(ButtonSprite::create("noSuchButton.png"), nullptr); }

TEST_F(ButtonTest, ATouchBegunElsewhereIsNeverClaimed) {
    down({100, 100});
    // The claim is settled where the touch begins; sliding onto the button and lifting there makes
    // no press.
    moveTo({400, 240});
    up({400, 240});
    EXPECT_EQ(presses(), 0u);
    EXPECT_EQ(below->began, 1u);
    EXPECT_EQ(below->ended, 1u);
}

TEST_F(ButtonTest, HiddenButtonHearsNothing) {
    button->setVisible(false);
    // The touch goes to the layer below, so a hidden button does not block what it covers.
    down({400, 240});
    up({400, 240});
    EXPECT_EQ(presses(), 0u);
    EXPECT_EQ(below->began, 1u);
}

TEST_F(ButtonTest, ItsListenerGoesWithIt) {
    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    size_t before = dispatcher.listenerCount();
    button->removeFromParent();
    h.step();  // the pool lets go of the last reference
    // Exactly one fewer: the button had a single listener. After this step the button pointer may
    // no longer be used.
    EXPECT_EQ(dispatcher.listenerCount(), before - 1);
    down({400, 240});
    up({400, 240});
    EXPECT_EQ(presses(), 0u);
    EXPECT_EQ(below->began, 1u);
}

}  // namespace
