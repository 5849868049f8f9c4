#pragma once
// A breakable crate, normal or VIP; two hits break it.
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FrameSeries.h"

class BoxSprite : public eng::Sprite {
public:
    BoxSprite();
    ~BoxSprite() override;

    using eng::Sprite::init;

    // A box at position with a static body of its own. Always true.
    [[nodiscard]] bool init(eng::Vec2 position, bool vip);
    // Applies a hit; true when the box breaks by this call (its body then leaves the world).
    bool addHeath(int delta);
    bool getIsVip() const { return _isVip; }
    // The gold a box of the map's own coins drops; 0 for a box whose gift is drawn at random.
    void setGold(int gold) { _gold = gold; }
    int gold() const { return _gold; }

    // Each box shows one of its series, picked at random.
    static constexpr FrameSeries kVipFrames{"box_vip_%d.png", 1, 3};
    static constexpr FrameSeries kNormalFrames{"box_nor_%d.png", 1, 4};

    int _heath = 0;
    bool _isVip = false;
    int _gold = 0;
};
