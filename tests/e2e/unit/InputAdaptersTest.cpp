// The desktop devices as the game sees them: SDL events in, touches and the back key out.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/app/GamepadSticks.h"
#include "engine/app/KeyboardSticks.h"
#include "engine/app/MouseFinger.h"
#include "engine/app/TouchFingers.h"
#include "game/hud/StickLayout.h"

namespace {

using Type = eng::InputEvent::Type;
using Events = std::vector<eng::InputEvent>;

// A 1600 x 960 window: two pixels per design unit, sticks where the play screen puts them.
eng::ScreenMapping screen() {
    eng::ScreenMapping s;
    s.frameWidth = 1600;
    // Design y runs up from the bottom while pixels run down from the top, so the frame height is
    // needed to turn one into the other: 960 - 2 * 115 = 730 for a stick centre.
    s.frameHeight = 960;
    s.scale = 2;
    // This is the frame width over the scale, 1600 / 2, and it must agree with the 800 given to
    // fireCentre below, or the fire stick's expected pixels no longer fit.
    s.visibleWidth = 800;
    s.moveStick = StickLayout::moveCentre();
    s.fireStick = StickLayout::fireCentre(800);
    return s;
}

// Positions are compared as floats within a few rounding steps, not bit for bit, because some
// expected values are worked out, such as 230 + 80 / sqrt(2).
void expectTouch(const eng::InputEvent& e, Type type, int id, float x, float y) {
    EXPECT_EQ(e.type, type);
    EXPECT_EQ(e.touchId, id);
    EXPECT_FLOAT_EQ(e.viewLocation.x, x);
    EXPECT_FLOAT_EQ(e.viewLocation.y, y);
}

// The default device 0 stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to get an
// event that SDL would have made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1. The default
// device 7 is arbitrary; it only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The key is named by its scancode alone, the place on the keyboard, so the adapter has to go by
// that and not by the key's symbol.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(MouseFinger, TheLeftButtonIsFingerZeroInScreenPixels) {
    eng::MouseFinger mouse;
    Events out;
    eng::ScreenMapping s = screen();
    mouse.handle(mouseMotion(5, 5), s, out);                                         // no button: nothing
    mouse.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_RIGHT), s, out);  // other buttons: nothing
    mouse.handle(mouseButton(SDL_MOUSEBUTTONUP, 9, 9), s, out);                      // up without down: nothing
    ASSERT_TRUE(out.empty());

    mouse.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), s, out);
    mouse.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 101, 200), s, out);  // a second down while down: nothing
    mouse.handle(mouseMotion(120, 210), s, out);
    mouse.handle(mouseMotion(130, 220, SDL_TOUCH_MOUSEID), s, out);  // made up from a touch: not the mouse
    mouse.handle(mouseButton(SDL_MOUSEBUTTONUP, 125, 215), s, out);
    mouse.handle(mouseMotion(140, 230), s, out);  // after the up: nothing
    // Of the six events since the button went down only three count: the second down, the
    // touch-made motion and the motion after the up add nothing.
    ASSERT_EQ(out.size(), 3u);
    expectTouch(out[0], Type::TouchDown, 0, 100, 200);
    expectTouch(out[1], Type::TouchMove, 0, 120, 210);
    // The up carries the place where the button was let go, (125, 215), not that of the last move,
    // (120, 210).
    expectTouch(out[2], Type::TouchUp, 0, 125, 215);
}

