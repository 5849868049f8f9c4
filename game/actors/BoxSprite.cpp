#include "game/actors/BoxSprite.h"

#include <cstdio>

#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/play/PhysicsCode.h"

BoxSprite::BoxSprite() = default;
BoxSprite::~BoxSprite() = default;

bool BoxSprite::init(eng::Vec2 position, bool vip) {
    if (!eng::Sprite::init()) return false;
    char name[32];
    if (vip) {
        std::snprintf(name, sizeof name, "box_vip_%d.png", eng::Random::between(1, 3));
    } else {
        std::snprintf(name, sizeof name, "box_nor_%d.png", eng::Random::between(1, 4));
    }
    setFrame(eng::SpriteFrameCache::instance().frame(name));
    _heath = 2;
    _isVip = vip;

    eng::PhysicsBody* body = eng::PhysicsBody::createBox({32, 32});
    body->setDynamic(false);
    body->setContactTestBitmask(PhysicsCode::BOX);
    eng::PhysicsBody::attach(this, body);

    setPosition(position);
    return true;
}

bool BoxSprite::addHeath(int delta) {
    // A broken box takes no further hits and is not reported broken twice.
    if (_heath == 0) return false;
    if (_heath + delta > 0) {
        _heath += delta;
    } else {
        _heath = 0;
    }
    if (_heath != 0) return false;
    if (eng::PhysicsBody* body = eng::PhysicsBody::of(this)) body->removeFromWorld();
    return true;
}
