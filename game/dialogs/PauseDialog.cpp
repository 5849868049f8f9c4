/*
 * Covers the paused level with a dim layer and slides a box with three buttons between a place
 * above the screen and its middle. showDialog and closeDialog both go through slide, which
 * replaces a move still running; the layer is hidden when a slide out ends or when hideAtOnce cuts
 * it short. Whether the level is paused is not kept here: the touch test and layOut ask the play
 * layer.
 */
#include "game/dialogs/PauseDialog.h"
#include "engine/base/Initialised.h"
#include "game/data/AtlasFrames.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/data/AppContent.h"
#include "game/platform/AdmobHelper.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace {

// The box's own slide; a new show or close replaces a slide still running.
constexpr int kTagSlide = 1;

// Where the box stands while the level is paused: the middle of the screen.
eng::Vec2 shownPosition() {
    const eng::Size size = eng::Director::instance().visibleSize();
    return {size.width / 2, size.height / 2};
}

// Read from the view at each call, so after a resize it gives the new place: on a screen 480 high,
// y is 880.
eng::Vec2 parkedPosition() {
    const eng::Size size = eng::Director::instance().visibleSize();
    return {size.width / 2, size.height + 400};
}

}  // namespace

PauseDialog* PauseDialog::create(PlayScene* delegate) { return eng::initialised(new PauseDialog(delegate)); }

PauseDialog::PauseDialog(PlayScene* delegate) : _delegate2(delegate) {}

PauseDialog::~PauseDialog() = default;

bool PauseDialog::init() {
    if (!initWithColor(eng::Color4{0, 0, 0, 50})) return false;

    eng::Sprite* box = atlasSprite("dialog.png");
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(parkedPosition());
    // The title and the menu are added to the box, not to the layer, so moving the box carries
    // them along.
    addChild(box, 10, "BOX");

    if (eng::Label* title = eng::Label::create("PAUSE", AppContent::kFontText)) {
        title->setScale(1);
        title->setPosition(160, 170);
        box->addChild(title, 0);
    }

    auto* resume = eng::MenuItem::create(atlasSprite("btnResume.png"), atlasSprite("btnResume2.png"), nullptr,
                                         [this](eng::Ref* sender) { resumeCallback(sender); });
    resume->setPosition(70, 60);
    auto* menuButton = eng::MenuItem::create(atlasSprite("btnMenu.png"), atlasSprite("btnMenu2.png"), nullptr,
                                             [this](eng::Ref* sender) { menuCallback(sender); });
    menuButton->setPosition(160, 60);
    auto* restart = eng::MenuItem::create(atlasSprite("btnRestart.png"), atlasSprite("btnRestart2.png"), nullptr,
                                          [this](eng::Ref* sender) { restartCallback(sender); });
    restart->setPosition(250, 60);
    eng::Menu* menu = eng::Menu::create({resume, menuButton, restart});
    menu->setPosition(0, 0);
    box->addChild(menu, 0);

    setTouchMode(eng::TouchMode::OneByOne);
    setTouchEnabled(true);
    setVisible(false);
    return true;
}

bool PauseDialog::onTouchBegan(eng::Touch*) {
    // The box still sliding out after resume lets the level have its touches again.
    return isVisible() && getDelegate2()->isPaused();
}

void PauseDialog::showDialog() {
    ENG_LOG("SHOW DIALOG");
    setVisible(true);
    slide(false);
}

void PauseDialog::closeDialog() { slide(true); }

void PauseDialog::slide(bool out) {
    eng::Node* box = getChildByName("BOX");
    // The tag sits on the whole sequence, so this also drops the hiding callback of a slide out;
    // left running, it would hide a dialog just shown again. The new move starts from wherever the
    // box is.
    box->stopActionByTag(kTagSlide);
    slidingOut_ = out;
    slide_ = eng::MoveTo::create(0.5, out ? parkedPosition() : shownPosition());
    eng::Action* action = slide_.get();
    if (out) action = eng::Sequence::create({slide_.get(), eng::CallFunc::create([this] { setVisible(false); })});
    action->setTag(kTagSlide);
    box->runAction(action);
}

void PauseDialog::hideAtOnce() {
    eng::Node* box = getChildByName("BOX");
    box->stopActionByTag(kTagSlide);
    box->setPosition(parkedPosition());
    setVisible(false);
}

void PauseDialog::layOut() {
    const eng::Size size = eng::Director::instance().visibleSize();
    setContentSize(size);
    eng::Node* box = getChildByName("BOX");
    // slide_ keeps the last move after it has ended, so the action's tag, not the pointer, tells
    // whether a slide is running.
    if (isVisible() && slide_ && box->getActionByTag(kTagSlide)) {
        // Sliding in goes on to the middle of the new screen, sliding out to above it.
        slide_->retarget(slidingOut_ ? parkedPosition() : shownPosition());
        return;
    }
    // A box at rest belongs on the screen only while the layer shows and the level is paused;
    // otherwise it is parked above the new screen.
    if (!isVisible() || !getDelegate2()->isPaused()) {
        hideAtOnce();
        return;
    }
    box->setPosition(shownPosition());
}

void PauseDialog::resumeCallback(eng::Ref*) {
    SoundGame::playClick();
    // The level resumes before the box starts out, so that touches reach it during the half second
    // of the slide.
    getDelegate2()->resumeGame();
    closeDialog();
}

void PauseDialog::menuCallback(eng::Ref*) {
    SoundGame::playClick();
    AdmobHelper::showAd();
    eng::Director::instance().popScene();
}

void PauseDialog::restartCallback(eng::Ref*) {
    SoundGame::playClick();
    getDelegate2()->restartGame();
    closeDialog();
}