TEST(TouchFingers, EachFingerGetsTheLowestFreeIdAndWindowPixels) {
    eng::TouchFingers touch;
    Events out;
    eng::ScreenMapping s = screen();
    // SDL's own finger id can be any number; the first finger gets 1, as 0 is the mouse's. The
    // fractions become pixels of the 1600 x 960 frame: 0.5 * 1600 = 800 and 0.25 * 960 = 240.
    touch.handle(finger(SDL_FINGERDOWN, 900001, 0.5f, 0.25f), s, out);
    touch.handle(finger(SDL_FINGERDOWN, 42, 0.1f, 1.0f), s, out);
    touch.handle(finger(SDL_FINGERMOTION, 900001, 0.75f, 0.5f), s, out);
    // This frees id 1 while finger 42 still holds id 2, so the next finger down must get 1 and not
    // 3.
    touch.handle(finger(SDL_FINGERUP, 900001, 0.75f, 0.5f), s, out);
    touch.handle(finger(SDL_FINGERMOTION, 900001, 0.8f, 0.5f), s, out);              // lifted already: nothing
    touch.handle(finger(SDL_FINGERDOWN, 77, 0, 0), s, out);                          // takes the freed id 1
    touch.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), s, out);  // the mouse's: nothing
    ASSERT_EQ(out.size(), 5u);
    expectTouch(out[0], Type::TouchDown, 1, 800, 240);
    expectTouch(out[1], Type::TouchDown, 2, 160, 960);
    expectTouch(out[2], Type::TouchMove, 1, 1200, 480);
    expectTouch(out[3], Type::TouchUp, 1, 1200, 480);
    expectTouch(out[4], Type::TouchDown, 1, 0, 0);
}

TEST(TouchFingers, FingersBeyondTheTenthAreIgnoredUntilOneLifts) {
    eng::TouchFingers touch;
    Events out;
    eng::ScreenMapping s = screen();
    // Two fingers more than there are ids. SDL finger 1000 + i gets id i + 1, and the last two get
    // no event at all.
    for (int i = 0; i < eng::TouchFingers::kMaxFingers + 2; ++i)
        touch.handle(finger(SDL_FINGERDOWN, 1000 + i, 0, 0), s, out);
    ASSERT_EQ(out.size(), static_cast<size_t>(eng::TouchFingers::kMaxFingers));
    EXPECT_EQ(out.back().touchId, eng::TouchFingers::kMaxFingers);
    out.clear();
    touch.handle(finger(SDL_FINGERMOTION, 1010, 0.5f, 0.5f), s, out);  // the ignored eleventh
    EXPECT_TRUE(out.empty());
    // Finger 1003 was the fourth down, so its lift frees id 4. The finger that lands next takes
    // it; the ignored ones still resting on the glass are not moved up into the gap, or there
    // would be more than two events.
    touch.handle(finger(SDL_FINGERUP, 1003, 0, 0), s, out);
    touch.handle(finger(SDL_FINGERDOWN, 2000, 0, 0), s, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].touchId, 4);
}

// Key events only change which keys are held; the stick touches come out at the end of the frame.
// Tests therefore press and release freely, then call frame() to see what the whole frame amounted
// to.
class KeyboardSticksTest : public ::testing::Test {
protected:
    eng::KeyboardSticks keys;
    // A member rather than a constant, so that a test can hide and show the sticks between frames.
    eng::ScreenMapping s = screen();
    Events out;

    void press(SDL_Scancode code) { keys.handle(key(SDL_KEYDOWN, code), s, out); }
    void release(SDL_Scancode code) { keys.handle(key(SDL_KEYUP, code), s, out); }
    // Ends the frame and hands over everything gathered since the last call. The swap leaves the
    // list empty, so each call shows only its own frame's events.
    Events frame() {
        keys.endFrame(s, out);
        Events got;
        got.swap(out);
        return got;
    }
};

// Move stick centre (115, 115) is pixel (230, 730) here; fire stick centre (685, 115) is (1370, 730);
// a full deflection puts the finger 40 units (80 pixels) out.
TEST_F(KeyboardSticksTest, WasdHoldsAFingerOnTheMoveStickFromItsCentre) {
    press(SDL_SCANCODE_D);
    Events e = frame();
    ASSERT_EQ(e.size(), 2u);
    expectTouch(e[0], Type::TouchDown, eng::StickFinger::kKeyboardMoveId, 230, 730);
    expectTouch(e[1], Type::TouchMove, eng::StickFinger::kKeyboardMoveId, 310, 730);
    EXPECT_TRUE(frame().empty());  // held, unchanged: nothing new

    press(SDL_SCANCODE_W);
    e = frame();
    ASSERT_EQ(e.size(), 1u);
    // A diagonal is no longer than a straight push: the 80 pixels are shared out, about 56.6 along
    // each axis, and W takes y down because pixel y grows downward.
    float d = 80 / std::sqrt(2.0f);
    expectTouch(e[0], Type::TouchMove, eng::StickFinger::kKeyboardMoveId, 230 + d, 730 - d);

    // All three changes fall within one frame, so only the keys held at its end count. That is S
    // alone, and the finger goes in one move to 730 + 80 = 810.
    release(SDL_SCANCODE_D);
    press(SDL_SCANCODE_S);  // W and S cancel out: the finger stays down on the centre line
    release(SDL_SCANCODE_W);
    e = frame();
    ASSERT_EQ(e.size(), 1u);
    expectTouch(e[0], Type::TouchMove, eng::StickFinger::kKeyboardMoveId, 230, 810);

    release(SDL_SCANCODE_S);
    e = frame();
    ASSERT_EQ(e.size(), 1u);
    // The finger lifts from where it last was, not from the stick's centre.
    expectTouch(e[0], Type::TouchUp, eng::StickFinger::kKeyboardMoveId, 230, 810);
}

