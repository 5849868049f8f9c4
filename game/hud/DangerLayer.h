#pragma once
// What the fight says to a player besides the numbers, over the map and under the controls: every
// hit on the marine flashes the marine red, flashes the screen's edges red, plays the hurt sound
// and (unless the profile turned it off) shakes the view a little; while health is below a quarter
// the edges stay red and pulse, the top bar's fill pulses and a quiet heartbeat sounds, until
// health rises again or the level stops. Nothing here draws from the game's random generator, so
// a replay plays the same level frame for frame.
#include "engine/nodes/Layer.h"

namespace eng {
class Sprite;
}

class PlayScene;

class DangerLayer : public eng::Layer {
public:
    [[nodiscard]] static DangerLayer* create(PlayScene* delegate);

    explicit DangerLayer(PlayScene* delegate);
    [[nodiscard]] bool init() override;

    // A hit on the marine: an alien's bullet or body.
    void marineHit();
    // A new level starts calm: no flash, no shake, no heartbeat.
    void reset();
    // The view's size changed: the edges cover the new visible area.
    void layOut();

    bool isLowHealth() const { return lowHealth_; }
    bool isShaking() const { return shakeFrames_ > 0; }

    // Health below this share of the maximum is low.
    static constexpr float kLowShare = 0.25f;
    // The marine's red flash, and the edges' flash: up at once, held, then gone.
    static constexpr double kMarineFlash = 0.15;
    static constexpr double kEdgeHold = 0.15, kEdgeFade = 0.25;
    // The shake: this many frames, at most this far (design units), dying away.
    static constexpr int kShakeFrames = 15;
    static constexpr float kShakeReach = 5;
    // One heartbeat every this many frames while health is low.
    static constexpr int kHeartbeatFrames = 48;

private:
    // Every frame: follows the top bar's health and runs the shake.
    void tick();
    void setLowHealth(bool on);
    void setShakeOffset(float x, float y);

    PlayScene* delegate_;           // back pointer: the play layer owns this layer
    eng::Sprite* flash_ = nullptr;  // the edges' flash of a hit
    eng::Sprite* pulse_ = nullptr;  // the edges while health is low
    bool lowHealth_ = false;
    int beatFrame_ = 0;
    int shakeFrames_ = 0;
};
