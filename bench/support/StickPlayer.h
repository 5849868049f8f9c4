#pragma once
// A scripted thumb on each stick of the play layer, as a player's fingers would be: the move stick
// held and turned to a new direction every second, the fire stick held with the aim sweeping round.
// Touches go through the director's input queue in screen pixels, so the sticks, the play layer's
// touch handlers and the timers see what they see on a phone.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/input/InputEvent.h"

class StickPlayer {
public:
    // Touch ids of the two fingers.
    static constexpr int kMoveFinger = 1;
    static constexpr int kFireFinger = 2;

    StickPlayer(bool walk, bool fire) : walk_(walk), fire_(fire) {}
    // Queues this frame's touches; call before each tick.
    void beforeFrame();
    // Lifts both fingers (for a level that is built again) and queues the lifts.
    void letGo();

    // Centres of the play layer's sticks in scene coordinates.
    static eng::Vec2 moveStickCentre();
    static eng::Vec2 fireStickCentre();
    // Scene coordinates to the screen pixels touches arrive in.
    static eng::Vec2 toView(eng::Vec2 scenePoint);
    static void queue(eng::InputEvent::Type type, int id, eng::Vec2 scenePoint);

private:
    bool walk_;
    bool fire_;
    bool down_ = false;
    uint64_t frame_ = 0;
};
