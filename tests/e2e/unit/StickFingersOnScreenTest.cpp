// Virtual fingers on the game's real sticks, through the engine's touch dispatch, at the screen
// sizes players have and after the window changes size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "engine/app/GLView.h"
#include "engine/app/KeyboardSticks.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "game/app/PlaySticks.h"
#include "game/hud/Joystick.h"
#include "game/hud/StickLayout.h"
#include "game/play/PlayScene.h"
#include "support/Harness.h"

namespace {

SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

class StickFingersOnScreen : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // The sticks as the play layer makes them, and the layer's pointers to them.
    void makeSticks(sktest::Harness& h) {
        eng::Scene* scene = eng::Scene::create();
        float width = h.director().visibleSize().width;
        moveStick = addStick(scene, 40, 40, Joystick::kMoveId);
        fireStick = addStick(scene, static_cast<int>(width - 190), 40, Joystick::kFireId);
        _control = moveStick;
        _controlFire = fireStick;
        h.runScene(scene);
        h.step();
    }
    static Joystick* addStick(eng::Scene* scene, int x, int y, int id) {
        auto* stick = new Joystick();
        EXPECT_TRUE(stick->init(x, y, id));
        scene->addChild(stick, 50);
        stick->release();
        return stick;
    }
    // One frame of the runner: the adapter's events queued, then the frame that delivers them.
    void frame(sktest::Harness& h, bool fromGame) {
        eng::ScreenMapping screen = eng::ScreenMapping::fromView(*h.director().view());
        if (fromGame) {
            PlaySticks::locate(h.director(), screen);
        } else {
            screen.sticksShown = true;
            screen.moveStick = StickLayout::moveCentre();
            screen.fireStick = StickLayout::fireCentre(screen.visibleWidth);
        }
        std::vector<eng::InputEvent> events;
        keys.endFrame(screen, events);
        for (const eng::InputEvent& e : events) h.director().queueInput(e);
        h.step();
    }
    void press(SDL_Scancode code) {
        std::vector<eng::InputEvent> none;
        keys.handle(key(SDL_KEYDOWN, code), eng::ScreenMapping{}, none);
    }
    void TearDown() override {
        _control = nullptr;
        _controlFire = nullptr;
    }

    eng::KeyboardSticks keys;
    Joystick* moveStick = nullptr;
    Joystick* fireStick = nullptr;
};

TEST_P(StickFingersOnScreen, KeysTakeBothSticksAtFullDeflection) {
    auto [w, hgt] = GetParam();
    sktest::Harness h(w, hgt);
    makeSticks(h);
    press(SDL_SCANCODE_W);
    press(SDL_SCANCODE_LEFT);
    // Where the play screen lays its sticks out, without asking the game.
    frame(h, false);
    EXPECT_TRUE(moveStick->getIsWorking());
    EXPECT_TRUE(fireStick->getIsWorking());
    EXPECT_NEAR(moveStick->_velocity.x, 0, 1e-4);
    EXPECT_NEAR(moveStick->_velocity.y, 1, 1e-4);
    EXPECT_NEAR(fireStick->_velocity.x, -1, 1e-4);
    EXPECT_NEAR(fireStick->_velocity.y, 0, 1e-4);
    EXPECT_EQ(moveStick->_touchId, eng::StickFinger::kKeyboardMoveId);
    EXPECT_EQ(fireStick->_touchId, eng::StickFinger::kKeyboardFireId);
}

TEST_P(StickFingersOnScreen, AfterAResizeTheFingersFindTheSticksWhereTheyStand) {
    auto [w, hgt] = GetParam();
    sktest::Harness h(w, hgt);
    makeSticks(h);
    // A window made wider and lower: the visible width changes, the sticks stay where they were made.
    h.director().view()->setFrameSize(w * 2, hgt * 3 / 4);
    press(SDL_SCANCODE_D);
    press(SDL_SCANCODE_DOWN);
    frame(h, true);
    EXPECT_TRUE(moveStick->getIsWorking());
    EXPECT_TRUE(fireStick->getIsWorking());
    EXPECT_NEAR(moveStick->_velocity.x, 1, 1e-3);
    EXPECT_NEAR(fireStick->_velocity.y, -1, 1e-3);
}

TEST_P(StickFingersOnScreen, OffThePlayScreenNoFingerGoesDown) {
    auto [w, hgt] = GetParam();
    sktest::Harness h(w, hgt);
    makeSticks(h);
    fireStick->setVisible(false);
    press(SDL_SCANCODE_D);
    frame(h, true);
    EXPECT_FALSE(moveStick->getIsWorking());
    EXPECT_EQ(h.director().eventDispatcher().touchesDown(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, StickFingersOnScreen,
                         ::testing::Values(std::pair{800, 480}, std::pair{1920, 1080}, std::pair{1024, 768},
                                           std::pair{2400, 1080}, std::pair{480, 800}),
                         [](const auto& test) {
                             return std::to_string(test.param.first) + "x" + std::to_string(test.param.second);
                         });

}  // namespace
