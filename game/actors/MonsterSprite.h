#pragma once
// One alien. It knows how to take a step with its walk animation, fire on a fixed cadence, lose
// health and die with a fade; when and where to step or fire is the play layer's decision.
//
// Made with the plain constructor and init(kind, x, y); the play layer gives it its body and adds
// it to the map.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"

class NpcData;

class MonsterSprite : public eng::Sprite {
public:
    MonsterSprite();
    ~MonsterSprite() override;

    using eng::Sprite::init;

    // An alien of kind (index into the alien table) placed at (x + 20, y + 12). Always true.
    [[nodiscard]] bool init(int kind, int x, int y);
    // One walking call; every fifth call turns toward step, shows the next frame and moves by step.
    void move(eng::Vec2 step);
    // One firing call; every 21st call adds a bullet flying along direction to parent, tagged tag.
    bool fire(eng::Node* parent, eng::Vec2 direction, int tag);
    // Applies a health change; true when the alien dies by this call.
    bool addHeath(int delta);
    bool getIsFire() const { return _isFire; }
    // What a player sees of a bullet's hit that did not kill: the alien flashes white for a moment
    // and a small health bar above it shows what is left. Changes no rule.
    void showHit();
    // The white flash is on, or the health bar is shown.
    bool isFlashing() const;
    bool isHealthBarShown() const;
    // Share of the health bar filled, 0 to 1.
    float healthBarShare() const;

    static constexpr double kFlashSeconds = 0.06;
    // The white frame of a walk frame: its name with this in front.
    static constexpr const char* kHitFramePrefix = "hit_";

    // Walk frame index (0 to the kind's maxAnim) of an animated kind; the one frame of any other.
    static std::string walkFrameName(const NpcData& npc, int index);

    int _indexMonster = 0;
    int _heath = 0;
    // Contact damage of kinds that do not shoot.
    int _damage = 0;
    bool _isFire = false;
    int _maxAnim = 0;
    int _indexFrame = 0;
    int _countMove = 0;
    int _countFire = 0;
    // Walk frames 0 to _maxAnim, then the death frame, then the bullet frame; a missing frame keeps
    // its slot as null.
    std::vector<eng::RefPtr<eng::SpriteFrame>> _frames;
    const char* _nameBullet = nullptr;

private:
    // Keeps the health bar level and above the alien, however the alien is turned.
    void placeHealthBar();

    int maxHeath_ = 0;
    // The white frames of the walk frames, by walk frame index.
    std::vector<eng::RefPtr<eng::SpriteFrame>> hitFrames_;
    // Children made at the first hit.
    eng::Sprite* flash_ = nullptr;
    eng::Node* bar_ = nullptr;
    eng::Sprite* barFill_ = nullptr;
};
