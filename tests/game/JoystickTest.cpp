/*
 * Checks the two on-screen sticks by sending finger events through the harness and reading the
 * sticks' state after each step. Both sit in one scene, each with an idle id of its own, so a test
 * can see that a finger drives the stick that captured it and leaves the other alone. A touch near
 * the centre captures, moves of that finger set the velocity and the knob, and lifting or
 * cancelling centres the stick again. The finger's id stays in the stick until setDefaultId() is
 * called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ActorFixture.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "game/hud/Joystick.h"

namespace {

class JoystickTest : public ActorFixture {
protected:
    Joystick* moveStick = nullptr;
    Joystick* fireStick = nullptr;
    float width = 0;

    void SetUp() override {
        ActorFixture::SetUp();
        width = eng::Director::instance().visibleSize().width;
        moveStick = add(40, 40, Joystick::kMoveId);
        // The stick starts 190 from the right edge, cut to a whole number as init takes ints; at a
        // width of 800 that is 610.
        fireStick = add(static_cast<int>(width - 190), 40, Joystick::kFireId);
        h.step();
        log.clear();
    }
    Joystick* add(int x, int y, int id) {
        auto* stick = new Joystick();
        EXPECT_TRUE(stick->init(x, y, id));
        scene->addChild(stick, 50);
        // The scene holds its own reference after addChild, so the one from new is given up and
        // the stick lives as long as the scene keeps it.
        stick->release();
        return stick;
    }
    // Scene points to the view coordinates the harness takes (800 x 480 screen: y flipped).
    void down(int id, eng::Vec2 p) {
        // The step after the event lets the scene handle it before a check reads the stick.
        h.touchDown(id, p.x, 480 - p.y);
        h.step();
    }
    void moveTo(int id, eng::Vec2 p) {
        h.touchMove(id, p.x, 480 - p.y);
        h.step();
    }
    void up(int id, eng::Vec2 p) {
        h.touchUp(id, p.x, 480 - p.y);
        h.step();
    }
    eng::Vec2 knob(const Joystick* stick) const { return stick->_thumb->position(); }
    size_t count(const std::string& line) const { return logCount(line); }
    // Velocities come out of divisions and a length, so they are compared with a tolerance and not
    // for equality.
    static void expectNear(eng::Vec2 actual, eng::Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5);
        EXPECT_NEAR(actual.y, expected.y, 1e-5);
    }
};

TEST_F(JoystickTest, SticksSitAtTheirCornersWithTheirPictures) {
    // The centre lies 75 right of and above the corner given to init: 40 + 75 = 115.
    EXPECT_EQ(moveStick->_center, eng::Vec2(115, 115));
    EXPECT_EQ(fireStick->_center, eng::Vec2(static_cast<float>(static_cast<int>(width - 190)) + 75, 115));
    // The idle ids differ between the sticks and are negative, apart from the finger ids used in
    // these tests.
    EXPECT_EQ(moveStick->_touchId, -999);
    EXPECT_EQ(fireStick->_touchId, -888);
    for (Joystick* stick : {moveStick, fireStick}) {
        auto* background = static_cast<eng::Sprite*>(stick->getChildByName("bgControl"));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->frame(), frame("digitalRound.png"));
        EXPECT_EQ(background->position(), stick->_center);
        EXPECT_EQ(background->localZOrder(), 0);
        EXPECT_EQ(stick->_thumb->position(), stick->_center);
        EXPECT_EQ(stick->_thumb->localZOrder(), 1);
        EXPECT_EQ(stick->_velocity, eng::Vec2());
        EXPECT_FALSE(stick->getIsWorking());
    }
    EXPECT_EQ(moveStick->_thumb->frame(), frame("digitalControl.png"));
    EXPECT_EQ(fireStick->_thumb->frame(), frame("roundFire.png"));
}

TEST_F(JoystickTest, CaptureCircleIncludesItsBoundary) {
    const eng::Vec2 c(115, 115);
    // 147 - 115 is exactly 32 and still counts as inside; a hundredth more does not.
    EXPECT_TRUE(Joystick::isPointInCircle({147, 115}, c, 32));
    EXPECT_FALSE(Joystick::isPointInCircle({147.01f, 115}, c, 32));
    EXPECT_TRUE(Joystick::isPointInCircle(c, c, 32));
}

TEST_F(JoystickTest, VelocitySaturatesAt32AndTheKnobStopsAt50) {
    struct Row {
        eng::Vec2 offset, velocity, knob;
    };
    // Velocity is the offset over 32 with its length held to 1, and the knob follows the finger up
    // to 50. So -20 gives -20 / 32 = -0.625. An offset of (-60, 80) is 100 long: the velocity is
    // its direction, (-0.6, 0.8), and the knob stops at 50 times that, (-30, 40). Between 32 and
    // 50, as at 40, the velocity is full while the knob still moves.
    const Row rows[] = {
        {{16, 0}, {0.5f, 0}, {16, 0}},
        {{40, 0}, {1, 0}, {40, 0}},
        {{64, 0}, {1, 0}, {50, 0}},
        {{0, -20}, {0, -0.625f}, {0, -20}},
        {{-30, -40}, {-0.6f, -0.8f}, {-30, -40}},
        {{-60, 80}, {-0.6f, 0.8f}, {-30, 40}},
        {{0, 0}, {0, 0}, {0, 0}},
    };
    // The rows run on one stick without a reset, so the zero offset at the end also shows that a
    // stick returns to rest from a full deflection, with no division by a zero length.
    for (const Row& row : rows) {
        moveStick->updateVelocity(moveStick->_center + row.offset);
        EXPECT_NEAR(moveStick->_velocity.x, row.velocity.x, 1e-5) << row.offset.x << "," << row.offset.y;
        EXPECT_NEAR(moveStick->_velocity.y, row.velocity.y, 1e-5) << row.offset.x << "," << row.offset.y;
        EXPECT_NEAR(knob(moveStick).x - 115, row.knob.x, 1e-4);
        EXPECT_NEAR(knob(moveStick).y - 115, row.knob.y, 1e-4);
    }
}

TEST_F(JoystickTest, AFingerOnTheCentreIsFollowedUntilItLifts) {
    // The finger lands (5, -5) off the centre, which would give a velocity if the touch itself set
    // one.
    down(3, {120, 110});
    EXPECT_EQ(count("onBegan"), 1u);
    EXPECT_TRUE(moveStick->getIsWorking());
    EXPECT_EQ(moveStick->_touchId, 3);
    EXPECT_EQ(moveStick->_velocity, eng::Vec2());  // nothing until the finger moves
    EXPECT_EQ(fireStick->_touchId, -888);

    moveTo(3, {131, 115});
    // The finger is now 16 right of the centre, and 16 / 32 = 0.5.
    EXPECT_NEAR(moveStick->_velocity.x, 0.5f, 1e-5);
    EXPECT_NEAR(moveStick->_velocity.y, 0, 1e-5);

    // Another finger elsewhere neither captures nor releases it.
    down(4, {400, 300});
    moveTo(4, {410, 300});
    up(4, {410, 300});
    EXPECT_TRUE(moveStick->getIsWorking());
    EXPECT_NEAR(moveStick->_velocity.x, 0.5f, 1e-5);
    EXPECT_EQ(count("onEnded"), 0u);

    up(3, {131, 115});
    EXPECT_EQ(count("onEnded"), 1u);
    EXPECT_FALSE(moveStick->getIsWorking());
    EXPECT_EQ(moveStick->_velocity, eng::Vec2());
    EXPECT_EQ(knob(moveStick), moveStick->_center);
    EXPECT_EQ(moveStick->_touchId, 3);  // the play layer gives the idle id back
    moveStick->setDefaultId();
    EXPECT_EQ(moveStick->_touchId, -999);
}

TEST_F(JoystickTest, BothSticksHoldTheirOwnFingers) {
    down(1, {115, 115});
    down(2, fireStick->_center + eng::Vec2(10, 10));
    EXPECT_EQ(moveStick->_touchId, 1);
    EXPECT_EQ(fireStick->_touchId, 2);
    // Both offsets, 100 up and 64 to the left, are beyond 32, so each velocity is held to length
    // 1. The events of the two fingers are mixed on purpose to show that the sticks share no
    // state.
    moveTo(2, fireStick->_center + eng::Vec2(0, 100));
    moveTo(1, {115 - 64, 115});
    expectNear(fireStick->_velocity, {0, 1});
    expectNear(moveStick->_velocity, {-1, 0});
    up(2, fireStick->_center);
    EXPECT_FALSE(fireStick->getIsWorking());
    EXPECT_TRUE(moveStick->getIsWorking());
    expectNear(moveStick->_velocity, {-1, 0});
}

TEST_F(JoystickTest, TouchesOutsideTheCircleAreLeftAlone) {
    // The touch lands 33 from the centre, one beyond the circle. Sliding to the centre afterwards
    // does not capture either: that happens at touch down.
    down(5, {115 + 33, 115});
    moveTo(5, {115, 115});
    EXPECT_FALSE(moveStick->getIsWorking());
    EXPECT_EQ(moveStick->_touchId, -999);
    EXPECT_EQ(moveStick->_velocity, eng::Vec2());
    EXPECT_EQ(count("onBegan"), 0u);
}

TEST_F(JoystickTest, TheNewestFingerOnTheCentreTakesTheStick) {
    down(1, {115, 115});
    down(2, {116, 116});
    EXPECT_EQ(moveStick->_touchId, 2);
    // The first finger is still down, but its id was replaced, so this move, worth a velocity of
    // 0.5, must change nothing.
    moveTo(1, {115 + 16, 115});
    EXPECT_EQ(moveStick->_velocity, eng::Vec2());
    moveTo(2, {115, 115 + 16});
    EXPECT_NEAR(moveStick->_velocity.y, 0.5f, 1e-5);
}

TEST_F(JoystickTest, ACancelledFingerReleasesTheStick) {
    down(7, fireStick->_center);
    moveTo(7, fireStick->_center + eng::Vec2(40, 0));
    // There is no helper for a cancel, so the y flip and the step that the helpers do are written
    // out here.
    h.touchCancel(7, fireStick->_center.x + 40, 480 - fireStick->_center.y);
    h.step();
    EXPECT_EQ(count("onCancelled"), 1u);
    EXPECT_FALSE(fireStick->getIsWorking());
    EXPECT_EQ(fireStick->_velocity, eng::Vec2());
    EXPECT_EQ(knob(fireStick), fireStick->_center);
    EXPECT_EQ(fireStick->_touchId, 7);  // as after an end: the play layer gives the idle id back
}

TEST_F(JoystickTest, ResetRecentresButKeepsTheCapture) {
    down(1, {115, 115});
    moveTo(1, {150, 150});
    moveStick->resetJoystick();
    EXPECT_EQ(moveStick->_velocity, eng::Vec2());
    EXPECT_EQ(knob(moveStick), moveStick->_center);
    EXPECT_TRUE(moveStick->getIsWorking());
    // The reset left the capture in place, so the first call finds it and returns true. That call
    // also ends it, and the second returns false.
    EXPECT_TRUE(moveStick->handleLastTouch());
    EXPECT_FALSE(moveStick->handleLastTouch());
}

TEST(JoystickWideScreen, FireStickCentreFollowsTheVisibleWidth) {
    sktest::Harness wide(1000, 480);
    float w = eng::Director::instance().visibleSize().width;
    ASSERT_FLOAT_EQ(w, 1000);
    auto* stick = new Joystick();
    ASSERT_TRUE(stick->init(static_cast<int>(w - 190), 40, Joystick::kFireId));
    // The stick starts at 1000 - 190 = 810 and its centre lies 75 further, at 885, which is 115
    // from the right edge.
    EXPECT_EQ(stick->_center, eng::Vec2(w - 115, 115));
    // This stick was never added to a scene, so the reference from new is the test's to give up.
    stick->release();
}

}  // namespace
