#pragma once
// The view's geometry as the input adapters need it: the screen in pixels (origin top left), the
// design units the game lays its scenes out in (origin bottom left, fixed height) and the game's
// two on-screen sticks, which devices without fingers (keys, gamepads) hold virtual fingers on. Taken from the running
// view each frame, so a resized window maps at once; tests make one by hand.
#include "engine/base/Geometry.h"

namespace eng {

class GLView;

struct ScreenMapping {
    float frameWidth = 800;
    float frameHeight = 480;
    // Screen pixels per design unit.
    float scale = 1;
    // Screen pixels per point of the window (the mouse's coordinates), across and up.
    Vec2 pixelsPerPoint{1, 1};
    // The width the screen on show was laid out for, and the black bars left and below it (in
    // pixels) when a resized window shows it letterboxed.
    float visibleWidth = 800;
    Vec2 margin;
    // Where the two sticks are now, in design units, and whether they are on screen at all (only
    // while a level is being played). fromView leaves them off screen: the game locates them.
    bool sticksShown = true;
    Vec2 moveStick;
    Vec2 fireStick;

    static ScreenMapping fromView(const GLView& view);
    Vec2 sceneToView(Vec2 scenePoint) const;
};

}  // namespace eng
