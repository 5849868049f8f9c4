/*
 * Shows how a level ended, stores its stars and the level it opens, then sends the player on. init
 * builds the labels, stars and button once; show refills them and slides the box down from above
 * the screen, and onArrived then plays the stars and the reward. The button hands _nextLevel to
 * the play layer, or leaves the scene after the last level, and hide slides the box away. The
 * methods share the tagged slide action as their state and accept, take over or ignore a call by
 * it.
 */
#include "game/dialogs/CompleteDialog.h"
#include "engine/base/Initialised.h"
#include "game/data/AtlasFrames.h"

#include <cstdio>
#include <initializer_list>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/data/AppContent.h"
#include "game/data/Definition.h"
#include "game/platform/AdmobHelper.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace {

// Child tags, looked up with getChildByTag. The slide tags below reuse 1 and 2 without a clash,
// since getActionByTag searches actions and not children.
constexpr int kTagTitle = 0;
constexpr int kTagTime = 1;
constexpr int kTagKilled = 2;
constexpr int kTagGold = 3;
constexpr int kTagButton = 5;
constexpr float kFigureScale = 0.57f;
// The dialog's two slides, told apart so that a show can take a slide away over.
constexpr int kTagArrive = 1;
constexpr int kTagLeave = 2;
// The rising "+N$" of a won level, found again when the dialog parks before it has faded away.
constexpr const char* kRewardName = "REWARD";

void addLabel(eng::Node* parent, float x, float y, float scale, int tag) {
    eng::Label* label = eng::Label::create("", AppContent::kFontText);
    if (!label) return;
    label->setPosition(x, y);
    label->setScale(scale);
    parent->addChild(label, 10, tag);
}

void setText(eng::Node* parent, int tag, const char* text) {
    if (auto* label = dynamic_cast<eng::Label*>(parent->getChildByTag(tag))) label->setString(text);
}

void addIcon(eng::Node* parent, const char* frame, float x, float y) {
    eng::Sprite* icon = atlasSprite(frame);
    icon->setPosition(x, y);
    parent->addChild(icon, 0);
}

void setNumber(eng::Node* parent, int tag, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setText(parent, tag, text);
}

// Stored stars of a level out of the 1..5 rating.
int storedStars(int stars) {
    // A rating of 1 or 2 stores 1 star, 3 or 4 stores 2, and 5 stores 3; zero or less stores none.
    if (stars <= 0) return 0;
    if (stars <= 2) return 1;
    if (stars <= 4) return 2;
    return 3;
}

}  // namespace

CompleteDialog* CompleteDialog::create(PlayScene* delegate) { return eng::initialised(new CompleteDialog(delegate)); }

CompleteDialog::CompleteDialog(PlayScene* delegate) : _delegate(delegate) {}

CompleteDialog::~CompleteDialog() = default;

bool CompleteDialog::init() {
    if (!eng::Sprite::init()) return false;
    setFrame(atlasFrame("dialog.png"));

    addLabel(this, 160, 170, 0.8f, kTagTitle);

    auto* button = eng::MenuItem::create(atlasSprite("btnResume.png"), atlasSprite("btnResume.png"), nullptr,
                                         [this](eng::Ref* sender) { buttonCallback(sender); });
    button->setPosition(260, 40);
    button->setRotation(180);
    button->setScale(0.7f);
    button->setTag(kTagButton);
    eng::Menu* menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    addChild(menu, 100, "MENU");

    // The three figures share the title's font; at 0.57 of it their digits' body stands over 16
    // units tall, big enough to read at a glance. Each stands over its label: a clock for the
    // seconds, a skull for the kills, a coin for the gold.
    addIcon(this, "icTime.png", 46, 35);
    addLabel(this, 46, 70, kFigureScale, kTagTime);
    addIcon(this, "icTarget.png", 112, 35);
    addLabel(this, 112, 70, kFigureScale, kTagKilled);
    addIcon(this, "icDollar.png", 172, 35);
    addLabel(this, 172, 70, kFigureScale, kTagGold);

    // All five stars exist from the start, shrunk and hidden; onArrived places the ones a rating
    // needs and clearResult shrinks and hides them again. Both find them by the names star0 to
    // star4.
    for (int n = 0; n < 5; ++n) {
        eng::Sprite* star = atlasSprite("star.png");
        star->setPosition(60.0f + 50.0f * static_cast<float>(n), 100);
        star->setScale(0);
        star->setVisible(false);
        char name[8];
        std::snprintf(name, sizeof name, "star%d", n);
        addChild(star, 10, name);
    }

    setVisible(false);
    const eng::Size size = eng::Director::instance().visibleSize();
    setPosition(size.width / 2, size.height + 400);
    setAnchorPoint({0.5f, 0.5f});

    boxListener_ = eng::TouchListener::create();
    boxListener_->setSwallowTouches(true);
    boxListener_->onBegan = [this](eng::Touch* touch) {
        return isVisibleInTree() && containsWorldPoint(touch->location());
    };
    return true;
}

