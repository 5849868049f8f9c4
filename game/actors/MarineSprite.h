#pragma once
// The player's marine: its look per marine kind, facing, walk and fire cadences, hurt blink and the
// director pointer that circles it toward the objective. The play layer moves, steers and damages
// it; move() only animates.
//
// Made with the plain constructor and init(); the play layer keeps that first reference for its
// own life. Nothing is drawn until reload().
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "game/data/StateMission.h"

class MarineSprite : public eng::Sprite {
public:
    MarineSprite();
    ~MarineSprite() override;

    [[nodiscard]] bool init() override;
    // (Re)builds the marine of kind at map point (x, y); the director pointer joins parent.
    void reload(int kind, float x, float y, StateMission mission, eng::Node* parent);
    // Fire animation, bullet anchor, health and damage of the current kind.
    void reloadBaseMarine();
    // Another kind in place; ignored before the first reload.
    void changeMarine(int kind);
    // One walk-animation call; every fifth call shows the next frame.
    void move();
    // One firing attempt; true when a shot is to be made now.
    bool fire();
    // Turns the director pointer toward target (same node space as the marine).
    void direction(eng::Vec2 target);
    void setDirector(bool on);
    // Hurt blink of times fade-out/fade-in rounds; health lives in the top bar.
    void getDamge(int times);
    void death();

    // Facing; only its angle is used. Written by the play layer every step.
    eng::Vec2 _direction;
    int _heath = 0;
    int _damage = 0;
    int _indexMarine = 0;
    bool _isDirector = false;
    // Anchor the play layer gives each bullet this marine fires.
    eng::Vec2 _anchorBullet;
    int _indexFrame = 0;
    int _countMove = 0;
    int _countFire = 0;
    // Walk frames 0 to 3, muzzle-flash frame 4; a missing frame keeps its slot as null.
    std::vector<eng::RefPtr<eng::SpriteFrame>> _frames;
    const char* _nameFire = nullptr;
    // Child of the node given to reload, not of the marine. Held here too: a level without a marine
    // start keeps the old pointer after its map has gone.
    eng::RefPtr<eng::Sprite> _cursor;

    // Action tag of the hurt blink.
    static constexpr int kTagBlink = 1000;

    static constexpr int kKinds = 5;
    static constexpr int kFrameCount = 5;
    // Atlas frame index (0 to kFrameCount - 1) of marine kind (0 to kKinds - 1).
    static std::string frameName(int kind, int index);
    static constexpr const char* kCursorFrame = "cursor.png";
    static constexpr const char* kDeathFrame = "marinedeath.png";

private:
    void faceDirection();
};
