// The main menu: its layout, the sliding settings menu, the sound switch and the upgrade dialog's
// hold on the menu's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "game/data/Definition.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/menus/UpgradeDialog.h"
#include "game/platform/SoundGame.h"

namespace {

// menu belongs to the latest open(). A test that opens again has a new menu, and items fetched
// from the old one must not be used any more.
class MainMenu : public FrontEndFixture {
protected:
    MainScene* menu = nullptr;

    void open(int width = 800, int height = 480) {
        bootToMainMenu(width, height);
        menu = runningLayer<MainScene>();
        ASSERT_NE(menu, nullptr);
    }
    // The named menu has to exist, as it is used without a check; an item that is not a MenuItem
    // gives null.
    eng::MenuItem* item(const char* menuName, int tag) {
        return dynamic_cast<eng::MenuItem*>(menu->getChildByName(menuName)->getChildByTag(tag));
    }
    // Gives null for a missing image or one that is not a sprite, so a comparison fails and the
    // test does not crash.
    eng::SpriteFrame* shownFrame(eng::Node* image) {
        auto* sprite = dynamic_cast<eng::Sprite*>(image);
        return sprite ? sprite->frame() : nullptr;
    }
    eng::SpriteFrame* frame(const char* name) { return eng::SpriteFrameCache::instance().frame(name); }
    // Sounds asked for from now on.
    void forgetSounds() { eng::AudioPlayer::instance().unloadAllEffects(); }
    // A sound that was asked for stays in the player's effect cache, so being in the cache counts
    // as heard. Call forgetSounds() before the action, or a click from an earlier tap is still
    // found.
    bool heard(const std::string& file) {
        std::vector<std::string> cached = eng::AudioPlayer::instance().cachedEffects();
        return std::find(cached.begin(), cached.end(), file) != cached.end();
    }
};

TEST_F(MainMenu, ChildrenStandWhereTheScreenPutsThem) {
    open(1920, 1080);
    // The same 853.3 taken up to 854 as in the level selection at this screen size.
    const float W = 854, H = 480;
    ASSERT_NE(menu->getChildByName("MENU_MAIN"), nullptr);
    EXPECT_EQ(menu->getChildByName("MENU_MAIN")->localZOrder(), 1);
    EXPECT_EQ(menu->getChildByName("MENU_SETTING")->localZOrder(), 5);
    EXPECT_EQ(menu->getChildByName("UPGRADE_DIALOG")->localZOrder(), 10);
    EXPECT_FALSE(menu->getChildByName("UPGRADE_DIALOG")->isVisible());

    // One button: the menu that holds it, its tag there, its place in that menu and its two
    // pictures. The settings buttons start at W + 80, beyond the right edge, and come into view
    // when their menu slides.
    struct Expected {
        const char* menuName;
        int tag;
        eng::Vec2 position;
        const char* normal;
        const char* selected;
    };
    const Expected table[] = {
        {"MENU_MAIN", 0, {W / 2, 205}, "btnPlay.png", "btnPlay2.png"},
        {"MENU_MAIN", 1, {60, H - 60}, "btnExit.png", "btnExit2.png"},
        {"MENU_MAIN", 2, {W / 2 - 130, 90}, "btnUpgrade.png", "btnUpgrade2.png"},
        {"MENU_MAIN", 3, {W / 2 + 130, 90}, "btnSetting.png", "btnSetting2.png"},
        {"MENU_SETTING", 0, {W + 80, H / 2 + 140}, "btnSoundOn.png", "btnSoundOn2.png"},
        {"MENU_SETTING", 1, {W + 80, H / 2 + 70}, "btnMore.png", "btnMore2.png"},
        {"MENU_SETTING", 2, {W + 80, H / 2}, "btnRate.png", "btnRate2.png"},
        {"MENU_SETTING", 3, {W + 80, H / 2 - 70}, "btnFacebook.png", "btnFacebook2.png"},
        {"MENU_SETTING", 4, {W + 80, H / 2 - 140}, "btnTwiter.png", "btnTwiter2.png"},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.normal);
        eng::MenuItem* button = item(e.menuName, e.tag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->position(), e.position);
        // Checked first, because two lookups that both fail would compare null with null and pass.
        ASSERT_NE(frame(e.normal), nullptr);
        EXPECT_EQ(shownFrame(button->normalImage()), frame(e.normal));
        EXPECT_EQ(shownFrame(button->selectedImage()), frame(e.selected));
    }
    // Background stretched across the wide screen, title above the play button.
    auto* background = dynamic_cast<eng::Sprite*>(menu->children()[0]);
    ASSERT_NE(background, nullptr);
    // Stretched in width only; the height is 480 on every screen.
    EXPECT_FLOAT_EQ(background->scaleX(), 854.0f / 800);
    EXPECT_FLOAT_EQ(background->scaleY(), 1);
    EXPECT_EQ(background->position(), eng::Vec2(W / 2, H / 2));
    auto* title = dynamic_cast<eng::Sprite*>(menu->children()[1]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->frame(), frame("title.png"));
    EXPECT_EQ(title->position(), eng::Vec2(W / 2, 370));
}

