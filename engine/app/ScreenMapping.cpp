#include "engine/app/ScreenMapping.h"

#include "engine/app/GLView.h"

namespace eng {

ScreenMapping ScreenMapping::fromView(const GLView& view) {
    ScreenMapping m;
    m.frameWidth = view.frameSize().width;
    m.frameHeight = view.frameSize().height;
    m.scale = view.shownScale();
    m.pixelsPerPoint = view.pixelsPerPoint();
    m.visibleWidth = view.shownWidth();
    m.margin = view.shownMargin();
    // Where the sticks are is the game's to say (WindowInput's stick locator).
    m.sticksShown = false;
    return m;
}

Vec2 ScreenMapping::sceneToView(Vec2 p) const { return {margin.x + p.x * scale, frameHeight - margin.y - p.y * scale}; }

}  // namespace eng