// The listener's callback holds a bare this, so it is registered only between onEnter and onExit
// and must not outlast the dialog's stay in the scene.
void CompleteDialog::onEnter() {
    eng::Sprite::onEnter();
    eng::Director::instance().eventDispatcher().addSceneGraphListener(boxListener_.get(), this);
}

void CompleteDialog::onExit() {
    eng::Director::instance().eventDispatcher().removeListener(boxListener_.get());
    eng::Sprite::onExit();
}

bool CompleteDialog::isLeaving() const { return getActionByTag(kTagLeave) != nullptr; }

// Stopping the sequence also drops its closing callback, so the clearing and hiding that callback
// would have done happen here.
void CompleteDialog::parkAtOnce() {
    stopActionByTag(kTagLeave);
    clearResult();
    setVisible(false);
    const eng::Size size = eng::Director::instance().visibleSize();
    setPosition(size.width / 2, size.height + 40);
}

// A leaving dialog is still visible, so it is told apart first; the last line is reached only by a
// box at rest on the screen. On an 800 x 480 view a leaving box is sent to 400, 520 and an
// arriving one to 400, 240.
void CompleteDialog::layOut() {
    const eng::Size size = eng::Director::instance().visibleSize();
    if (isLeaving()) {
        slide_->retarget(eng::Vec2(size.width / 2, size.height + 40));
        return;
    }
    if (!isVisible()) {
        // Hidden, it waits above the screen as far up as it was.
        const float above = position().y - size.height;
        parkAtOnce();
        setPosition(size.width / 2, size.height + above);
        return;
    }
    if (getActionByTag(kTagArrive)) {
        slide_->retarget(eng::Vec2(size.width / 2, size.height / 2));
        return;
    }
    setPosition(size.width / 2, size.height / 2);
}

void CompleteDialog::show(bool isGameOver, int stars, int time, int killed, int gold, int nextLevel) {
    // The level has already ended and credited its gold: leaving now would lose its progress.
    if (isLeaving()) parkAtOnce();
    // After the take-over above, an action still running is an arrival, and the repeated call is
    // dropped before it changes a field. Tested before the take-over, this would drop a new result
    // while the box leaves.
    if (numberOfRunningActions() > 0) return;
    setVisible(true);
    _nextLevel = nextLevel;
    _numStar = stars;
    _isGameOver = isGameOver;

    setNumber(this, kTagTime, time);
    setNumber(this, kTagKilled, killed);
    setNumber(this, kTagGold, gold);

    // One button serves all results, so both branches set its images and rotation in full: a win
    // after a game over must turn it back to 180 degrees.
    auto* button = dynamic_cast<eng::MenuItem*>(getChildByName("MENU")->getChildByTag(kTagButton));
    if (isGameOver) {
        setText(this, kTagTitle, "GAME OVER");
        // nextLevel is one past the level just played, so losing level 5 arrives here with 6 and
        // the button replays 5.
        _nextLevel = _nextLevel - 1;
        button->setNormalImage(atlasSprite("btnRestart.png"));
        button->setSelectedImage(atlasSprite("btnRestart2.png"));
        button->setRotation(0);
    } else {
        // The opened level only rises here: winning level 3 again with level 8 open brings
        // nextLevel 4 and changes nothing. A newly opened level starts with 0 stars.
        if (Definition::getCurrLevel() < nextLevel) {
            Definition::setCurrLevel(nextLevel);
            Definition::setStarForLevel(nextLevel, 0);
        }
        const int stored = storedStars(stars);
        // Used only for the rising text, where a rating of 4 shows +200$; no gold is added here.
        _bonusMoney = stars * 50;
        // The best result stays: with 3 stars stored, a rating of 4 gives 2 and is not written.
        if (Definition::getStarFrLevel(nextLevel - 1) < stored) Definition::setStarForLevel(nextLevel - 1, stored);
        setText(this, kTagTitle, "COMPLETED");
        button->setNormalImage(atlasSprite("btnResume.png"));
        button->setSelectedImage(atlasSprite("btnResume2.png"));
        button->setRotation(180);
    }
    ENG_LOG("SHOW DIALOG COMPLETED, Next level: %d", nextLevel);

    const eng::Size size = eng::Director::instance().visibleSize();
    // Kept in slide_ as well as in the sequence, so that layOut can retarget the move while it
    // runs.
    slide_ = eng::MoveTo::create(0.5, eng::Vec2(size.width / 2, size.height / 2));
    eng::Action* arrive = eng::Sequence::create({slide_.get(), eng::CallFunc::create([this] { onArrived(); })});
    arrive->setTag(kTagArrive);
    runAction(arrive);
}

