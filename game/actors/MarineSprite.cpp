/*
 * Gives the player's marine its frames, stats, walk and fire cadences and a pointer sprite.
 * reload() has to run before move(), because it fills the frame list that move() indexes. reload()
 * and changeMarine() both hand over to reloadBaseMarine() for what depends on the kind. move() and
 * fire() count their own calls and act once the count reaches kCadence; the actions started by
 * fire() and getDamge() in turn hold back further shots.
 */
#include "game/actors/MarineSprite.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/atlas/Animate.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/actors/Facing.h"
#include "game/data/DataMarine.h"
#include "game/data/Definition.h"
#include "game/data/GameRules.h"
#include "game/data/PhysicsCode.h"

namespace {

constexpr int kFlashFrame = 4;
// Steps of move() and fire() between two acting calls.
constexpr int kCadence = 5;
// Touched by an alien, the marine blinks: out and in again over twice this, as often as it is told.
constexpr double kBlinkHalfSeconds = 0.1;
// The muzzle flash of a shot, per frame.
constexpr double kFireFlashSeconds = 0.05;

// Both tables are indexed by marine kind, so a new kind needs an entry in each as well as a higher
// kKinds.
const char* const kFireNames[] = {"MARINE_FIRE_1", "MARINE_FIRE_2", "MARINE_FIRE_3", "MARINE_FIRE_4", "MARINE_FIRE_5"};
const eng::Vec2 kAnchorBullet[] = {{-0.6f, 0.5f}, {-0.6f, 1.0f}, {-0.6f, 1.0f}, {-0.6f, 0.5f}, {-0.6f, 1.1f}};

bool validKind(int kind) { return kind >= 0 && kind < MarineSprite::kKinds; }

eng::SpriteFrame* marineFrame(int kind, int index) {
    return eng::SpriteFrameCache::instance().frame(MarineSprite::frameName(kind, index));
}

}  // namespace

// Kinds count from 0 but the pictures from 1: kind 0 with index 4 gives marine14.png.
std::string MarineSprite::frameName(int kind, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "marine%d%d.png", kind + 1, index);
    return name;
}

MarineSprite::MarineSprite() = default;
MarineSprite::~MarineSprite() = default;

bool MarineSprite::init() {
    if (!eng::Sprite::init()) return false;
    _frames.clear();
    _isDirector = true;
    return true;
}

void MarineSprite::reload(int kind, float x, float y, StateMission mission, eng::Node* parent) {
    (void)mission;
    _frames.clear();
    _indexMarine = kind;
    _indexFrame = _countFire = _countMove = 0;
    _direction = {1, 0};

    // The frames must be in place before reloadBaseMarine(), which builds the fire animation from
    // them.
    for (int i = 0; i < kFrameCount; ++i) _frames.emplace_back(marineFrame(kind, i));
    setFrame(_frames[0]);
    reloadBaseMarine();

    setPosition(x, y);
    setAnchorPoint({0.2f, 0.5f});
    setRotation(0);

    eng::PhysicsBody::attach(
        this, eng::PhysicsBody::create({.size = contentSize(), .kind = PhysicsCode::kMarine, .mass = 10}));

    _cursor = eng::Sprite::createWithFrame(eng::SpriteFrameCache::instance().frame(kCursorFrame));
    // An anchor three picture widths to the left of the pointer keeps it away from the marine and
    // makes it swing around the marine when rotated.
    _cursor->setAnchorPoint({-3, 0.5f});
    parent->addChild(_cursor, 100);
    _cursor->setPosition(position());
    // A player who switched the pointer off keeps it off on the next level, rather than seeing a
    // new one that stands still.
    _cursor->setVisible(_isDirector);
}

