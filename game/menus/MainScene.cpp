/*
 * Builds the main menu layer and answers its buttons. init() stacks the background, the title, two
 * menus and the upgrade dialog, giving the last three the names by which the handlers find them
 * again. Each button carries a tag that is unique within its menu, and setTouchEnabled() walks
 * those tags to switch the buttons on or off while the dialog is open. The sound handler keeps the
 * stored setting, the flag in SoundGame and the button pictures in step.
 */
#include "game/menus/MainScene.h"
#include "engine/base/Initialised.h"
#include "game/data/AtlasFrames.h"

#include <string>

#include "engine/actions/MoveTo.h"
#include "engine/app/Director.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/data/Definition.h"
#include "game/menus/LevelScene.h"
#include "game/menus/UpgradeDialog.h"
#include "game/platform/AdmobHelper.h"
#include "game/platform/SoundGame.h"

namespace {

// Both counts are the upper limits of the tag loops in setTouchEnabled(). A button added to a menu
// with the next tag needs its count raised too, or it stays live under the open dialog.
constexpr int kMainItems = 4;
constexpr int kSettingItems = 5;

// A button of two atlas frames: "name.png" and "name2.png" while pressed.
eng::MenuItem* makeItem(const std::string& name, int tag, eng::Vec2 position, eng::MenuItem::Callback callback) {
    eng::MenuItem* item = eng::MenuItem::createWithFrames(name + ".png", name + "2.png", "", std::move(callback));
    item->setTag(tag);
    item->setPosition(position);
    return item;
}

}  // namespace

eng::Scene* MainScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    MainScene* layer = MainScene::create();
    // If the layer could not be made, the caller still gets a scene, only an empty one.
    if (scene && layer) scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create() { return eng::initialised(new MainScene()); }

bool MainScene::init() {
    if (!Layer::init()) return false;

    eng::Director& director = eng::Director::instance();
    eng::Size visibleSize = director.visibleSize();
    const float W = visibleSize.width;
    const float H = visibleSize.height;

    eng::Sprite* background = eng::Sprite::create(kBackground);
    if (background) {
        // Only the width is stretched to the screen; the height keeps its own scale. A background
        // that cannot be loaded is left out and the menu is built without it.
        background->setScaleX(Definition::scaleX);
        background->setPosition(W / 2, H / 2);
        addChild(background);
    }

    eng::Sprite* title = atlasSprite("title.png");
    title->setPosition(W / 2, 370);
    title->setScale(Definition::narrowScale());
    addChild(title);

    // Turns a handler that takes a Node into the callback a MenuItem expects. The closure holds a
    // bare this, so the items must not outlive the layer; they hang below it as children.
    auto bind = [this](void (MainScene::*handler)(eng::Node*)) {
        return [this, handler](eng::MenuItem* sender) { (this->*handler)(sender); };
    };

    eng::Menu* mainMenu = eng::Menu::create({
        makeItem("btnPlay", 0, {W / 2, 205}, bind(&MainScene::menuPlayCallback)),
        makeItem("btnExit", 1, {60, H - 60}, bind(&MainScene::menuExitCallback)),
        makeItem("btnUpgrade", 2, {W / 2 - 130, 90}, bind(&MainScene::menuUpgradeCallback)),
        makeItem("btnSetting", 3, {W / 2 + 130, 90}, bind(&MainScene::menuSettingCallback)),
    });
    mainMenu->setPosition(0, 0);
    addChild(mainMenu, 1, "MENU_MAIN");

    // The settings buttons wait 80 units beyond the right edge until the menu slides in.
    const float settingX = W + 80;
    // The menu node itself rests at x 0 and only its items lie off screen, so one move of the node
    // brings in all five. Tag 0 must stay with the sound button, because menuSoundCallback()
    // ignores other tags.
    eng::Menu* settingMenu = eng::Menu::create({
        makeItem(Definition::IsSound() ? "btnSoundOn" : "btnSoundOff", 0, {settingX, H / 2 + 140},
                 bind(&MainScene::menuSoundCallback)),
        makeItem("btnMore", 1, {settingX, H / 2 + 70}, bind(&MainScene::menuMoreCallback)),
        makeItem("btnRate", 2, {settingX, H / 2}, bind(&MainScene::menuRateCallback)),
        makeItem("btnFacebook", 3, {settingX, H / 2 - 70}, bind(&MainScene::menuFacebookCallback)),
        makeItem("btnTwiter", 4, {settingX, H / 2 - 140}, bind(&MainScene::menuTwitterCallback)),
    });
    settingMenu->setPosition(0, 0);
    addChild(settingMenu, 5, "MENU_SETTING");

    // The dialog starts with the reference from new, and addChild() adds the layer's own. The
    // release() below gives up the first one, so the layer alone keeps the dialog, or nothing does
    // when init() failed and the whole menu fails with it.
    auto* dialog = new UpgradeDialog(this);
    const bool dialogMade = dialog->init();
    if (dialogMade) addChild(dialog, 10, "UPGRADE_DIALOG");
    dialog->release();
    return dialogMade;
}

