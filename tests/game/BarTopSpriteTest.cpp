/*
 * Checks the bar at the top of a level: health and its fill, gold, the clock, the gun and
 * ammunition display, and the pause button. BarTest drives a bar on its own in the fixture's
 * scene, with a maximum health of 250, and steps the harness to let heals and the clock run.
 * BarLayout builds one on a wider screen to pin down positions and scaling. BarInPlayTest runs a
 * real level, to see that the pause button and running out of health reach the play layer.
 */
#include <gtest/gtest.h>

#include <string>

#include "ActorFixture.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "game/actors/MarineSprite.h"
#include "game/hud/BarTopSprite.h"
#include "game/play/PlayScene.h"

namespace {

// The bar is built with a null argument here, so what these tests see is the bar's own state, its
// log lines and its child nodes.
class BarTest : public ActorFixture {
protected:
    BarTopSprite* bar = nullptr;

    void SetUp() override {
        ActorFixture::SetUp();
        // Set before init, which places and stretches the parts by it. It is shared by all tests,
        // and BarLayout leaves it at 1.25, so each set-up has to write it again.
        Definition::scaleX = eng::Director::instance().visibleSize().width / 800;
        bar = new BarTopSprite(nullptr);
        ASSERT_TRUE(bar->init());
        bar->setPosition(400, 463);
        scene->addChild(bar, 100);
        // Gives back the reference from new; the scene's own keeps the bar alive, so this may not
        // come before addChild.
        bar->release();
        bar->reload(1, 250);
        h.step();
        log.clear();
    }
    // Health is shown by cropping the fill's texture rectangle, not by scaling the sprite, so the
    // rectangle's width is what to measure.
    float fillWidth() const { return bar->_fillHeath->textureRect().size.width; }
    eng::MenuItem* pauseButton() const {
        return static_cast<eng::MenuItem*>(bar->getChildByName("MENU")->getChildByName("BTN_PAUSE"));
    }
};

TEST_F(BarTest, ReloadShowsTheLevelAndStartsFromFullHealthAndNoGold) {
    struct Row {
        int level;
        const char* text;
    };
    // The levels lie on both sides of 10 to check the padding to two digits: 3 gives LV.03, 12
    // gives LV.12.
    for (Row row :
         {Row{3, "LV.03"}, Row{5, "LV.05"}, Row{9, "LV.09"}, Row{10, "LV.10"}, Row{12, "LV.12"}, Row{26, "LV.26"}}) {
        // Each round first spoils gold, health and the clock, so that the values expected below
        // can only come from reload.
        bar->addGold(70);
        bar->addHeath(-40);
        h.stepSeconds(1);
        bar->reload(row.level, 250);
        EXPECT_EQ(bar->_lblLevel->string(), row.text);
        EXPECT_EQ(bar->_lblGold->string(), "0$");
        EXPECT_EQ(bar->getGold(), 0);
        EXPECT_EQ(bar->getTimer(), 0);
        EXPECT_FLOAT_EQ(bar->getHeath(), 250);
        EXPECT_EQ(bar->getMaxHeath(), 250);
        EXPECT_FALSE(bar->isDeath());
        EXPECT_FLOAT_EQ(fillWidth(), bar->_widthMax);
        EXPECT_FLOAT_EQ(bar->_widthPerHeath, bar->_widthMax / 250);
        EXPECT_TRUE(pauseButton()->isEnabled());
    }
}

TEST_F(BarTest, DamageShrinksTheFillInProportionAndZeroEndsTheLevel) {
    const float full = bar->_widthMax;
    ASSERT_GT(full, 0);
    bar->addHeath(-25);
    EXPECT_FLOAT_EQ(bar->getHeath(), 225);
    // 225 of 250 is nine tenths of the full width.
    EXPECT_NEAR(fillWidth(), full * 225 / 250, 1e-3);
    EXPECT_EQ(logCount("YOU HAVE DEATH"), 0u);

    // 225 - 300 would be -75: health stops at 0, and the fill never gets a negative width.
    bar->addHeath(-300);
    EXPECT_FLOAT_EQ(bar->getHeath(), 0);
    EXPECT_TRUE(bar->isDeath());
    EXPECT_FLOAT_EQ(fillWidth(), 0);
    EXPECT_EQ(logCount("YOU HAVE DEATH"), 1u);

    // Lost already: late damage and healing change nothing.
    bar->addHeath(-5);
    // Healing may not revive a lost level, even given a second in which 50 points could have been
    // added.
    bar->autoAddHeath(100);
    h.stepSeconds(1);
    EXPECT_FLOAT_EQ(bar->getHeath(), 0);
    EXPECT_FLOAT_EQ(fillWidth(), 0);
    EXPECT_EQ(logCount("YOU HAVE DEATH"), 1u);
}

TEST_F(BarTest, GradualHealAddsFiftyPointsASecondUpToTheMaximum) {
    bar->addHeath(-50);
    // Health is 200 here, so of the 100 asked for only the 50 missing are added: 225 after half a
    // second, 250 after one, and no more in the second after that.
    bar->autoAddHeath(100);
    EXPECT_EQ(logCount("VALUE: 100, MAX: 250, MAX ADD: 50"), 1u);
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(bar->getHeath(), 225);
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(bar->getHeath(), 250);
    h.stepSeconds(1);
    EXPECT_FLOAT_EQ(bar->getHeath(), 250);
    EXPECT_NEAR(fillWidth(), bar->_widthMax, 1e-3);
}

TEST_F(BarTest, HealAtFullHealthAddsNothingAndStops) {
    bar->autoAddHeath(100);
    EXPECT_EQ(logCount("VALUE: 100, MAX: 250, MAX ADD: 0"), 1u);
    h.step(2);
    EXPECT_FLOAT_EQ(bar->getHeath(), 250);
    // With nothing to add the heal must also take itself off the scheduler, not run on idly each
    // frame.
    EXPECT_FALSE(bar->isScheduled("autoAddHeath"));
}

TEST_F(BarTest, ANewHealReplacesTheRunningOne) {
    bar->addHeath(-100);
    bar->autoAddHeath(80);
    h.stepSeconds(0.2);  // 10 points in
    EXPECT_FLOAT_EQ(bar->getHeath(), 160);
    // From 150 the first heal has reached 160 with 70 points still to come. They are dropped, so
    // the end is 160 + 20 = 180; had both heals run on, it would be 250.
    bar->autoAddHeath(20);
    h.stepSeconds(2);
    EXPECT_FLOAT_EQ(bar->getHeath(), 180);
}

TEST_F(BarTest, ALevelStartStopsAHealOfTheLevelBefore) {
    bar->addHeath(-100);
    bar->autoAddHeath(100);
    h.stepSeconds(0.2);
    bar->reload(2, 250);
    // The old heal had 90 points left, 1.8 s at 50 a second. Two seconds is long enough for a
    // survivor to show in the health or in the fill.
    h.stepSeconds(2);
    EXPECT_FLOAT_EQ(bar->getHeath(), 250);
    EXPECT_NEAR(fillWidth(), bar->_widthMax, 1e-3);
}

TEST_F(BarTest, GoldAddsUpOnItsLabel) {
    bar->addGold(50);
    bar->addGold(10);
    EXPECT_EQ(bar->getGold(), 60);
    EXPECT_EQ(bar->_lblGold->string(), "60$");
}

TEST_F(BarTest, SecondsCountOnlyWhileEnabled) {
    h.stepSeconds(3);
    EXPECT_EQ(bar->getTimer(), 3);
    // One switch governs both the pause button and the clock. The 5 s spent disabled are not made
    // up later: 3 s before and 2 s after give 5.
    bar->enableTouched(false);
    EXPECT_FALSE(pauseButton()->isEnabled());
    h.stepSeconds(5);
    EXPECT_EQ(bar->getTimer(), 3);
    bar->enableTouched(true);
    EXPECT_TRUE(pauseButton()->isEnabled());
    h.stepSeconds(2);
    EXPECT_EQ(bar->getTimer(), 5);
}

TEST_F(BarTest, GunIconAndAmmunitionText) {
    auto* icon = static_cast<eng::Sprite*>(bar->getChildByName("IC_AMMO"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->frame(), frame("ammo1.png"));
    for (int gun = 0; gun < 5; ++gun) {
        bar->changeGun(gun);
        // Guns count from 0, the pictures from 1: gun 0 shows ammo1.png, gun 4 shows ammo5.png.
        EXPECT_EQ(icon->frame(), frame(format("ammo%d.png", gun + 1)));
    }
    bar->changeNumAmmo(PlayScene::kUnlimitedAmmo);
    EXPECT_EQ(bar->_lblAmmo->string(), PlayScene::kUnlimitedAmmo);
    // The sign is in the font, drawn about as wide as two figures.
    EXPECT_GT(bar->_lblAmmo->inkBox().size.width, 12);
    bar->changeNumAmmo("137");
    EXPECT_EQ(bar->_lblAmmo->string(), "137");
    // The icon is drawn above the count: it may not hide a digit of it, whatever the gun.
    bar->changeNumAmmo("10000");
    for (int gun = 0; gun < 5; ++gun) {
        bar->changeGun(gun);
        // The count's left edge is taken where its ink begins, as the label's box may start before
        // the first digit.
        EXPECT_LE(icon->boundingBox().maxX(), bar->_lblAmmo->boundingBox().minX() + bar->_lblAmmo->inkBox().minX())
            << gun;
    }
}

// The layout is drawn for an 800-wide screen; the bars and icons stretch with the visible width.
TEST(BarLayout, PartsStandWhereTheWidthPutsThem) {
    // A plain test with its own harness, as the fixture's screen gives a scale of 1 and would hide
    // a forgotten factor. Here it is 1.25, so the level label's -70 becomes -87.5.
    sktest::Harness wide(1000, 480);
    for (const char* atlas : {"resources/texture/effects.plist", "resources/texture/texture.plist"}) {
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addAtlas(atlas));
    }
    const float sx = 1000.0f / 800;
    Definition::scaleX = sx;
    auto* bar = new BarTopSprite(nullptr);
    ASSERT_TRUE(bar->init());
    eng::SpriteFrame* barFrame = eng::SpriteFrameCache::instance().frame("barTop.png");
    eng::SpriteFrame* heathFrame = eng::SpriteFrameCache::instance().frame("barHeath.png");
    ASSERT_NE(barFrame, nullptr);
    ASSERT_NE(heathFrame, nullptr);
    const float w = barFrame->originalSize().width;
    const eng::Size hf = heathFrame->originalSize();

    // Finds direct children by the identity of their frame, in child order. The health fill is not
    // among them, being a child of the health bar's sprite.
    auto sprites = [&](eng::SpriteFrame* f) {
        std::vector<eng::Sprite*> found;
        for (eng::Node* child : bar->children()) {
            auto* s = dynamic_cast<eng::Sprite*>(child);
            if (s && s->frame() == f) found.push_back(s);
        }
        return found;
    };
    std::vector<eng::Sprite*> halves = sprites(barFrame);
    ASSERT_EQ(halves.size(), 2u);
    // One picture serves both halves, the right one mirrored. Centres at half a width either side,
    // scaled like the pictures, make them meet at x = 0 without gap or overlap.
    EXPECT_EQ(halves[0]->position(), eng::Vec2(-w / 2 * sx, 0));
    EXPECT_FALSE(halves[0]->isFlippedX());
    EXPECT_EQ(halves[1]->position(), eng::Vec2(w / 2 * sx, 0));
    EXPECT_TRUE(halves[1]->isFlippedX());
    for (eng::Sprite* half : halves) {
        EXPECT_EQ(half->opacity(), 200);
        EXPECT_FLOAT_EQ(half->scaleX(), sx);
    }

    std::vector<eng::Sprite*> heath = sprites(heathFrame);
    ASSERT_EQ(heath.size(), 1u);
    EXPECT_EQ(heath[0]->position(), eng::Vec2((-w / 2 - 20) * sx, 0));
    EXPECT_FLOAT_EQ(heath[0]->scaleX(), sx);
    eng::Sprite* fill = bar->_fillHeath;
    EXPECT_EQ(fill->parent(), heath[0]);
    // No sx here: the fill lies inside the health bar and inherits its stretch. Starting at 4 and
    // 9 narrower than the frame, it leaves 5 free on the right; the left anchor keeps that start
    // fixed while damage crops the right end.
    EXPECT_EQ(fill->position(), eng::Vec2(4, hf.height / 2));
    EXPECT_EQ(fill->anchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(fill->textureRect(), eng::Rect(0, 0, hf.width - 9, hf.height - 8));
    EXPECT_EQ(fill->color(), (eng::Color3{255, 0, 0}));
    EXPECT_EQ(fill->opacity(), 255);
    EXPECT_EQ(fill->localZOrder(), 2);
    EXPECT_EQ(fill->tag(), 0);
    EXPECT_FLOAT_EQ(bar->_widthMax, hf.width - 9);

    ASSERT_EQ(sprites(eng::SpriteFrameCache::instance().frame("icHeart.png")).size(), 1u);
    EXPECT_EQ(sprites(eng::SpriteFrameCache::instance().frame("icHeart.png"))[0]->position(),
              eng::Vec2((40 - w) * sx, 0));
    ASSERT_EQ(sprites(eng::SpriteFrameCache::instance().frame("dollar.png")).size(), 1u);
    EXPECT_EQ(sprites(eng::SpriteFrameCache::instance().frame("dollar.png"))[0]->position(),
              eng::Vec2((w - 40) * sx, 0));

    ASSERT_NE(bar->_lblLevel, nullptr);
    EXPECT_EQ(bar->_lblLevel->position(), eng::Vec2(-70 * sx, 5));
    EXPECT_FLOAT_EQ(bar->_lblLevel->scale(), 0.4f);
    EXPECT_EQ(bar->_lblLevel->localZOrder(), 5);
    EXPECT_EQ(bar->_lblLevel->tag(), 1);
    ASSERT_NE(bar->_lblGold, nullptr);
    EXPECT_EQ(bar->_lblGold->position(), eng::Vec2((w - 60) * sx, 5));
    // Anchored on its right, the gold grows leftwards, away from the dollar sign at w - 40. The
    // ammunition count is anchored on its left and grows away from its icon.
    EXPECT_EQ(bar->_lblGold->anchorPoint(), eng::Vec2(1, 0.5f));
    EXPECT_EQ(bar->_lblGold->tag(), 2);
    ASSERT_NE(bar->_lblAmmo, nullptr);
    // The ammunition count, its icon and the pause button keep fixed offsets from the centre,
    // whatever the width.
    EXPECT_EQ(bar->_lblAmmo->position(), eng::Vec2(60, 19));
    EXPECT_EQ(bar->_lblAmmo->anchorPoint(), eng::Vec2(0, 0.5f));

    eng::Node* menu = bar->getChildByName("MENU");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->localZOrder(), 50);
    EXPECT_EQ(menu->position(), eng::Vec2(0, 0));
    eng::Node* pause = menu->getChildByName("BTN_PAUSE");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->position(), eng::Vec2(0, -12));
    eng::Node* ammo = bar->getChildByName("IC_AMMO");
    ASSERT_NE(ammo, nullptr);
    EXPECT_EQ(ammo->position(), eng::Vec2(50, 0));
    EXPECT_EQ(ammo->localZOrder(), 10);
    // The bar never got a parent, so the reference from new is the test's own to give back.
    bar->release();
}