TEST_F(MainMenu, OnANarrowScreenNoPictureRunsIntoAnother) {
    for (auto [width, height] : {std::pair{800, 480}, std::pair{1024, 768}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(width);
        open(width, height);
        // The title and the four main buttons, five pictures in ten pairs. The title's box is in
        // the layer's space and the buttons' boxes in their menu's, which agree as long as
        // MENU_MAIN has not been moved.
        std::vector<eng::Node*> shown = {menu->children()[1]};
        for (int tag = 0; tag < 4; ++tag) shown.push_back(item("MENU_MAIN", tag));
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a]->boundingBox().intersects(shown[b]->boundingBox())) << a << " and " << b;
    }
}

TEST_F(MainMenu, SettingsSlideInAndOutAndASecondPressWhileSlidingOnlyClicks) {
    open(1920, 1080);
    eng::Node* settings = menu->getChildByName("MENU_SETTING");
    harness->clearLog();
    tap(item("MENU_MAIN", 3));
    // The log shows where the menu stood before the slide began, here its resting place at 0.
    EXPECT_TRUE(harness->logContains("MENU SETTING NOT NULL X: 0.000000 "));
    EXPECT_TRUE(harness->logContains("RUN INSIDE"));
    // Stops partway through the slide, so that the next press meets a moving menu.
    harness->stepSeconds(0.2);
    harness->clearLog();
    forgetSounds();
    tap(item("MENU_MAIN", 3));
    // Neither direction starts, so the press does not turn the slide round, though its click is
    // still heard.
    EXPECT_FALSE(harness->logContains("RUN INSIDE"));
    EXPECT_FALSE(harness->logContains("RUN OUTSITE"));
    EXPECT_TRUE(heard("resources/sound/click.mp3"));
    // With the 0.2 s before it this is enough for the first slide to reach its end at -120.
    harness->stepSeconds(0.4);
    EXPECT_EQ(settings->position(), eng::Vec2(-120, 0));
    // Shown: 40 units inside the right edge, whatever the width.
    EXPECT_FLOAT_EQ(worldPosition(item("MENU_SETTING", 2)).x, 854 - 40);

    harness->clearLog();
    tap(item("MENU_SETTING", 2));  // rate: reachable now
    tap(item("MENU_MAIN", 3));
    // This time the slide starts from -120, and that is what sends the menu out again.
    EXPECT_TRUE(harness->logContains("MENU SETTING NOT NULL X: -120.000000 "));
    EXPECT_TRUE(harness->logContains("RUN OUTSITE"));
    harness->stepSeconds(0.5);
    EXPECT_EQ(settings->position(), eng::Vec2(0, 0));
}

