// The level selection: pages that wrap, locks and stars from the profile, starting a level and the
// rebuild when the level is popped, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "FrontEndFixture.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "game/data/Definition.h"
#include "game/hud/BarTopSprite.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/play/PlayScene.h"

namespace {

// Every test reads the screen through levels, which must point at the running LevelScene. open()
// sets it. Tests that write a profile first set it themselves after launch(), and a test that
// boots again must fetch it and all its buttons again.
class LevelSelection : public FrontEndFixture {
protected:
    LevelScene* levels = nullptr;

    // Through the main menu's play button, as a player gets there.
    void open(int width = 800, int height = 480) {
        // A failed ASSERT in here leaves open() alone and not the calling test, which then goes on
        // with levels as it was.
        bootToMainMenu(width, height);
        MainScene* menu = runningLayer<MainScene>();
        ASSERT_NE(menu, nullptr);
        tap(menu->getChildByName("MENU_MAIN")->getChildByTag(0));
        // 0.6 s outlasts the fade, so the layer found next is the level selection and no longer
        // the menu.
        harness->stepSeconds(0.6);
        levels = runningLayer<LevelScene>();
        ASSERT_NE(levels, nullptr);
    }
    // k counts from 0 within the page shown, and the names are the same on both pages. Slot k on
    // page p stands for level 13 * p + k + 1, so slot(0) is level 1 on page 0 and level 14 on page
    // 1. A missing button gives null.
    eng::Button* slot(int k) { return dynamic_cast<eng::Button*>(levels->getChildByName("level" + std::to_string(k))); }
    int slotCount() {
        int n = 0;
        for (int k = 0; k < 13; ++k) n += slot(k) != nullptr;
        return n;
    }
    // The arrows' menu is found by its shape: the first child at z-order 1 that has exactly two
    // children. Another child like that, placed earlier in the scene, would be taken for it. Index
    // 0 is the next arrow, 1 the previous one.
    eng::MenuItem* arrow(size_t index) {
        for (eng::Node* child : levels->children()) {
            if (child->localZOrder() == 1 && child->childCount() == 2)
                return dynamic_cast<eng::MenuItem*>(child->children()[index]);
        }
        return nullptr;
    }
    eng::MenuItem* nextArrow() { return arrow(0); }
    eng::MenuItem* prevArrow() { return arrow(1); }
    // boundingBox() is in the parent's space, so the centre goes through the parent to world space
    // and from there to view coordinates, which touchDown and touchUp take. It serves the test
    // that needs press and release apart, which tap() does not give.
    eng::Vec2 viewPoint(eng::Node* node) {
        eng::Rect box = node->boundingBox();
        return director().view()->sceneToView(node->parent()->convertToWorldSpace({box.midX(), box.midY()}));
    }
    eng::SpriteFrame* frame(const char* name) { return eng::SpriteFrameCache::instance().frame(name); }

    // The number shown and the stars from top to bottom, or "locked".
    std::string looks(eng::Button* button) {
        // The label's text is put in front of what is gathered so far, so its place among the
        // children does not matter, while the stars follow in child order. Two lit stars and a
        // dark one on level 2 give "02**.". A lock ends the search at once, and a picture that is
        // none of the three shows up as "?".
        std::string text;
        for (eng::Node* child : button->children()) {
            if (auto* label = dynamic_cast<eng::Label*>(child)) text = label->string() + text;
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
                if (sprite->frame() == frame("block.png")) return "locked";
                text += sprite->frame() == frame("acon.png") ? "*" : sprite->frame() == frame("acoff.png") ? "." : "?";
            }
        }
        return text;
    }
};