// Through a real play layer: the bar's two calls out.
class BarInPlayTest : public ActorFixture {
protected:
    PlayScene* play = nullptr;

    void SetUp() override {
        ActorFixture::SetUp();
        Definition::scaleX = eng::Director::instance().visibleSize().width / 800;
        eng::Scene* level = PlayScene::createScene(1);
        // The play layer is taken as the scene's last child; the cast yields null, and the set-up
        // stops, if another node is added after it.
        play = dynamic_cast<PlayScene*>(level->children().back());
        ASSERT_NE(play, nullptr);
        // The level takes over from the fixture's scene as the running one, so nodes put in scene
        // or map would not be seen by these tests.
        h.runScene(level);
        h.stepSeconds(2.5);  // past the intro
        log.clear();
    }
};

TEST_F(BarInPlayTest, PauseButtonPausesTheLevel) {
    ASSERT_NE(_barTop, nullptr);
    const int seconds = _barTop->getTimer();
    // The bar stands at the top centre; its button 12 below the bar's middle.
    const eng::Vec2 button = _barTop->convertToWorldSpace({0, -12});
    // Taps count y from the top, the scene from the bottom: a point 450 up is tapped at 30.
    h.tap(1, button.x, 480 - button.y);
    EXPECT_FALSE(
        static_cast<eng::MenuItem*>(_barTop->getChildByName("MENU")->getChildByName("BTN_PAUSE"))->isEnabled());
    h.stepSeconds(3);
    EXPECT_EQ(_barTop->getTimer(), seconds);
}

TEST_F(BarInPlayTest, HealthRunningOutLosesTheLevelOnce) {
    ASSERT_NE(_barTop, nullptr);
    _barTop->addHeath(-1000);
    EXPECT_EQ(logCount("YOU HAVE DEATH"), 1u);
    // No frame is stepped in between: the marine's death picture and the level's end must follow
    // within the addHeath call itself.
    EXPECT_EQ(play->_marine->frame(), frame("marinedeath.png"));
    EXPECT_TRUE(play->isLevelEnded());
    _barTop->addHeath(-10);
    EXPECT_EQ(logCount("YOU HAVE DEATH"), 1u);
}

}  // namespace
