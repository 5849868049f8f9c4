/*
 * Shows the level selection a page at a time, with a button for each level on the page.
 * onLoadButtons() throws the old buttons away and builds the page afresh; it runs at set-up, on a
 * page turn and whenever the scene has finished entering, which is how progress made in a level
 * reaches the screen. A button's tag carries its level number, or 0 while locked, from
 * initButtonLevel() to menuLevelCallback(), which pushes the play scene on top.
 */
#include "game/menus/LevelScene.h"
#include "engine/base/Initialised.h"
#include "game/data/AtlasFrames.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/Director.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/data/AppContent.h"
#include "game/data/Definition.h"
#include "game/menus/MainScene.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace {

constexpr int kLevelsPerPage = 13;

// Named after the place on the page, not the level, so that the next page can find and remove this
// page's buttons.
std::string slotName(int slot) { return "level" + std::to_string(slot); }

}  // namespace

eng::Scene* LevelScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    LevelScene* layer = LevelScene::create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

LevelScene* LevelScene::create() { return eng::initialised(new LevelScene()); }

bool LevelScene::init() {
    numLevel = kLevelCount;
    currPage = 0;
    currLevel = Definition::getCurrLevel();
    // Rounded up so that a part-filled page counts: 26 levels make 2 pages, 27 make 3.
    maxPage = numLevel / kLevelsPerPage + (numLevel % kLevelsPerPage != 0 ? 1 : 0);
    ENG_LOG("MAX PAGE %d", maxPage);

    if (!Layer::init()) return false;

    eng::Director& director = eng::Director::instance();
    eng::Size visibleSize = director.visibleSize();
    eng::Vec2 origin = director.visibleOrigin();
    const float W = visibleSize.width;
    const float H = visibleSize.height;

    eng::Sprite* background = eng::Sprite::create(kBackground);
    if (background) {
        background->setScaleX(Definition::scaleX);
        background->setPosition(W / 2 + origin.x, H / 2 + origin.y);
        addChild(background, 0);
    }

    eng::MenuItem* next = eng::MenuItem::createWithFrames("right.png", "right2.png", "",
                                                          [this](eng::MenuItem* sender) { menuNextCallback(sender); });
    next->setScale(0.4f);
    next->setPosition(W - 30, H / 2 + origin.y);
    eng::MenuItem* prev = eng::MenuItem::createWithFrames("right.png", "right2.png", "",
                                                          [this](eng::MenuItem* sender) { menuPrevCallback(sender); });
    prev->setScale(0.4f);
    prev->setPosition(30, H / 2 + origin.y);
    prev->setRotation(180);
    eng::Menu* arrows = eng::Menu::create({next, prev});
    arrows->setPosition(0, 0);
    addChild(arrows, 1);

    setKeypadEnabled(true);

    onLoadButtons();
    ENG_LOG("LEVEL DONE INIT");
    return true;
}

void LevelScene::onEnterTransitionFinished() {
    Layer::onEnterTransitionFinished();
    // Progress may have moved on while a level ran on top of this scene. currPage is kept, so the
    // player comes back to the same page.
    currLevel = Definition::getCurrLevel();
    onLoadButtons();
}

void LevelScene::onLoadButtons() {
    // Page 1 begins at level 14 and would end at 26; with 20 levels, last is cut to 20 and the
    // loop below fills seven places.
    int first = currPage * kLevelsPerPage + 1;
    int last = currPage * kLevelsPerPage + kLevelsPerPage;
    if (last > numLevel) last = numLevel;

    // Goes through all thirteen places even if the new page fills fewer; otherwise buttons of a
    // full page would stay behind on a short last one.
    for (int slot = 0; slot < kLevelsPerPage; ++slot) {
        if (eng::Node* old = getChildByName(slotName(slot))) old->removeFromParent(true);
    }
    ENG_LOG("Num level: %d Max: %d", first, last);

    for (int k = 0; k < kLevelsPerPage && first + k <= last; ++k) {
        int level = first + k;
        eng::Button* button = eng::Button::create(kLevelButton);
        if (!button) continue;
        initButtonLevel(button, level, Definition::getStarFrLevel(level));
        const int* slot = Definition::POS_BUTTON_LEVEL[k];
        // Only the horizontal place follows the screen's width.
        button->setPosition(Definition::scaleX * static_cast<float>(slot[0] + 73), static_cast<float>(slot[1] + 54));
        button->setScale(Definition::narrowScale());
        button->setClickListener([this](eng::Button* sender) { menuLevelCallback(sender); });
        // Neighbouring pictures overlap: the rectangles alone would give a tap on one hexagon's
        // edge to the neighbour drawn above it.
        button->setHitArea([this, button](eng::Vec2 local) { return takesTouch(button, local); });
        addChild(button, 5, slotName(k));
        ENG_LOG("level: %d", level);
    }
}