TEST_F(LevelSelection, FreshInstallOpensLevelOneOnlyAndThePagesWrap) {
    open();
    EXPECT_TRUE(harness->logContains("MAX PAGE 2"));
    EXPECT_TRUE(harness->logContains("LEVEL DONE INIT"));
    // Thirteen levels to a page: page 0 runs from 1 to 13, page 1 from 14 to 26.
    EXPECT_TRUE(harness->logContains("Num level: 1 Max: 13"));
    EXPECT_EQ(levels->getMaxPage(), 2);
    EXPECT_EQ(levels->getCurrPage(), 0);
    ASSERT_EQ(slotCount(), 13);
    EXPECT_EQ(looks(slot(0)), "01...");
    // An open button carries its level number as its tag, a locked one carries 0.
    EXPECT_EQ(slot(0)->tag(), 1);
    for (int k = 1; k < 13; ++k) {
        EXPECT_EQ(looks(slot(k)), "locked") << k;
        EXPECT_EQ(slot(k)->tag(), 0);
    }
    // The lock and the texts stand in the button's own space.
    EXPECT_EQ(slot(1)->children()[0]->position(), eng::Vec2(74, 64));

    // Emptied so that the lines checked below can come from the page change alone.
    harness->clearLog();
    tap(nextArrow());
    EXPECT_EQ(levels->getCurrPage(), 1);
    EXPECT_TRUE(harness->logContains("Num level: 14 Max: 26"));
    EXPECT_TRUE(harness->logContains("level: 26"));
    ASSERT_EQ(slotCount(), 13);
    for (int k = 0; k < 13; ++k) EXPECT_EQ(looks(slot(k)), "locked") << k;
    // Next on the last page leads to page 0, and previous on page 0 leads to the last page.
    tap(nextArrow());
    EXPECT_EQ(levels->getCurrPage(), 0);
    tap(prevArrow());
    EXPECT_EQ(levels->getCurrPage(), 1);
    tap(prevArrow());
    EXPECT_EQ(levels->getCurrPage(), 0);
    EXPECT_EQ(looks(slot(0)), "01...");
}

TEST_F(LevelSelection, LocksNumbersAndStarsFollowTheProfile) {
    // The profile has to be written between prepare() and launch(), before any scene reads it, so
    // open() with its boot in one go does not serve here.
    prepare();
    Definition::setCurrLevel(14);
    Definition::setStarForLevel(1, 3);
    Definition::setStarForLevel(2, 2);
    Definition::setStarForLevel(3, 1);
    Definition::setStarForLevel(14, 0);
    launch();
    // 2.6 s takes the game from its start to the main menu.
    harness->stepSeconds(2.6);
    tap(runningLayer<MainScene>()->getChildByName("MENU_MAIN")->getChildByTag(0));
    harness->stepSeconds(0.6);
    levels = runningLayer<LevelScene>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(looks(slot(0)), "01***");
    EXPECT_EQ(looks(slot(1)), "02**.");
    EXPECT_EQ(looks(slot(2)), "03*..");
    // Level 13 is open because it lies below the current level 14. No stars were stored for it,
    // and it shows three dark ones just like level 14 with its stored 0.
    EXPECT_EQ(looks(slot(12)), "13...");
    EXPECT_EQ(slot(12)->tag(), 13);
    tap(nextArrow());
    EXPECT_EQ(looks(slot(0)), "14...");
    // Level 15, the first one above the current level.
    EXPECT_EQ(looks(slot(1)), "locked");

    // Stars from top to bottom at 63, 46, 29; the number above them.
    tap(prevArrow());
    eng::Button* two = slot(1);
    // Child 0 is the number, children 1 to 3 are the stars. looks() depends on this order to read
    // the stars from the top.
    ASSERT_EQ(two->childCount(), 4u);
    EXPECT_EQ(two->children()[0]->position(), eng::Vec2(73, 100));
    EXPECT_EQ(two->children()[1]->position(), eng::Vec2(73, 63));
    EXPECT_EQ(two->children()[3]->position(), eng::Vec2(73, 29));
}

