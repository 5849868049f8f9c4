/*
 * Sets up a breakable box with a random picture from its series and a static body, then counts its
 * health down to zero. Breaking takes only the body out of the world; the sprite itself stays on
 * its parent.
 */
#include "game/actors/BoxSprite.h"

#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/data/PhysicsCode.h"

BoxSprite::BoxSprite() = default;
BoxSprite::~BoxSprite() = default;

bool BoxSprite::init(eng::Vec2 position, bool vip) {
    if (!eng::Sprite::init()) return false;
    const FrameSeries& series = vip ? kVipFrames : kNormalFrames;
    setFrame(eng::SpriteFrameCache::instance().frame(series.name(eng::Random::between(series.first, series.last))));
    _heath = 2;
    _isVip = vip;

    eng::PhysicsBody::attach(this,
                             eng::PhysicsBody::create({.size = {32, 32}, .dynamic = false, .kind = PhysicsCode::kBox}));

    setPosition(position);
    return true;
}

bool BoxSprite::addHeath(int delta) {
    // A broken box takes no further hits and is not reported broken twice.
    if (_heath == 0) return false;
    // From health 2, a delta of -1 leaves 1 and returns false; a second -1 lands on 0 and returns
    // true.
    if (_heath + delta > 0) {
        _heath += delta;
    } else {
        _heath = 0;
    }
    if (_heath != 0) return false;
    if (eng::PhysicsBody* body = eng::PhysicsBody::of(this)) body->removeFromWorld();
    return true;
}
