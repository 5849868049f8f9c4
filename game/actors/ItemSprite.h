#pragma once
// A fixed object of the level map: a mission item, the pay point or an alien hole. A hole has
// health and a small health bar, and while active spawns a wave of aliens on each 8 s tick through
// its delegate, the play layer.
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "game/actors/TypeOfItem.h"
#include "game/data/FrameSeries.h"

class PlayScene;

class ItemSprite : public eng::Sprite {
public:
    ItemSprite();
    ~ItemSprite() override;

    virtual PlayScene* getDelegate();
    virtual void setDelegate(PlayScene* delegate);

    using eng::Sprite::init;

    // Look of the kind at (x, y); level is not used. Always true.
    [[nodiscard]] bool init(float x, float y, TypeOfItem type, int level);
    // Hole state from the map's properties; starts the spawn timer.
    void initForHole(int heath, int loop, int num, int max, int min, int radius);
    void setAutoRun(bool on) { _isAutoRun = on; }
    // true stops the spawn timer, false starts it again with a full interval.
    void stopAutoRun(bool stop);
    // Applies a hit; true when the hole is destroyed by this call.
    bool addHeath(int delta);
    // The small twinkle: a new sprite at position, not yet added to any parent.
    [[nodiscard]] static eng::Sprite* createEffectFire(eng::Vec2 position);

    // Built on the first pay point and the first hole.
    static constexpr NamedAnimation kPayAnimation{"PAY_ITEM", {"pay%d.png", 1, 20}, 0.1};
    static constexpr NamedAnimation kSparkAnimation{"ELECTRIC_HOLE", {"electric1%d.png", 1, 13}, 0.1};
    static constexpr const char* kItemFrame = "item.png";
    static constexpr const char* kHoleFrame = "hole.png";

    TypeOfItem _typeItem = ITEM_NORMAL;
    // Back pointer; the play layer outlives its items.
    PlayScene* _delegate = nullptr;
    bool _isAutoRun = false;
    int _heath = 0;
    float _widthPerHeath = 0;
    int _countLoop = 0;
    int _loop = 0;
    int _numMonster = 0;
    int _maxMonster = 0;
    int _minMonster = 0;
    int _radius = 0;

private:
    // The spawn timer's function.
    void spawnWave(float seconds);

    bool destroyed_ = false;
};