TEST_F(LevelSelection, SlotsScaleAcrossTheScreenButNotUpIt) {
    open(1920, 1080);
    // The scene stays 480 high and its width follows the screen: 480 * 1920 / 1080 = 853.3, taken
    // up to 854. Against the design width of 800 that is a factor of 1.0675.
    const float scaleX = 854.0f / 800;
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(slot(k), nullptr);
        // The offset 73 is scaled together with the table's x, while y takes its 54 unscaled. For
        // slot 12 this gives 1.0675 * 625 = 667.19 across and 317 + 54 = 371 up.
        EXPECT_FLOAT_EQ(slot(k)->position().x, scaleX * static_cast<float>(Definition::POS_BUTTON_LEVEL[k][0] + 73));
        EXPECT_FLOAT_EQ(slot(k)->position().y, static_cast<float>(Definition::POS_BUTTON_LEVEL[k][1] + 54));
        EXPECT_EQ(slot(k)->localZOrder(), 5);
    }
    EXPECT_NEAR(slot(12)->position().x, 667.2, 0.05);
    EXPECT_FLOAT_EQ(slot(12)->position().y, 371);
    EXPECT_EQ(nextArrow()->position(), eng::Vec2(854 - 30, 240));
    EXPECT_EQ(prevArrow()->position(), eng::Vec2(30, 240));
    EXPECT_FLOAT_EQ(prevArrow()->rotation(), 180);
    EXPECT_FLOAT_EQ(nextArrow()->scale(), 0.4f);
}

TEST_F(LevelSelection, OnANarrowScreenTheButtonsShrinkWithTheirPlacesAndStillDoNotOverlap) {
    // Flat-topped hexagons in a honeycomb touch at three quarters of their width apart.
    struct Row {
        int width, height;
        float scale;
    };
    // At a height of 480 the three screens are 800, 640 and about 1067 wide. 640 / 800 gives the
    // scale 0.8; the wide screen would give more than 1, but the buttons do not grow beyond their
    // own size.
    for (Row row : {Row{800, 480, 1}, Row{1024, 768, 0.8f}, Row{2400, 1080, 1}}) {
        SCOPED_TRACE(row.width);
        open(row.width, row.height);
        for (int a = 0; a < 13; ++a) {
            ASSERT_NE(slot(a), nullptr);
            EXPECT_FLOAT_EQ(slot(a)->scale(), row.scale);
            // Starting at a + 1 takes each pair once and never a button with itself. contentSize()
            // is unscaled, so the limit is multiplied by the scale.
            for (int b = a + 1; b < 13; ++b)
                EXPECT_GE(slot(a)->position().distance(slot(b)->position()),
                          0.75f * slot(a)->contentSize().width * slot(a)->scale())
                    << a << " and " << b;
        }
    }
}

// Where neighbouring pictures overlap, a tap opens the button whose hexagon is under the finger,
// the nearest centre where two hexagons overlap; a tap beside every hexagon opens none. Tapped
// over every overlap of two buttons' rectangles, on the screens where the buttons overlap most.
TEST_F(LevelSelection, ATapOpensTheHexagonUnderTheFingerNeverANeighbour) {
    for (auto [width, height] : {std::pair{800, 480}, std::pair{1024, 768}}) {
        SCOPED_TRACE(width);
        open(width, height);
        int clicked = -1;
        // The recording listener stands in for the one that starts a level. Without it the first
        // tap on level 1 would push a play scene and the remaining taps would miss the buttons.
        for (int k = 0; k < 13; ++k) slot(k)->setClickListener([&clicked, k](eng::Button*) { clicked = k; });
        // Works out the answer without the touch code: the point is taken into each button's own
        // space, which undoes its scale, and tested against the hexagon. Of the hexagons that hold
        // it the nearest centre wins, and -1 means that none does.
        auto expected = [&](eng::Vec2 world) {
            int best = -1;
            float nearest = 1e9f;
            for (int k = 0; k < 13; ++k) {
                if (!LevelScene::onHexagon(slot(k)->convertToNodeSpace(world))) continue;
                const float d =
                    world.distance(slot(k)->convertToWorldSpace({LevelScene::kHexCentreX, LevelScene::kHexCentreY}));
                // The comma keeps both assignments under the if; the distance and its slot must
                // change together.
                if (d < nearest) nearest = d, best = k;
            }
            return best;
        };
        int taps = 0, onTheLowerPicture = 0;
        for (int a = 0; a < 13; ++a)
            for (int b = a + 1; b < 13; ++b) {
                // The boxes are in the layer's space but are used as world points below, which
                // holds as long as the layer stands unscaled at the origin.
                const eng::Rect ra = slot(a)->boundingBox(), rb = slot(b)->boundingBox();
                const float x0 = std::max(ra.minX(), rb.minX()), x1 = std::min(ra.maxX(), rb.maxX());
                const float y0 = std::max(ra.minY(), rb.minY()), y1 = std::min(ra.maxY(), rb.maxY());
                // A grid of points 5 apart, starting 1 inside the overlap: from 100 to 112 it
                // takes 101, 106 and 111. If the rectangles do not meet, x1 or y1 is not above its
                // start and no tap is made.
                for (float x = x0 + 1; x < x1; x += 5)
                    for (float y = y0 + 1; y < y1; y += 5) {
                        const eng::Vec2 world(x, y);
                        const int want = expected(world);
                        // Reset before each tap, so that a tap which opens nothing leaves -1 and
                        // matches an expected -1.
                        clicked = -1;
                        tapScene(world);
                        ++taps;
                        // The button added first lies under its neighbour: its picture there is
                        // where a tap used to open the neighbour.
                        onTheLowerPicture += want == a;
                        ASSERT_EQ(clicked, want) << "at " << x << ", " << y << " between slots " << a << " and " << b;
                    }
            }
        // Without these two counts a layout with no overlaps would pass without having tested
        // anything.
        EXPECT_GT(taps, 100);
        EXPECT_GT(onTheLowerPicture, 10);
    }
}

