/*
 * Drives menus and a button with simulated touches and checks which of them report an activation.
 * The callbacks append the sender's tag to a vector, so one comparison shows both who fired and
 * how often, while a listener behind the menu counts the touches that fell through. Touches are
 * given in screen pixels with y down and nodes are placed with y up, so on the 480 high screen row
 * 380 is scene y 100. Separate down, move and up calls are followed by a step before results are
 * read; tap is checked without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestPicture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchAllAtOnceListener.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/Harness.h"

using eng::MenuItem;

namespace {

// The sprite has no picture; the texture rectangle alone gives it its size, which is all that hit
// testing needs here.
eng::Sprite* block(float w, float h) {
    eng::Sprite* s = eng::Sprite::create();
    s->setTextureRect({0, 0, w, h});
    return s;
}

// A running scene with one menu of two items and a listener behind everything that counts the
// touches nobody swallowed. Item 1 covers x 150..250, y 75..125 of the scene, which is y 355..405
// of the screen (origin top left); item 2 x 450..550, same height.
struct MenuScene {
    // Declared first because members are initialised in order: the harness has to exist before the
    // scene and holder below are created.
    sktest::Harness harness;
    eng::Scene* scene = eng::Scene::create();
    eng::Node* holder = eng::Node::create();
    eng::Menu* menu = nullptr;
    MenuItem* one = nullptr;
    MenuItem* two = nullptr;
    std::vector<int> activated;
    int unclaimed = 0;

    MenuScene() {
        // The callback keeps a pointer to this object, as does the listener below, so a MenuScene
        // must not be copied or moved once built.
        auto record = [this](MenuItem* sender) { activated.push_back(sender->tag()); };
        // The two items leave out different pictures: this one has no disabled picture, the other
        // no selected one.
        one = MenuItem::create(block(100, 50), block(100, 50), nullptr, record);
        one->setPosition(200, 100);
        one->setTag(1);
        two = MenuItem::create(block(100, 50), nullptr, block(100, 50), record);
        two->setPosition(500, 100);
        two->setTag(2);
        menu = eng::Menu::create({one, two});
        menu->setPosition(0, 0);
        holder->addChild(menu);
        scene->addChild(holder);
        auto* behind = eng::TouchAllAtOnceListener::create();
        behind->onBegan = [this](const std::vector<eng::Touch*>& t) { unclaimed += static_cast<int>(t.size()); };
        harness.director().eventDispatcher().addFixedListener(behind, 1);
        harness.runScene(scene);
        harness.step();
    }
};

}  // namespace

TEST(Menu, ItemActivatesOnlyWhenTheTouchEndsOverIt) {
    MenuScene m;
    m.harness.touchDown(0, 200, 380);
    m.harness.step();
    EXPECT_TRUE(m.one->isSelected());
    EXPECT_TRUE(m.activated.empty());  // not on touch begin
    m.harness.touchUp(0, 210, 390);
    m.harness.step();
    EXPECT_EQ(m.activated, std::vector<int>{1});
    EXPECT_FALSE(m.one->isSelected());
    EXPECT_EQ(m.unclaimed, 0);  // claimed and swallowed

    // Slid off before lifting: nothing. Slid off and back on: activates.
    m.activated.clear();
    m.harness.touchDown(0, 200, 380);
    // x 300 lies in the gap between the items, right of 250 and left of 450, so the finger is over
    // neither.
    m.harness.touchMove(0, 300, 380);
    m.harness.step();
    EXPECT_FALSE(m.one->isSelected());
    m.harness.touchUp(0, 300, 380);
    m.harness.step();
    EXPECT_TRUE(m.activated.empty());
    m.harness.touchDown(0, 200, 380);
    m.harness.touchMove(0, 300, 300);
    // Scene point (240, 120), just inside item 1's upper right corner at (250, 125). The earlier
    // move to (300, 300) had left the item on both axes.
    m.harness.touchMove(0, 240, 360);
    m.harness.touchUp(0, 240, 360);
    m.harness.step();
    EXPECT_EQ(m.activated, std::vector<int>{1});

    // Begun beside the item and ended on it: not the item's touch.
    m.activated.clear();
    m.harness.touchDown(0, 100, 380);
    m.harness.touchMove(0, 200, 380);
    m.harness.touchUp(0, 200, 380);
    m.harness.step();
    EXPECT_TRUE(m.activated.empty());
    // The count has run since the scene was built, so this also shows that the three touches begun
    // on item 1 were all claimed. Only the one begun at x 100 came through.
    EXPECT_EQ(m.unclaimed, 1);

    // Ended on the other item: neither activates.
    m.harness.touchDown(0, 200, 380);
    m.harness.touchUp(0, 500, 380);
    m.harness.step();
    EXPECT_TRUE(m.activated.empty());
}

TEST(Menu, DisabledItemNeverActivatesAndClaimsNothing) {
    MenuScene m;
    m.two->setEnabled(false);
    EXPECT_TRUE(m.two->disabledImage()->isVisible());
    EXPECT_FALSE(m.two->normalImage()->isVisible());
    m.harness.tap(0, 500, 380);
    EXPECT_TRUE(m.activated.empty());
    EXPECT_EQ(m.unclaimed, 1);

    // Disabled while the finger is down: the end does nothing either.
    m.harness.touchDown(0, 200, 380);
    m.harness.step();
    m.one->setEnabled(false);
    // The item had already claimed this touch when it was disabled, so its state has to be looked
    // at again when the finger lifts.
    m.harness.touchUp(0, 200, 380);
    m.harness.step();
    EXPECT_TRUE(m.activated.empty());

    m.one->setEnabled(true);
    m.two->setEnabled(true);
    // Enabling the item again is enough to make it work: the same tap that fell through above now
    // activates it.
    m.harness.tap(0, 500, 380);
    EXPECT_EQ(m.activated, std::vector<int>{2});
}

TEST(Menu, HiddenMenuOrAncestorClaimsNothing) {
    MenuScene m;
    m.menu->setVisible(false);
    m.harness.tap(0, 200, 380);
    m.menu->setVisible(true);
    m.holder->setVisible(false);
    m.harness.tap(0, 200, 380);
    EXPECT_TRUE(m.activated.empty());
    // One tap fell through while the menu itself was hidden and one while only its parent was,
    // hence two.
    EXPECT_EQ(m.unclaimed, 2);
    m.holder->setVisible(true);
    m.menu->setEnabled(false);
    m.harness.tap(0, 200, 380);
    EXPECT_TRUE(m.activated.empty());
    m.menu->setEnabled(true);
    // A moved menu carries its items.
    m.menu->setPosition(-120, 0);
    // Item 1 sits at 200 in the menu, and 200 - 120 = 80. Its old place on the screen is no longer
    // the one tapped.
    m.harness.tap(0, 80, 380);
    EXPECT_EQ(m.activated, std::vector<int>{1});
}

TEST(Menu, PicturesCanBeReplaced) {
    MenuScene m;
    eng::Sprite* wide = block(300, 50);
    m.one->setNormalImage(wide);
    m.one->setSelectedImage(block(300, 50));
    // The item takes its size from the new normal picture. Centred on x 200, it now covers 50 to
    // 350, so the tap at 320 below would have missed the old right edge at 250.
    EXPECT_EQ(m.one->contentSize(), eng::Size(300, 50));
    EXPECT_EQ(m.one->normalImage(), wide);
    // The normal and the selected picture: the ones replaced are no longer children.
    EXPECT_EQ(m.one->childCount(), 2u);
    m.harness.tap(0, 320, 380);  // on the new, wider picture only
    EXPECT_EQ(m.activated, std::vector<int>{1});
}

TEST(Button, ClicksOnTouchEndAndKeepsChildrenInItsOwnSpace) {
    sktest::Harness harness;
    std::string picture = harness.tempDir().file("btn.png");
    ASSERT_TRUE(writePicture(picture, 146, 108, {{0, 0, 146, 108, {200, 200, 200, 255}}}));
    eng::Scene* scene = eng::Scene::create();
    eng::Node* page = eng::Node::create();
    scene->addChild(page);
    eng::Button* button = eng::Button::create(picture);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->contentSize(), eng::Size(146, 108));
    button->setPosition(173, 109);  // covers 100..246 x 55..163
    button->setTag(7);
    eng::Sprite* star = block(10, 10);
    star->setPosition(73, 29);
    button->addChild(star);
    std::vector<int> clicks;
    button->setClickListener([&](eng::Button* sender) { clicks.push_back(sender->tag()); });
    page->addChild(button);
    harness.runScene(scene);
    harness.step();

    // (5, 5) is the star's centre. It lands 73 and 29 from the button's bottom left corner at
    // (100, 55), so children are placed from that corner and not from the button's own centred
    // position.
    eng::Vec2 starAt = star->convertToWorldSpace({5, 5});
    EXPECT_FLOAT_EQ(starAt.x, 100 + 73);
    EXPECT_FLOAT_EQ(starAt.y, 55 + 29);

    harness.touchDown(0, 110, 480 - 60);
    harness.step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(clicks.empty());
    harness.touchUp(0, 110, 480 - 60);
    harness.step();
    EXPECT_EQ(clicks, std::vector<int>{7});

    harness.touchDown(0, 110, 480 - 60);
    harness.touchUp(0, 300, 480 - 60);  // lifted beside it
    harness.step();
    button->setEnabled(false);
    harness.tap(0, 110, 480 - 60);
    button->setEnabled(true);
    page->setVisible(false);
    harness.tap(0, 110, 480 - 60);
    // Still the single click from before: lifting outside, a disabled button and a hidden parent
    // each added nothing.
    EXPECT_EQ(clicks, std::vector<int>{7});

    EXPECT_EQ(eng::Button::create(harness.tempDir().file("none.png")), nullptr);

    // With a hit area only its part of the rectangle takes touches; it is asked in the button's own
    // space.
    page->setVisible(true);
    std::vector<eng::Vec2> asked;
    button->setHitArea([&](eng::Vec2 local) {
        asked.push_back(local);
        return local.x >= 73;
    });
    // Scene (110, 60) less the corner (100, 55) is (10, 5) in the button's space. 10 is below 73,
    // so the hit area turns the touch down although it is inside the rectangle.
    harness.tap(0, 110, 480 - 60);
    EXPECT_EQ(clicks, std::vector<int>{7});
    ASSERT_FALSE(asked.empty());
    EXPECT_FLOAT_EQ(asked.front().x, 10);
    EXPECT_FLOAT_EQ(asked.front().y, 5);
    // x 200 is 100 in the button's space, in the half that the hit area accepts.
    harness.tap(0, 200, 480 - 60);
    EXPECT_EQ(clicks, (std::vector<int>{7, 7}));
}
