/*
 * Turns one finger's position into a stick velocity and a knob position. A touch that begins near
 * the centre sets _isWorking and _touchId; moves carrying that id go through updateVelocity(), and
 * its end or cancellation goes through handleLastTouch(), which centres the stick. Touch positions
 * are converted to scene coordinates before they are compared with _center, so init() or placeAt()
 * must have set the centre in that same space.
 */
#include "game/hud/Joystick.h"
#include "game/data/AtlasFrames.h"

#include "engine/actions/Actions.h"

#include <cmath>

#include "engine/app/Director.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"

namespace {

// Offset from the point given to init to the centre.
constexpr float kCenterOffset = 75;
constexpr float kCaptureRadius = 32;
// Offset at which the velocity reaches length 1.
constexpr float kFullDeflection = 32;
// The knob follows the finger no further than this from the centre.
constexpr float kKnobReach = 50;

}  // namespace

Joystick::Joystick() = default;
Joystick::~Joystick() = default;

bool Joystick::init(int x, int y, int defaultId) {
    _defaultId = defaultId;
    _touchId = defaultId;
    // Given (40, 40), the corner StickLayout uses for the move stick, the centre comes out at
    // (115, 115).
    _center = {static_cast<float>(x) + kCenterOffset, static_cast<float>(y) + kCenterOffset};
    bool ok = eng::Layer::init();
    if (ok) {
        setTouchEnabled(true);
        _velocity = {0, 0};

        eng::Sprite* background = atlasSprite("digitalRound.png");
        background->setPosition(_center);
        addChild(background, 0, "bgControl");

        _thumb = atlasSprite(defaultId == kMoveId ? "digitalControl.png" : "roundFire.png");
        _thumb->setPosition(_center);
        addChild(_thumb, 1);
    }
    _isWorking = false;
    return ok;
}

void Joystick::placeAt(int x, int y) {
    const eng::Vec2 center{static_cast<float>(x) + kCenterOffset, static_cast<float>(y) + kCenterOffset};
    const eng::Vec2 shift = center - _center;
    _center = center;
    if (eng::Node* background = getChildByName("bgControl")) background->setPosition(center);
    // The knob moves by the same shift and _velocity is left alone, so a held stick keeps its push
    // until the finger's next move is measured from the new centre.
    if (_thumb) _thumb->setPosition(_thumb->position() + shift);
}

bool Joystick::isPointInCircle(eng::Vec2 point, eng::Vec2 center, float radius) {
    return point.distance(center) <= radius;
}

eng::Vec2 Joystick::convertCoordinate(eng::Vec2 point) { return eng::Director::instance().convertToScene(point); }

void Joystick::updateVelocity(eng::Vec2 p) {
    float dx = p.x - _center.x;
    float dy = p.y - _center.y;
    float d = std::sqrt(dx * dx + dy * dy);
    float a = std::atan2(dy, dx);
    // Velocity and knob have separate limits. A finger 16 to the right of the centre gives (0.5,
    // 0); at 40 the velocity stops at (1, 0) while the knob still follows; at 80 the knob is held
    // at 50. The angle is taken before the clamp, so the direction is kept.
    if (d > kFullDeflection) {
        dx = kFullDeflection * std::cos(a);
        dy = kFullDeflection * std::sin(a);
    }
    _velocity = {dx / kFullDeflection, dy / kFullDeflection};
    if (d > kKnobReach) p = {_center.x + kKnobReach * std::cos(a), _center.y + kKnobReach * std::sin(a)};
    if (_thumb) _thumb->setPosition(p);
}

void Joystick::resetJoystick() { updateVelocity(_center); }

bool Joystick::handleLastTouch() {
    bool wasWorking = _isWorking;
    if (_isWorking) {
        resetJoystick();
        _isWorking = false;
    }
    return wasWorking;
}

void Joystick::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        eng::Vec2 p = convertCoordinate(touch->locationInView());
        if (isPointInCircle(p, _center, kCaptureRadius)) {
            ENG_LOG("onBegan");
            // Landing changes neither velocity nor knob; they follow from the finger's first move.
            _isWorking = true;
            _touchId = touch->id();
            return;
        }
        if (touch->id() == _touchId) return;
    }
}

void Joystick::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (!_isWorking) return;
    for (eng::Touch* touch : touches) {
        if (touch->id() == _touchId) updateVelocity(convertCoordinate(touch->locationInView()));
    }
}

void Joystick::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        if (touch->id() != _touchId) continue;
        ENG_LOG("onEnded");
        // _touchId outlives the release, so a later end with the same id can come through here;
        // handleLastTouch() then finds the stick idle and changes nothing.
        handleLastTouch();
    }
}

void Joystick::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        if (touch->id() != _touchId) continue;
        ENG_LOG("onCancelled");
        handleLastTouch();
    }
}

void Joystick::setSeeThrough(bool on) {
    if (on == seeThrough_) return;
    seeThrough_ = on;
    constexpr int kTagFade = 1;
    constexpr double kFadeSeconds = 0.15;
    for (eng::Node* part : {getChildByName("bgControl"), static_cast<eng::Node*>(_thumb)}) {
        if (!part) continue;
        // A fade still running towards the other opacity has to stop first, or the two would both
        // set the part's opacity.
        part->stopActionByTag(kTagFade);
        eng::Action* fade = eng::FadeTo::create(kFadeSeconds, on ? kSeeThroughOpacity : 255);
        fade->setTag(kTagFade);
        part->runAction(fade);
    }
}