TEST_F(LevelSelection, ALockedLevelIsRefusedAndAnOpenOnePushesItsPlayScene) {
    open();
    harness->clearLog();
    // Slot 5 is level 6, locked in a fresh profile.
    tap(slot(5));
    EXPECT_TRUE(harness->logContains("LEVEL HAS BEEN BLOCK"));
    // A scene change waits for the next frame, so a push made by mistake would show in the count
    // only after stepping.
    harness->step(2);
    EXPECT_EQ(director().sceneCount(), 1u);

    tap(slot(0));
    EXPECT_TRUE(harness->logContains("CHANGE TO LEVEL: 1"));
    EXPECT_EQ(PlayScene::_currLevel, 1);
    harness->step(2);
    // The level selection stays on the stack under the play scene.
    EXPECT_EQ(director().sceneCount(), 2u);
    EXPECT_NE(runningLayer<PlayScene>(), nullptr);
}

TEST_F(LevelSelection, PoppingTheLevelRebuildsTheButtonsFromTheProfileOnTheSamePage) {
    prepare();
    // Level 13 is the newest open level and the last slot of page 0, so winning it opens a level
    // on the other page.
    Definition::setCurrLevel(13);
    launch();
    harness->stepSeconds(2.6);
    tap(runningLayer<MainScene>()->getChildByName("MENU_MAIN")->getChildByTag(0));
    harness->stepSeconds(0.6);
    levels = runningLayer<LevelScene>();
    ASSERT_NE(levels, nullptr);
    tap(slot(12));
    harness->step(2);
    ASSERT_NE(runningLayer<PlayScene>(), nullptr);

    // Level 13 won while it was played.
    Definition::setCurrLevel(14);
    Definition::setStarForLevel(13, 2);
    Definition::setStarForLevel(14, 0);
    director().popScene();
    harness->step(2);
    // The same object as before: the scene was kept under the level and only its contents are new.
    // If it were another one, the reads through levels below would go to the wrong scene.
    ASSERT_EQ(runningLayer<LevelScene>(), levels);
    EXPECT_EQ(levels->getCurrLevel(), 14);
    // Level 14 belongs to page 1, yet the page shown before the level was started is kept.
    EXPECT_EQ(levels->getCurrPage(), 0);
    EXPECT_EQ(looks(slot(12)), "13**.");
    tap(nextArrow());
    EXPECT_EQ(looks(slot(0)), "14...");
}

