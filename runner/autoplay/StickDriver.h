#pragma once
// The bot's two thumbs: one finger on the move stick, one on the fire stick, put down, moved and
// lifted like a player's. Directions are held to a fixed set of headings and kept until the wanted
// heading has clearly left the current one, so a steady walk or aim is a few touch events rather
// than one every frame (which keeps recordings of bot runs small).
#include <optional>
#include <vector>

#include "engine/app/StickFinger.h"
#include "engine/base/Geometry.h"
#include "engine/input/InputEvent.h"

namespace eng {
struct ScreenMapping;
}

class StickDriver {
public:
    // Ids of the bot's fingers, clear of the mouse, real fingers and the keyboard's and gamepad's.
    static constexpr int kMoveFingerId = 200;
    static constexpr int kFireFingerId = 201;
    static constexpr int kMoveHeadings = 32;
    static constexpr int kAimHeadings = 720;

    StickDriver();

    // move: the way to walk (zero to stand); aim: the way to shoot, none to stop firing.
    void drive(eng::Vec2 move, std::optional<eng::Vec2> aim, const eng::ScreenMapping& screen,
               std::vector<eng::InputEvent>& out);
    // Both fingers off the screen.
    void release(const eng::ScreenMapping& screen, std::vector<eng::InputEvent>& out);

    // The heading nearest to `direction` among `headings` evenly spaced ones, unless `current` (an
    // index, or -1) is still within 0.75 of a step of it.
    static int heading(eng::Vec2 direction, int headings, int current);
    static eng::Vec2 headingVector(int index, int headings);

private:
    eng::StickFinger move_;
    eng::StickFinger fire_;
    int moveHeading_ = -1;
    int aimHeading_ = -1;
};