// The letter keys drive the move stick and the arrows the fire stick, each with a finger id of its
// own. The move finger's events come first within a frame, and the checks rely on that order.
TEST_F(KeyboardSticksTest, MovingAndFiringAtOnceAreTwoFingers) {
    press(SDL_SCANCODE_A);
    press(SDL_SCANCODE_UP);
    Events e = frame();
    ASSERT_EQ(e.size(), 4u);
    expectTouch(e[0], Type::TouchDown, eng::StickFinger::kKeyboardMoveId, 230, 730);
    expectTouch(e[1], Type::TouchMove, eng::StickFinger::kKeyboardMoveId, 150, 730);
    expectTouch(e[2], Type::TouchDown, eng::StickFinger::kKeyboardFireId, 1370, 730);
    expectTouch(e[3], Type::TouchMove, eng::StickFinger::kKeyboardFireId, 1370, 650);

    release(SDL_SCANCODE_UP);
    e = frame();
    ASSERT_EQ(e.size(), 1u);
    expectTouch(e[0], Type::TouchUp, eng::StickFinger::kKeyboardFireId, 1370, 650);
    EXPECT_TRUE(frame().empty());  // still walking
}

TEST_F(KeyboardSticksTest, RepeatsChangeNothingAndEscapeIsTheBackKey) {
    press(SDL_SCANCODE_RIGHT);
    // Takes away the fire finger's down and move, so that the checks below see only what comes
    // after.
    frame();
    keys.handle(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, true), s, out);
    keys.handle(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), s, out);  // the back key acts when let go
    EXPECT_TRUE(frame().empty());
    // Escape and the system's back key each give a release of their own, hence the two events
    // expected below.
    release(SDL_SCANCODE_ESCAPE);
    release(SDL_SCANCODE_AC_BACK);
    release(SDL_SCANCODE_Q);  // any other key: nothing
    Events e = frame();
    ASSERT_EQ(e.size(), 2u);  // the fire finger stays down through all of it
    EXPECT_EQ(e[0].type, Type::KeyRelease);
    EXPECT_EQ(e[0].key, eng::KeyCode::Back);
    EXPECT_EQ(e[1].type, Type::KeyRelease);
    release(SDL_SCANCODE_RIGHT);
    e = frame();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::TouchUp);
}

TEST_F(KeyboardSticksTest, LosingTheKeyboardOrTheSticksLiftsTheFingers) {
    press(SDL_SCANCODE_W);
    press(SDL_SCANCODE_LEFT);
    frame();
    SDL_Event focus{};
    // No key-up is handed over for W or Left, so the adapter has to let go of them by itself when
    // the window loses the keyboard.
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    keys.handle(focus, s, out);
    Events e = frame();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, Type::TouchUp);
    EXPECT_EQ(e[1].type, Type::TouchUp);

    // Off the play screen keys touch nothing; a held finger lifts when the sticks go.
    s.sticksShown = false;
    press(SDL_SCANCODE_W);
    EXPECT_TRUE(frame().empty());
    s.sticksShown = true;
    // W was pressed while the sticks were hidden and is still held, so its finger now goes down
    // and moves. Two events and not four also show that Left was forgotten when the focus went.
    ASSERT_EQ(frame().size(), 2u);
    s.sticksShown = false;
    e = frame();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::TouchUp);
}

