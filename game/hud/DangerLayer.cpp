/*
 * Turns the top bar's health and the hits on the marine into warnings. tick() polls the health
 * every frame and switches the lasting low-health signs on or off, while marineHit() starts the
 * short ones: timed actions for the red edges and the marine's tint, and a frame counter that
 * tick() runs down for the shake. The timed effects carry tags, so a new hit or reset() can stop
 * the one under way before setting its own state.
 */
#include "game/hud/DangerLayer.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Initialised.h"
#include "engine/nodes/Sprite.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/MarineSprite.h"
#include "game/data/AppContent.h"
#include "game/data/Definition.h"
#include "game/data/PhysicsCode.h"
#include "game/hud/BarTopSprite.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace {

constexpr int kTagFlash = 1;
constexpr int kTagMarineFlash = 2;
constexpr int kTagPulse = 3;
constexpr uint8_t kFlashOpacity = 230;
constexpr uint8_t kPulseHigh = 190, kPulseLow = 90;
constexpr double kPulseHalf = 0.4;
const eng::Color3 kHurtRed{255, 70, 60};
const eng::Color3 kNoTint{255, 255, 255};

// Stretched over the whole visible area.
void stretchOverTheView(eng::Sprite* sprite) {
    const eng::Size screen = eng::Director::instance().visibleSize();
    const eng::Size picture = sprite->contentSize();
    sprite->setPosition(screen.width / 2, screen.height / 2);
    if (picture.width > 0 && picture.height > 0) {
        sprite->setScaleX(screen.width / picture.width);
        sprite->setScaleY(screen.height / picture.height);
    }
}

// The vignette over the whole view, clear until needed.
eng::Sprite* vignette() {
    eng::Sprite* sprite = eng::Sprite::create(AppContent::kHurtVignette);
    // An empty sprite replaces a missing picture, so that pulse_ and flash_ can be used without
    // null checks.
    if (!sprite) sprite = eng::Sprite::create();
    sprite->setAnchorPoint({0.5f, 0.5f});
    stretchOverTheView(sprite);
    sprite->setOpacity(0);
    return sprite;
}

}  // namespace

void DangerLayer::layOut() {
    stretchOverTheView(pulse_);
    stretchOverTheView(flash_);
}

DangerLayer* DangerLayer::create(PlayScene* delegate) { return eng::initialised(new DangerLayer(delegate)); }

DangerLayer::DangerLayer(PlayScene* delegate) : delegate_(delegate) {}

bool DangerLayer::init() {
    if (!eng::Layer::init()) return false;
    pulse_ = vignette();
    addChild(pulse_);
    flash_ = vignette();
    addChild(flash_);
    schedule(
        "danger", [this](float) { tick(); }, 1.0 / 60);
    return true;
}

void DangerLayer::marineHit() {
    SoundGame::playHurt();

    // A second hit inside the 0.4 s of hold and fade starts over at full strength; without the
    // stop the older fade would go on pulling the opacity down.
    flash_->stopActionByTag(kTagFlash);
    flash_->setOpacity(kFlashOpacity);
    eng::Action* flash = eng::Sequence::create({eng::DelayTime::create(kEdgeHold), eng::FadeTo::create(kEdgeFade, 0)});
    flash->setTag(kTagFlash);
    flash_->runAction(flash);

    // The tint is timed on this layer, not on the marine: an action running on the marine would
    // hold its fire.
    MarineSprite* marine = delegate_->_marine.get();
    marine->setColor(kHurtRed);
    stopActionByTag(kTagMarineFlash);
    eng::Action* untint = eng::Sequence::create(
        {eng::DelayTime::create(kMarineFlash), eng::CallFunc::create([marine] { marine->setColor(kNoTint); })});
    untint->setTag(kTagMarineFlash);
    runAction(untint);

    if (Definition::IsShake()) shakeFrames_ = kShakeFrames;
}

void DangerLayer::reset() {
    flash_->stopActionByTag(kTagFlash);
    flash_->setOpacity(0);
    stopActionByTag(kTagMarineFlash);
    delegate_->_marine->setColor(kNoTint);
    setLowHealth(false);
    // Counter and offset go back together: tick() moves the view only while the counter runs, so a
    // leftover offset would stay.
    shakeFrames_ = 0;
    setShakeOffset(0, 0);
}

void DangerLayer::tick() {
    const BarTopSprite* bar = _barTop;
    const bool playing = bar && !delegate_->isPaused() && !delegate_->isLevelEnded();
    const float health = bar ? bar->getHeath() : 0;
    // With a maximum of 100, 24 points are low and 25 are not; zero is left out because the level
    // is lost by then.
    setLowHealth(playing && health > 0 && health < kLowShare * static_cast<float>(bar->getMaxHeath()));
    // The count starts at 0, so the first beat sounds on the frame health turns low and the next
    // one 48 frames, about 0.8 s, later.
    if (lowHealth_ && beatFrame_++ % kHeartbeatFrames == 0) SoundGame::playHeartbeat();

    if (shakeFrames_ > 0) {
        // Counting down first gives the last step zero strength, which returns the view to its
        // place with no extra call. The first step has 14/15 of the reach and t = 1, an offset of
        // about (4.0, -4.5).
        --shakeFrames_;
        // Two sines of unrelated rates, dying away: a shake that never repeats a step, with no
        // random number drawn.
        const float left = static_cast<float>(shakeFrames_) / kShakeFrames;
        const float t = static_cast<float>(kShakeFrames - shakeFrames_);
        setShakeOffset(kShakeReach * left * std::sin(t * 2.1f), kShakeReach * left * std::cos(t * 2.9f));
    }
}

void DangerLayer::setLowHealth(bool on) {
    if (_barTop) _barTop->setLowHealth(on);
    if (on == lowHealth_) return;
    lowHealth_ = on;
    beatFrame_ = 0;
    pulse_->stopActionByTag(kTagPulse);
    if (!on) {
        pulse_->setOpacity(0);
        return;
    }
    pulse_->setOpacity(kPulseLow);
    eng::Action* pulse = eng::RepeatForever::create(eng::Sequence::create(
        {eng::FadeTo::create(kPulseHalf, kPulseHigh), eng::FadeTo::create(kPulseHalf, kPulseLow)}));
    pulse->setTag(kTagPulse);
    pulse_->runAction(pulse);
}

void DangerLayer::setShakeOffset(float x, float y) {
    eng::TileMap* map = delegate_->_tileMap;
    if (!map) return;
    // The shake is handed to the follow action, which governs the map's position, rather than set
    // on the map itself. With no such action running the cast gives null and the view stays still.
    if (auto* follow = dynamic_cast<eng::Follow*>(map->getActionByTag(TagRange::kActionFollowMarine)))
        follow->setOffset({x, y});
}