TEST_F(LevelSelection, TheBackKeyFadesToTheMainMenu) {
    open();
    harness->clearLog();
    harness->backKey();
    // The key is dealt with in the next frame, which also starts the fade.
    harness->step();
    EXPECT_TRUE(harness->logContains("LEVELSCENE BACK TO MAIN MENU"));
    EXPECT_TRUE(director().isInTransition());
    harness->stepSeconds(0.6);
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
}

TEST_F(LevelSelection, OfSeveralSceneChangesInOneFrameOnlyTheFirstCounts) {
    // Kept in named strings because the cases below store bare pointers into them.
    const std::string refusedPush = "scene change refused: push, one is already waiting for the next frame";
    const std::string refusedFade =
        "scene change refused: replace with a fade, one is already waiting for the next frame";
    enum Press { Level1, Level2, Back };
    // refusal is the log line expected for the second press; playsLevel1 tells which scene the
    // first press leads to.
    struct Case {
        const char* name;
        std::vector<Press> presses;
        bool playsLevel1;
        const char* refusal;
    };
    const Case cases[] = {
        {"two level buttons", {Level1, Level2}, true, refusedPush.c_str()},
        {"a level button, then the back key", {Level1, Back}, true, refusedFade.c_str()},
        {"the back key, then a level button", {Back, Level1}, false, refusedPush.c_str()},
        {"two back keys", {Back, Back}, false, refusedFade.c_str()},
    };
    for (const Case& c : cases) {
        prepare();
        // Opens level 2 as well. Otherwise its button would be refused for its lock and not for
        // the change already waiting.
        Definition::setCurrLevel(2);
        launch();
        harness->stepSeconds(2.6);
        tap(runningLayer<MainScene>()->getChildByName("MENU_MAIN")->getChildByTag(0));
        harness->stepSeconds(0.6);
        levels = runningLayer<LevelScene>();
        ASSERT_NE(levels, nullptr);
        // Fingers go down on the buttons first; everything is let go in one frame.
        int id = 1;
        for (Press p : c.presses) {
            // The back key has no press to hold, so it takes no touch id.
            if (p == Back) continue;
            const eng::Vec2 at = viewPoint(slot(p == Level1 ? 0 : 1));
            harness->touchDown(id++, at.x, at.y);
        }
        harness->step();
        harness->clearLog();
        // Counting again from 1 in the same order gives each release the id of its own press.
        id = 1;
        for (Press p : c.presses) {
            if (p == Back) {
                harness->backKey();
                continue;
            }
            const eng::Vec2 at = viewPoint(slot(p == Level1 ? 0 : 1));
            harness->touchUp(id++, at.x, at.y);
        }
        harness->step();
        // Exactly one refusal: the first request goes through, the second is turned down.
        EXPECT_EQ(harness->logCount(c.refusal), 1u) << c.name;
        EXPECT_FALSE(harness->logContains("CHANGE TO LEVEL: 2")) << c.name;
        // A refused back key does not log its line either, so two back keys leave it once.
        EXPECT_EQ(harness->logCount("LEVELSCENE BACK TO MAIN MENU"), c.playsLevel1 ? 0u : 1u) << c.name;
        harness->stepSeconds(0.6);
        if (c.playsLevel1) {
            // The level runs over the level selection, and its own parts are the ones in play.
            auto* play = runningLayer<PlayScene>();
            ASSERT_NE(play, nullptr) << c.name;
            EXPECT_EQ(director().sceneCount(), 2u) << c.name;
            EXPECT_EQ(PlayScene::_currLevel, 1) << c.name;
            // Reading _barTop through the condition turns a missing bar into a failed check
            // instead of a crash.
            EXPECT_EQ(_barTop ? _barTop->parent() : nullptr, play) << c.name;
            // Leaving it, as the pause box's menu button does, comes back to the level selection.
            director().popScene();
            harness->step(2);
            EXPECT_EQ(runningLayer<LevelScene>(), levels) << c.name;
        } else {
            EXPECT_NE(runningLayer<MainScene>(), nullptr) << c.name;
        }
        // One scene either way: the play scene has been popped, or the fade has replaced the level
        // selection.
        EXPECT_EQ(director().sceneCount(), 1u) << c.name;
    }
}

}  // namespace
