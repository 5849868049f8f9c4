/*
 * Keeps health in two forms that move together: the number in _heath and the width of the red
 * fill, tied by the width one point is worth. init() must come first, as it creates the sprites
 * the other methods use unchecked, and reload() next, as it works out that width from the level's
 * maximum. After that, damage lands at once through addHeath(), healing arrives a point per tick
 * from a named timer, and a second named timer counts the seconds.
 */
#include "game/hud/BarTopSprite.h"
#include "game/data/AtlasFrames.h"

#include <cstdint>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/data/AppContent.h"
#include "game/data/DataContent.h"
#include "game/data/Definition.h"
#include "game/play/PlayScene.h"

namespace {

// A timer's name is also the key that stops it: unschedule() has to be given the string that
// schedule() got.
const char* const kHealTimer = "autoAddHeath";
const char* const kSecondsTimer = "countSeconds";
constexpr double kHealInterval = 0.02;
constexpr double kSecondsInterval = 1.0;
constexpr uint8_t kFillOpacity = 255;
// The low-health pulse of the fill: down to this opacity and back, this long each way.
constexpr uint8_t kPulseOpacity = 70;
constexpr double kPulseHalf = 0.3;
constexpr int kTagPulse = 1;

// init() carries on when a label cannot be created, so a null label is skipped here.
void setText(eng::Label* label, const char* text) {
    if (label) label->setString(text);
}

}  // namespace

BarTopSprite::BarTopSprite(PlayScene* delegate) : _delegate(delegate) {}
BarTopSprite::~BarTopSprite() = default;

PlayScene* BarTopSprite::getDelegate() { return _delegate; }
void BarTopSprite::setDelegate(PlayScene* delegate) { _delegate = delegate; }

bool BarTopSprite::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrame* barFrame = atlasFrame("barTop.png");

    barLeft_ = eng::Sprite::createWithFrame(barFrame);
    barLeft_->setOpacity(200);
    addChild(barLeft_);

    barRight_ = eng::Sprite::createWithFrame(barFrame);
    barRight_->setFlippedX(true);
    barRight_->setOpacity(200);
    addChild(barRight_);

    heathFrame_ = atlasSprite("barHeath.png");
    addChild(heathFrame_);

    // The fill is inset in its frame: 9 narrower and 8 lower, starting 4 from the left. With its
    // anchor on the left edge, a change of width moves the right end alone, so the bar drains from
    // right to left.
    const eng::Size frameSize = heathFrame_->contentSize();
    _fillHeath = eng::Sprite::create();
    _fillHeath->setColor({255, 0, 0});
    _fillHeath->setTextureRect({0, 0, frameSize.width - 9, frameSize.height - 8});
    _fillHeath->setPosition(4, frameSize.height / 2);
    _fillHeath->setAnchorPoint({0, 0.5f});
    // Solid, not faint: a see-through red over the dark frame left a full bar hard to tell from
    // an empty one.
    _fillHeath->setOpacity(kFillOpacity);
    heathFrame_->addChild(_fillHeath, 2, 0);
    _widthMax = _fillHeath->textureRect().size.width;

    heart_ = atlasSprite("icHeart.png");
    addChild(heart_);

    dollar_ = atlasSprite("dollar.png");
    addChild(dollar_);

    if ((_lblLevel = eng::Label::create("", AppContent::kFontText))) {
        _lblLevel->setScale(0.4f);
        addChild(_lblLevel, 5, 1);
    }
    if ((_lblGold = eng::Label::create("", AppContent::kFontText))) {
        _lblGold->setScale(0.4f);
        _lblGold->setAnchorPoint({1, 0.5f});
        addChild(_lblGold, 5, 2);
    }
    // Has to wait until the five sprites exist, since layOut() uses them without a null check; it
    // does test the labels.
    layOut();

    eng::MenuItem* pause = eng::MenuItem::createWithFrames("btnPause.png", "btnPause2.png", "",
                                                           [this](eng::MenuItem*) { pausePressed(); });
    pause->setName("BTN_PAUSE");
    pause->setPosition(0, -12);
    eng::Menu* menu = eng::Menu::create({pause});
    menu->setPosition(0, 0);
    addChild(menu, 50, "MENU");

    eng::Sprite* ammoIcon = atlasSprite(DataContent::kAmmoPictures.name(1));
    ammoIcon->setName("IC_AMMO");
    ammoIcon->setPosition(50, 0);
    addChild(ammoIcon, 10);

    if ((_lblAmmo = eng::Label::create("", AppContent::kFontAmmo))) {
        _lblAmmo->setPosition(60, 19);
        _lblAmmo->setAnchorPoint({0, 0.5f});
        addChild(_lblAmmo);
    }
    return true;
}

void BarTopSprite::layOut() {
    const float scaleX = Definition::scaleX;
    const eng::SpriteFrame* barFrame = atlasFrame("barTop.png");
    const float w = barFrame ? barFrame->originalSize().width : 0;
    // With a picture 400 wide and scaleX 1.5 the halves go to -300 and 300 and are stretched to
    // 600 each: they move apart as far as they widen, so no gap opens between them.
    barLeft_->setPosition(-w / 2 * scaleX, 0);
    barLeft_->setScaleX(scaleX);
    barRight_->setPosition(w / 2 * scaleX, 0);
    barRight_->setScaleX(scaleX);
    heathFrame_->setPosition((-w / 2 - 20) * scaleX, 0);
    heathFrame_->setScaleX(scaleX);
    heart_->setPosition((40 - w) * scaleX, 0);
    dollar_->setPosition((w - 40) * scaleX, 0);
    if (_lblLevel) _lblLevel->setPosition(-70 * scaleX, 5);
    if (_lblGold) _lblGold->setPosition((w - 60) * scaleX, 5);
}