void MainScene::setTouchEnabled(bool enabled) {
    auto switchItems = [enabled](eng::Node* menu, int count) {
        if (!menu) return;
        for (int tag = 0; tag < count; ++tag) {
            // A tag with no menu item behind it is skipped.
            if (auto* item = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag))) item->setEnabled(enabled);
        }
    };
    switchItems(getChildByName("MENU_MAIN"), kMainItems);
    switchItems(getChildByName("MENU_SETTING"), kSettingItems);
}

void MainScene::menuPlayCallback(eng::Node*) {
    SoundGame::playClick();
    // Asked before the level scene is built, so a refused change, such as a second press, does not
    // construct a scene for nothing.
    if (!eng::Director::instance().takesSceneChange("replace with a fade")) return;
    eng::Director::instance().replaceScene(LevelScene::createScene(), 0.5);
}

void MainScene::menuExitCallback(eng::Node*) {
    SoundGame::playClick();
    eng::Director::instance().end();
}

void MainScene::menuUpgradeCallback(eng::Node*) {
    auto* dialog = dynamic_cast<UpgradeDialog*>(getChildByName("UPGRADE_DIALOG"));
    SoundGame::playShowPause();
    // show() calls back into setTouchEnabled(false), which also disables the button that was just
    // pressed.
    if (dialog) dialog->show();
}

void MainScene::menuSettingCallback(eng::Node*) {
    eng::Node* menu = getChildByName("MENU_SETTING");
    if (menu) {
        ENG_LOG("MENU SETTING NOT NULL X: %f ", menu->position().x);
        // A press while the menu slides changes nothing: it ends where the first press sent it.
        if (menu->numberOfRunningActions() == 0) {
            // Position 0 means closed and -120 means open, which puts the buttons at W + 80 - 120
            // = W - 40, just inside the right edge. The test is exact, so the closing move has to
            // end on 0 for the next press to open the menu again.
            if (menu->position().x == 0) {
                ENG_LOG("RUN INSIDE");
                menu->runAction(eng::MoveTo::create(0.5, {-120, 0}));
            } else {
                ENG_LOG("RUN OUTSITE");
                menu->runAction(eng::MoveTo::create(0.5, {0, 0}));
            }
        }
    }
    SoundGame::playClick();
}

void MainScene::menuSoundCallback(eng::Node* sender) {
    // Heard only when turning sound off: the switch is still on while it clicks.
    SoundGame::playClick();
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item || item->tag() != 0) return;

    const char* normal;
    const char* selected;
    const char* text;
    bool on;
    // Chooses the opposite of the current setting; the pictures show the state after the press, so
    // sound that was on gets the "Off" pair.
    if (Definition::IsSound()) {
        normal = "btnSoundOff.png";
        selected = "btnSoundOff2.png";
        text = "BUTTON SOUND OFF";
        on = false;
    } else {
        normal = "btnSoundOn.png";
        selected = "btnSoundOn2.png";
        text = "BUTTON SOUND ON";
        on = true;
    }
    item->setNormalImage(atlasSprite(normal));
    item->setSelectedImage(atlasSprite(selected));

    // Both flags take the new value before playBackgroundMusic(), which is called for either
    // state.
    Definition::setSound(on);
    SoundGame::isSound = on;
    ENG_LOG("%s", text);
    SoundGame::playBackgroundMusic();
}

void MainScene::menuMoreCallback(eng::Node*) {
    SoundGame::playClick();
    AdmobHelper::showMoreApps();
}

void MainScene::menuRateCallback(eng::Node*) {
    SoundGame::playClick();
    AdmobHelper::showRateApp();
}

void MainScene::menuFacebookCallback(eng::Node*) {
    SoundGame::playClick();
    AdmobHelper::showFacebook();
}

void MainScene::menuTwitterCallback(eng::Node*) {
    SoundGame::playClick();
    AdmobHelper::showTwister();
}
