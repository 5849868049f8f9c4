#pragma once
// An alien's bullet: flies along its direction for one second, then goes.
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

class BulletSprite : public eng::Sprite {
public:
    BulletSprite();
    ~BulletSprite() override;

    using eng::Sprite::init;

    // Starts 10 directions away from from, drawn with the atlas frame frameName; its body carries
    // tag. Always true.
    [[nodiscard]] bool init(eng::Vec2 from, eng::Vec2 direction, int tag, const char* frameName, int damage);

    // Health the bullet takes from the marine.
    int _damage = 0;
};