TEST_F(MainMenu, SoundSwitchShowsItsStateStoresItAndClicksOnlyWhenTurningOff) {
    open();
    eng::Node* settings = menu->getChildByName("MENU_SETTING");
    tap(item("MENU_MAIN", 3));
    harness->stepSeconds(0.6);
    // The sound button can be tapped only once its menu has come in; if it has not, everything
    // below would fail for the wrong reason.
    ASSERT_EQ(settings->position(), eng::Vec2(-120, 0));
    eng::MenuItem* sound = item("MENU_SETTING", 0);

    forgetSounds();
    harness->clearLog();
    tap(sound);
    EXPECT_TRUE(harness->logContains("BUTTON SOUND OFF"));
    EXPECT_TRUE(heard("resources/sound/click.mp3"));
    // Two values have to change together: the stored setting, which the next start reads, and the
    // flag used while the game runs.
    EXPECT_FALSE(Definition::IsSound());
    EXPECT_FALSE(SoundGame::isSound);
    EXPECT_FALSE(eng::AudioPlayer::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(shownFrame(sound->normalImage()), frame("btnSoundOff.png"));
    EXPECT_EQ(shownFrame(sound->selectedImage()), frame("btnSoundOff2.png"));

    forgetSounds();
    harness->clearLog();
    tap(sound);
    EXPECT_TRUE(harness->logContains("BUTTON SOUND ON"));
    // The cache was emptied just before, so a click caused by turning the sound on would be found
    // here.
    EXPECT_FALSE(heard("resources/sound/click.mp3"));
    EXPECT_TRUE(Definition::IsSound());
    EXPECT_TRUE(SoundGame::isSound);
    // Without an audio device no music can play, so this is checked only where there is one.
    if (eng::AudioPlayer::instance().hasDevice()) {
        EXPECT_TRUE(eng::AudioPlayer::instance().isBackgroundMusicPlaying());
    }
    EXPECT_EQ(shownFrame(sound->normalImage()), frame("btnSoundOn.png"));

    // The next start opens with what was stored.
    tap(sound);
    // The third tap left the sound off. After the new start the items are fetched afresh, since
    // sound points into the old menu.
    open();
    EXPECT_EQ(shownFrame(item("MENU_SETTING", 0)->normalImage()), frame("btnSoundOff.png"));
    EXPECT_EQ(shownFrame(item("MENU_SETTING", 0)->selectedImage()), frame("btnSoundOff2.png"));
}

TEST_F(MainMenu, PlayFadesToTheLevelSelection) {
    open();
    tap(item("MENU_MAIN", 0));
    EXPECT_TRUE(director().isInTransition());
    harness->stepSeconds(0.6);
    EXPECT_NE(runningLayer<LevelScene>(), nullptr);
    // The level selection has replaced the menu and was not stacked on top of it.
    EXPECT_EQ(director().sceneCount(), 1u);
}

TEST_F(MainMenu, ExitEndsTheGame) {
    open();
    tap(item("MENU_MAIN", 1));
    // The end of the game shows after a frame has run.
    harness->step();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(MainMenu, TheUpgradeDialogSwitchesTheMenusButtonsOffUntilItHasClosed) {
    open();
    auto* dialog = dynamic_cast<UpgradeDialog*>(menu->getChildByName("UPGRADE_DIALOG"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDelegate(), menu);
    forgetSounds();
    tap(item("MENU_MAIN", 2));
    EXPECT_TRUE(heard("resources/sound/show.mp3"));
    EXPECT_TRUE(dialog->isVisible());
    // All nine buttons of both menus are off as soon as the dialog shows, before its opening has
    // run out.
    for (int tag = 0; tag < 4; ++tag) EXPECT_FALSE(item("MENU_MAIN", tag)->isEnabled());
    for (int tag = 0; tag < 5; ++tag) EXPECT_FALSE(item("MENU_SETTING", tag)->isEnabled());
    harness->stepSeconds(0.5);

    // Where the play button is, nothing answers (the dialog's box is centred above it).
    harness->clearLog();
    tap(item("MENU_MAIN", 0));
    harness->stepSeconds(0.6);
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
    // The level selection logs this line when it is built, so its absence shows that not even a
    // fade to it was begun.
    EXPECT_FALSE(harness->logContains("MAX PAGE 2"));

    dialog->hide();
    // The dialog is still closing after 0.4 s and has closed by 0.6 s. The buttons must stay off
    // until then, or a tap could start a scene change beneath the closing dialog.
    harness->stepSeconds(0.4);
    EXPECT_FALSE(item("MENU_MAIN", 0)->isEnabled());
    harness->stepSeconds(0.2);
    EXPECT_FALSE(dialog->isVisible());
    for (int tag = 0; tag < 4; ++tag) EXPECT_TRUE(item("MENU_MAIN", tag)->isEnabled());
    for (int tag = 0; tag < 5; ++tag) EXPECT_TRUE(item("MENU_SETTING", tag)->isEnabled());
    // A real tap at the end shows that the buttons answer again and are not merely marked as
    // enabled.
    tap(item("MENU_MAIN", 0));
    harness->stepSeconds(0.6);
    EXPECT_NE(runningLayer<LevelScene>(), nullptr);
}

TEST_F(MainMenu, TheBackKeyDoesNothingHere) {
    open();
    harness->backKey();
    // Long enough for a fade of the usual 0.6 s to have finished, had the key started one.
    harness->stepSeconds(1.0);
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
    EXPECT_FALSE(director().hasEnded());
}

}  // namespace
