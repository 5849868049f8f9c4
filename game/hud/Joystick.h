#pragma once
// An on-screen thumb stick. It captures one finger that lands within 32 of its centre, follows only
// that finger and publishes a velocity of length at most 1, which the play layer polls together
// with the id of the touch it follows. The layer stays at the scene origin, unscaled: touches are
// compared with the centre in scene coordinates.
//
// A cancelled touch it follows releases it as an ending one does; in both cases the touch id stays
// until setDefaultId(), so the play layer can still tell that the touch was this stick's.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Sprite;
class Touch;
}  // namespace eng

class Joystick : public eng::Layer {
public:
    Joystick();
    ~Joystick() override;

    using eng::Layer::init;

    // Centre at (x + 75, y + 75); defaultId -999 makes the move stick's knob, any other the fire
    // stick's.
    [[nodiscard]] bool init(int x, int y, int defaultId);
    // The view's size changed: the stick stands where init(x, y) would put it, its knob where it
    // was relative to the centre; a finger holding it keeps it and its velocity.
    void placeAt(int x, int y);

    // Distance from point to center at most radius.
    static bool isPointInCircle(eng::Vec2 point, eng::Vec2 center, float radius);
    // View coordinates (origin top left) to scene coordinates.
    static eng::Vec2 convertCoordinate(eng::Vec2 point);

    // Velocity and knob from a finger at p (scene coordinates).
    void updateVelocity(eng::Vec2 p);
    // Velocity (0, 0), knob at the centre.
    void resetJoystick();
    // Releases a held stick; returns whether it was held.
    bool handleLastTouch();
    void setDefaultId() { _touchId = _defaultId; }
    bool getIsWorking() const { return _isWorking; }
    // While something that matters lies under the stick, its ring and knob fade so that a player
    // sees through them; they come back when it has gone. The stick works the same either way.
    void setSeeThrough(bool on);
    bool isSeeThrough() const { return seeThrough_; }
    // How far from the centre the ring covers what lies under it.
    static constexpr float kRingRadius = 53;
    static constexpr uint8_t kSeeThroughOpacity = 80;

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    static constexpr int kMoveId = -999;
    static constexpr int kFireId = -888;

    eng::Vec2 _velocity;
    int _touchId = 0;
    int _defaultId = 0;
    eng::Vec2 _center;
    eng::Sprite* _thumb = nullptr;
    bool _isWorking = false;

private:
    bool seeThrough_ = false;
};
