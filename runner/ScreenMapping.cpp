/*
 * Copies the view's current geometry into a plain value and turns scene points into screen pixels.
 */
#include "runner/ScreenMapping.h"

#include "engine/app/GLView.h"
#include "runner/StickLayout.h"

ScreenMapping ScreenMapping::fromView(const eng::GLView& view) {
    ScreenMapping m;
    m.frameWidth = view.frameSize().width;
    m.frameHeight = view.frameSize().height;
    m.scale = view.shownScale();
    m.visibleWidth = view.shownWidth();
    m.margin = view.shownMargin();
    m.moveStick = StickLayout::moveCentre();
    m.fireStick = StickLayout::fireCentre(m.visibleWidth);
    return m;
}

eng::Vec2 ScreenMapping::sceneToView(eng::Vec2 p) const {
    // Scene y grows upward, pixel y downward: at frame height 480, scale 1 and no margin, y 115
    // lands on 365.
    return {margin.x + p.x * scale, frameHeight - margin.y - p.y * scale};
}