TEST(StickLayout, TheFireStickFollowsTheVisibleWidthCutToAWholeUnit) {
    EXPECT_EQ(StickLayout::moveCentre(), eng::Vec2(115, 115));
    EXPECT_EQ(StickLayout::fireCentre(800), eng::Vec2(685, 115));
    EXPECT_EQ(StickLayout::fireCentre(854), eng::Vec2(739, 115));
    // 640.5 - 115 is 525.5, which is cut to 525 and not rounded up.
    EXPECT_EQ(StickLayout::fireCentre(640.5f), eng::Vec2(525, 115));
}

// The dead zone is a quarter of the full push, and the rest is stretched to run from 0 to 1. So
// 8000 / 32767, about 0.244, gives nothing, and half a push gives (0.5 - 0.25) / 0.75, a third. It
// is measured on the length of the push, not on each axis: the diagonal case has length 1 and
// keeps 0.707 on both, where a cut per axis would leave about 0.61.
TEST(GamepadSticks, DeflectionHasADeadZoneSaturatesAndPointsYUp) {
    struct Case {
        int x, y;
        eng::Vec2 want;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},
        {8000, 0, {0, 0}},    // inside the dead zone
        {0, -32767, {0, 1}},  // pushed up: y up
        {32767, 0, {1, 0}},
        {-32768, 0, {-1, 0}},  // one step past the end still saturates
        {0, 16384, {0, -(0.5f - 0.25f) / 0.75f}},
        {23170, 23170, {0.70710677f, -0.70710677f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        eng::Vec2 d = eng::GamepadSticks::deflection(c.x, c.y);
        EXPECT_NEAR(d.x, c.want.x, 1e-3);
        EXPECT_NEAR(d.y, c.want.y, 1e-3);
    }
}

// A real (virtual) SDL gamepad, plugged in and out while the adapter runs.
class GamepadHotPlug : public ::testing::Test {
protected:
    // The adapter exists before the pad is attached, so the pad arrives as one plugged in during
    // play. The closing pump lets the adapter take it in before the test body starts.
    void SetUp() override {
        pads = std::make_unique<eng::GamepadSticks>();
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pump();
    }
    void TearDown() override {
        // The index is negative if attaching failed or the test has already unplugged the pad;
        // then there is nothing to detach.
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pads.reset();
    }
    // Hands SDL's pending events to the adapter, then ends the frame.
    Events pump() {
        // Values set on a virtual joystick take effect only at the next update, so this has to
        // come before the events are read.
        SDL_JoystickUpdate();
        SDL_Event e;
        Events got;
        while (SDL_PollEvent(&e)) pads->handle(e, s, got);
        pads->endFrame(s, got);
        return got;
    }
    // SDL finds a controller by instance id only if it is already open, so this gives a joystick
    // only once the adapter has opened the pad. The device index must still be attached.
    SDL_Joystick* joystick() {
        return SDL_GameControllerGetJoystick(SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(device)));
    }

    std::unique_ptr<eng::GamepadSticks> pads;
    eng::ScreenMapping s = screen();
    int device = -1;
};

TEST_F(GamepadHotPlug, SticksDriveFingersTheBackButtonIsBackAndUnpluggingLetsGo) {
    ASSERT_EQ(pads->padCount(), 1u);
    SDL_Joystick* stick = joystick();
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, -32767);
    Events e = pump();
    ASSERT_EQ(e.size(), 4u);
    expectTouch(e[0], Type::TouchDown, eng::StickFinger::kGamepadMoveId, 230, 730);
    expectTouch(e[1], Type::TouchMove, eng::StickFinger::kGamepadMoveId, 310, 730);
    expectTouch(e[2], Type::TouchDown, eng::StickFinger::kGamepadFireId, 1370, 730);
    expectTouch(e[3], Type::TouchMove, eng::StickFinger::kGamepadFireId, 1370, 650);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_BACK, 1);
    pump();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_BACK, 0);
    // Both sticks are still pushed but unchanged, so the button's release is the only event.
    e = pump();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::KeyRelease);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    // Keeps TearDown from detaching the same pad again.
    device = -1;
    // The axes were never brought back to the centre, so both lifts come from the unplugging
    // itself.
    e = pump();
    EXPECT_EQ(pads->padCount(), 0u);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, Type::TouchUp);
    EXPECT_EQ(e[1].type, Type::TouchUp);
}

}  // namespace