void MarineSprite::reloadBaseMarine() {
    if (validKind(_indexMarine)) _nameFire = kFireNames[_indexMarine];

    eng::AnimationCache& animations = eng::AnimationCache::instance();
    // The cache is keyed by the kind's fire name, so each flash is built once and reused. The size
    // check guards the access to kFlashFrame.
    if (_nameFire && _frames.size() == kFrameCount && !animations.has(_nameFire)) {
        eng::Animation* fire = eng::Animation::create({_frames[kFlashFrame], _frames[0]}, kFireFlashSeconds);
        animations.addAnimation(fire, _nameFire);
    }

    if (validKind(_indexMarine)) {
        _anchorBullet = kAnchorBullet[_indexMarine];
        // A kind without an entry in arrMarine leaves _damage as it was.
        if (static_cast<size_t>(_indexMarine) < Definition::arrMarine.size()) {
            _damage = Definition::arrMarine.at(_indexMarine)->power * GameRules::kMarineDamageTimes /
                      GameRules::kMarineDamageOver;
        }
    }
    // This also runs on a change of kind, so _heath is set afresh from the current rate there too.
    _heath = GameRules::marineHealthAt(Definition::getRateHeath());
    ENG_LOG("DAMGE OF MARINE: %d HEATH MARINE: %d", _damage, _heath);
}

void MarineSprite::changeMarine(int kind) {
    if (_frames.empty()) return;
    for (int i = 0; i < kFrameCount; ++i) _frames[i] = marineFrame(kind, i);
    // _indexFrame is kept, so the new kind carries on at the same point of the walk.
    setFrame(_frames[_indexFrame]);
    _indexMarine = kind;
    reloadBaseMarine();
}

void MarineSprite::faceDirection() { setRotation(rotationFacing(_direction)); }

void MarineSprite::move() {
    // From 0, five calls only count and the sixth acts. The reset then falls through to the
    // increment, leaving 1, so later steps come every fifth call.
    if (_countMove == kCadence) {
        // Wrapping after 3 keeps the muzzle flash, frame 4, out of the walk.
        _indexFrame = _indexFrame == 3 ? 0 : _indexFrame + 1;
        setFrame(_frames[_indexFrame]);
        faceDirection();
        _countMove = 0;
    }
    ++_countMove;
}

bool MarineSprite::fire() {
    // Any running action, flash or blink, refuses the shot without counting the call.
    if (numberOfRunningActions() > 0) return false;
    if (_countFire == kCadence) {
        faceDirection();
        if (eng::Animate* flash =
                eng::Animate::create(eng::AnimationCache::instance().animation(_nameFire ? _nameFire : ""))) {
            runAction(flash);
        }
        _countFire = 0;
        // Returning before the increment leaves the count at 0, so a shot takes five counted calls
        // and a sixth that fires. It is reported even when no flash could be made.
        return true;
    }
    ++_countFire;
    return false;
}

void MarineSprite::direction(eng::Vec2 target) {
    if (!_isDirector || !_cursor) return;
    eng::Vec2 v = target - position();
    float length = v.length();
    // A target right on the marine has length 0; skipping the division leaves a zero vector, which
    // gives rotation 0.
    if (length > 0) v = v / length;
    _cursor->setPosition(position());
    _cursor->setRotation(rotationFacing(v));
}

void MarineSprite::setDirector(bool on) {
    _isDirector = on;
    if (_cursor) _cursor->setVisible(on);
}

void MarineSprite::getDamge(int times) {
    // A blink under way is neither restarted nor lengthened. With times 3 it lasts 3 * 0.2 = 0.6
    // seconds.
    if (getActionByTag(kTagBlink)) return;
    auto* blink = eng::Repeat::create(
        eng::Sequence::create({eng::FadeOut::create(kBlinkHalfSeconds), eng::FadeIn::create(kBlinkHalfSeconds)}),
        static_cast<unsigned>(times));
    // The check at the top finds a running blink by this tag alone.
    blink->setTag(kTagBlink);
    runAction(blink);
}

void MarineSprite::death() { setFrame(eng::SpriteFrameCache::instance().frame(kDeathFrame)); }
