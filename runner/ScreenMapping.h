#pragma once
// The view's geometry as the input adapters need it: the screen in pixels (origin top left), the
// design units the game lays its scenes out in (origin bottom left, fixed height) and the two
// sticks. Taken from the running view each frame, so a resized window maps at once; tests make one
// by hand.
#include "engine/base/Geometry.h"

namespace eng {
class GLView;
}

struct ScreenMapping {
    float frameWidth = 800;
    float frameHeight = 480;
    // Screen pixels per design unit.
    float scale = 1;
    // The width the screen on show was laid out for, and the black bars left and below it (in
    // pixels) when a resized window shows it letterboxed.
    float visibleWidth = 800;
    eng::Vec2 margin;
    // Where the two sticks are now, in design units, and whether they are on screen at all (only
    // while a level is being played). fromView puts them where the play screen lays them out.
    bool sticksShown = true;
    eng::Vec2 moveStick;
    eng::Vec2 fireStick;

    static ScreenMapping fromView(const eng::GLView& view);
    eng::Vec2 sceneToView(eng::Vec2 scenePoint) const;
};