void CompleteDialog::onArrived() {
    // A game over or a rating of 0 shows neither stars nor reward, but the sound and the ad below
    // come with every arrival.
    if (!_isGameOver && _numStar > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "+%d$", _bonusMoney);
        if (eng::Label* reward = eng::Label::create(text, AppContent::kFontText)) {
            reward->setScale(0.8f);
            reward->setPosition(160, 98);
            reward->runAction(eng::Sequence::create(
                {eng::Spawn::create({eng::MoveTo::create(1.0, eng::Vec2(160, 170)), eng::FadeOut::create(1.0)}),
                 eng::RemoveSelf::create()}));
            addChild(reward, 0, kRewardName);
        }

        auto place = [this](int n, float x) {
            char name[8];
            std::snprintf(name, sizeof name, "star%d", n);
            eng::Node* star = getChildByName(name);
            star->setPosition(x, 100);
            star->setVisible(true);
            star->runAction(eng::Spawn::create({eng::RotateBy::create(0.5, 360), eng::ScaleTo::create(0.5, 1.0f)}));
        };
        // Stars stand 50 apart, centred on x 160: two at 135 and 185, four from 85 to 235, five
        // from 60 to 260. A rating above 5 places none, though the reward still rises.
        switch (_numStar) {
            case 1: place(1, 160); break;
            case 2:
                place(1, 135);
                place(2, 185);
                break;
            case 3:
                ENG_LOG("HERE");
                place(1, 160);
                place(2, 110);
                place(3, 210);
                break;
            case 4:
                for (int n = 0; n < 4; ++n) place(n, 85.0f + 50.0f * static_cast<float>(n));
                break;
            case 5:
                for (int n = 0; n < 5; ++n) place(n, 60.0f + 50.0f * static_cast<float>(n));
                break;
            default: break;
        }
    }
    SoundGame::playUpOn();
    AdmobHelper::showAd();
}

void CompleteDialog::clearResult() {
    // The reward rises for a second, longer than a press and the slide away take: left on, it
    // would come back with the next level's result, a game over included.
    removeChildByName(kRewardName, true);
    for (int n = 0; n < 5; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "star%d", n);
        eng::Node* star = getChildByName(name);
        // A star may still be turning when the dialog is parked, so its actions stop first;
        // otherwise they would go on changing the scale and angle reset here.
        star->stopAllActions();
        star->setRotation(0);
        star->setScale(0);
        star->setVisible(false);
    }
}

// Does nothing while the box moves either way. The result is cleared only at the end of the move,
// so the box leaves with its stars still on it.
void CompleteDialog::hide() {
    if (numberOfRunningActions() > 0) return;
    const eng::Size size = eng::Director::instance().visibleSize();
    slide_ = eng::MoveTo::create(0.5, eng::Vec2(size.width / 2, size.height + 40));
    eng::Action* leave = eng::Sequence::create({slide_.get(), eng::CallFunc::create([this] {
                                                    clearResult();
                                                    setVisible(false);
                                                })});
    leave->setTag(kTagLeave);
    runAction(leave);
}

void CompleteDialog::buttonCallback(eng::Ref*) {
    // While the dialog slides it cannot be hidden, so a press then would start a level under it.
    if (numberOfRunningActions() > 0) return;
    SoundGame::playClick();
    // After a win on level 26 _nextLevel is 27 and the scene is left; after a loss there it is 26
    // and the level runs again.
    if (_nextLevel <= kLastLevel) {
        getDelegate()->setLevel(_nextLevel);
        getDelegate()->reload();
    } else {
        eng::Director::instance().popScene();
        ENG_LOG("YOU HAVE COMPLETED ALL MISSION");
    }
    hide();
}
