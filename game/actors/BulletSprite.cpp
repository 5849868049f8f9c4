/*
 * Places a bullet ahead of its shooter, gives it a body and starts a timed flight that ends with
 * the bullet removing itself.
 */
#include "game/actors/BulletSprite.h"

#include "engine/actions/Actions.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/actors/Facing.h"
#include "game/data/PhysicsCode.h"

BulletSprite::BulletSprite() = default;
BulletSprite::~BulletSprite() = default;

bool BulletSprite::init(eng::Vec2 from, eng::Vec2 direction, int tag, const char* frameName, int damage) {
    if (!eng::Sprite::init()) return false;
    _damage = damage;
    setFrame(eng::SpriteFrameCache::instance().frame(frameName ? frameName : ""));
    // The length of direction counts: a unit vector starts 10 units out and flies 100 more, one of
    // length 2 doubles both.
    setPosition(from + direction * 10);
    setRotation(roughRotationFacing(direction));

    eng::PhysicsBody::attach(
        this, eng::PhysicsBody::create(
                  {.size = boundingBox().size, .kind = PhysicsCode::kAlienBullet, .tag = tag, .bullet = true}));

    runAction(eng::Sequence::create({eng::MoveBy::create(1.0, direction * 100), eng::RemoveSelf::create()}));
    return true;
}