// The hexagon has corners at its left and right and flat edges at top and bottom. Its half width
// shrinks from kHexCorner at mid height to half of that at the flat edges: with a corner distance
// of 60, half the height is about 52, and there dx may reach 60 - 30 = 30.
bool LevelScene::onHexagon(eng::Vec2 local) {
    const float dx = std::fabs(local.x - kHexCentreX), dy = std::fabs(local.y - kHexCentreY);
    const float halfHeight = kHexCorner * std::sqrt(3.0f) / 2;
    return dy <= halfHeight && dx <= kHexCorner - dy / std::sqrt(3.0f);
}

bool LevelScene::takesTouch(const eng::Button* button, eng::Vec2 local) const {
    if (!onHexagon(local)) return false;
    // Distances are compared in world space, which the buttons share. Where two hexagons cover the
    // point, the one with the farther centre refuses it; at equal distances neither does. Locked
    // buttons count as neighbours too, so a tap nearer to one is not passed to an open level
    // beside it.
    const eng::Vec2 world = button->convertToWorldSpace(local);
    const float mine = world.distance(button->convertToWorldSpace({kHexCentreX, kHexCentreY}));
    for (int slot = 0; slot < kLevelsPerPage; ++slot) {
        const eng::Node* other = getChildByName(slotName(slot));
        if (!other || other == button) continue;
        if (!onHexagon(other->convertToNodeSpace(world))) continue;
        if (world.distance(other->convertToWorldSpace({kHexCentreX, kHexCentreY})) < mine) return false;
    }
    return true;
}

void LevelScene::initButtonLevel(eng::Button* button, int level, int stars) {
    // With currLevel at 5, level 5 is open and level 6 locked. The tag of 0 is what makes
    // menuLevelCallback() refuse the press.
    if (currLevel < level) {
        eng::Sprite* lock = atlasSprite("block.png");
        lock->setPosition(74, 64);
        button->addChild(lock);
        button->setTag(0);
        return;
    }
    char number[16];
    std::snprintf(number, sizeof number, level < 10 ? "0%d" : "%d", level);
    if (eng::Label* label = eng::Label::create(number, AppContent::kFontScore)) {
        label->setPosition(73, 100);
        button->addChild(label);
    }
    const float starY[3] = {63, 46, 29};
    for (int i = 1; i <= 3; ++i) {
        // Filled from the top down: with 2 stars the places at 63 and 46 get acon.png and the one
        // at 29 gets acoff.png.
        eng::Sprite* star = atlasSprite(stars >= i ? "acon.png" : "acoff.png");
        star->setPosition(73, starY[i - 1]);
        button->addChild(star);
    }
    button->setTag(level);
}

void LevelScene::menuLevelCallback(eng::Node* sender) {
    int level = sender->tag();
    if (level < 1) {
        ENG_LOG("LEVEL HAS BEEN BLOCK");
        SoundGame::playUpOff();
        return;
    }
    // A second level button, or the back key, in the same frame: the first press alone counts, and
    // no second play layer is built.
    if (!eng::Director::instance().takesSceneChange("push")) return;
    SoundGame::playUpOn();
    eng::Scene* play = PlayScene::createScene(level);
    ENG_LOG("CHANGE TO LEVEL: %d", level);
    // No transition: the level selection stays beneath the level and runs again when it is popped.
    eng::Director::instance().pushScene(play);
}

void LevelScene::menuNextCallback(eng::Node*) {
    SoundGame::playClick();
    // Wraps round at the end: with 3 pages, next from page 2 goes to page 0, and
    // menuPrevCallback() goes from page 0 to page 2.
    currPage = currPage == maxPage - 1 ? 0 : currPage + 1;
    onLoadButtons();
}

void LevelScene::menuPrevCallback(eng::Node*) {
    SoundGame::playClick();
    currPage = currPage == 0 ? maxPage - 1 : currPage - 1;
    onLoadButtons();
}

void LevelScene::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back) return;
    // Asked before the main menu is built, so a refused scene change costs nothing and leaves this
    // scene as it is.
    if (!eng::Director::instance().takesSceneChange("replace with a fade")) return;
    eng::Director::instance().replaceScene(MainScene::createScene(), 0.5);
    ENG_LOG("LEVELSCENE BACK TO MAIN MENU");
}
