#pragma once
// A pick-up lying on the map: gold, coin, health or one gun's ammunition. It pops up from scale 0
// to full size in 0.5 s; the play layer picks it up by distance (it has no body).
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "game/actors/TypeOfGift.h"
#include "game/data/GameRules.h"

class GiftSprite : public eng::Sprite {
public:
    GiftSprite();
    ~GiftSprite() override;

    // A gold, coin or health gift. Always true.
    [[nodiscard]] bool initWithGift(eng::Vec2 position, TypeOfGift type);
    // A gold gift worth `gold` (a box of the map's own coins). Always true.
    [[nodiscard]] bool initWithGold(eng::Vec2 position, int gold);
    // Ammunition for gun gunIndex (marine kind). Always true.
    [[nodiscard]] bool initForBullet(eng::Vec2 position, int gunIndex);
    int getIndexBullet() const { return _indexBullet; }

    static constexpr const char* kHeathFrame = "heath.png";

    TypeOfGift _typeGift = GIFT_GOLD;
    int _indexBullet = 0;
    // What a gold gift gives when picked up.
    int _gold = GameRules::kGoldGift;

private:
    // Scale 0 at position, then full size.
    void popUp(eng::Vec2 position);
};