void BarTopSprite::reload(int level, int maxHeath) {
    _timer = 0;
    char text[16];
    std::snprintf(text, sizeof text, level <= 9 ? "LV.0%d" : "LV.%d", level);
    setText(_lblLevel, text);
    setText(_lblGold, "0$");
    // A heal still running from the level before would lift the new level's health past its maximum.
    unschedule(kHealTimer);
    _maxHeath = maxHeath;
    // maxHeath must be above zero, as it divides the full width: 200 wide with a maximum of 50
    // makes each point 4 wide.
    _widthPerHeath = _widthMax / static_cast<float>(maxHeath);
    _heath = static_cast<float>(maxHeath);
    _gold = 0;
    enableTouched(true);
    setFillWidth(_widthMax);
}

void BarTopSprite::setFillWidth(float width) {
    eng::Rect rect = _fillHeath->textureRect();
    rect.size.width = width;
    _fillHeath->setTextureRect(rect);
}

void BarTopSprite::addHeath(int delta) {
    // The level is already lost: nothing more to take, and the loss is not reported twice.
    if (isDeath()) return;
    float w = _fillHeath->textureRect().size.width;
    const float change = static_cast<float>(delta) * _widthPerHeath;
    // Damage past the last point is cut off: with 3 points left and a delta of -5 the width would
    // go negative, so number and fill are both set to exactly 0. isDeath() tests for equality with
    // 0, so a negative health would count as alive.
    if (w + change <= 0) {
        _heath = 0;
        w = 0;
    } else {
        _heath += static_cast<float>(delta);
        w += change;
    }
    setFillWidth(w);
    if (_heath <= 0) {
        ENG_LOG("YOU HAVE DEATH");
        if (PlayScene* delegate = getDelegate()) delegate->gameOver(true);
    }
}

void BarTopSprite::autoAddHeath(int amount) {
    // No healing brings a lost level back.
    if (isDeath()) return;
    _maxAdd = amount;
    _countAdd = 0;
    // With a maximum of 100 and health at 90, an amount of 25 is cut to 10. A call during a
    // running heal starts the count again with its own amount, and what was left of the earlier
    // one is dropped.
    if (static_cast<float>(amount) > static_cast<float>(_maxHeath) - _heath) {
        _maxAdd = static_cast<int>(static_cast<float>(_maxHeath) - _heath);
    }
    ENG_LOG("VALUE: %d, MAX: %d, MAX ADD: %d", amount, _maxHeath, _maxAdd);
    schedule(
        kHealTimer, [this](float seconds) { healTick(seconds); }, kHealInterval);
}

void BarTopSprite::healTick(float seconds) {
    (void)seconds;
    // The tick after the last point removes the timer: a heal of 10 takes ten adding ticks and an
    // eleventh to stop. The isDeath() test keeps a heal under way from lifting health off zero
    // once the level is lost.
    if (_countAdd == _maxAdd || isDeath()) {
        unschedule(kHealTimer);
        return;
    }
    ++_countAdd;
    _heath += 1;
    setFillWidth(_fillHeath->textureRect().size.width + _widthPerHeath);
}

void BarTopSprite::addGold(int amount) {
    _gold += amount;
    char text[24];
    std::snprintf(text, sizeof text, "%d$", _gold);
    setText(_lblGold, text);
}

void BarTopSprite::changeGun(int gunIndex) {
    auto* icon = static_cast<eng::Sprite*>(getChildByName("IC_AMMO"));
    // Guns count from 0 and the pictures from 1, so gun 0 gets the picture init() starts with.
    if (icon) icon->setFrame(atlasFrame(DataContent::kAmmoPictures.name(gunIndex + 1).c_str()));
}

void BarTopSprite::changeNumAmmo(const char* text) { setText(_lblAmmo, text); }

void BarTopSprite::enableTouched(bool on) {
    if (eng::Node* menu = getChildByName("MENU")) {
        if (auto* pause = static_cast<eng::MenuItem*>(menu->getChildByName("BTN_PAUSE"))) pause->setEnabled(on);
    }
    if (on) {
        schedule(
            kSecondsTimer, [this](float seconds) { secondsTick(seconds); }, kSecondsInterval);
    } else {
        unschedule(kSecondsTimer);
    }
}

void BarTopSprite::secondsTick(float seconds) {
    (void)seconds;
    ++_timer;
}

void BarTopSprite::pausePressed() {
    if (PlayScene* delegate = getDelegate()) delegate->pauseGame();
}

void BarTopSprite::setLowHealth(bool on) {
    // DangerLayer calls this every frame, so an unchanged state must return here; otherwise the
    // pulse would restart each frame and hardly leave full opacity.
    if (on == isLowHealthShown()) return;
    _fillHeath->stopActionByTag(kTagPulse);
    // Stopping the action leaves the opacity wherever the pulse had got to, so it is put back to
    // full by hand.
    _fillHeath->setOpacity(kFillOpacity);
    if (!on) return;
    eng::Action* pulse = eng::RepeatForever::create(eng::Sequence::create(
        {eng::FadeTo::create(kPulseHalf, kPulseOpacity), eng::FadeTo::create(kPulseHalf, kFillOpacity)}));
    pulse->setTag(kTagPulse);
    _fillHeath->runAction(pulse);
}

// The running action is itself the record of the state, so no separate flag can disagree with it.
bool BarTopSprite::isLowHealthShown() const { return _fillHeath->getActionByTag(kTagPulse) != nullptr; }
