/*
 * Paints one rectangle over a layer's content area. The colour given at creation is split into the
 * node's colour and opacity, which each draw reads again.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/base/Initialised.h"
#include "engine/nodes/SceneServices.h"
#include "engine/render/Renderer.h"

namespace eng {

LayerColor* LayerColor::create(Color4 color) {
    return initialised(new LayerColor(), [&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(Color4 color, Size size) {
    return initialised(new LayerColor(), [&](LayerColor& layer) { return layer.initWithColor(color, size); });
}

bool LayerColor::initWithColor(Color4 color) { return initWithColor(color, SceneServices::instance().visibleSize()); }

bool LayerColor::initWithColor(Color4 color, Size size) {
    if (!Layer::init()) return false;
    // Must follow Layer::init(), which has just set the visible size.
    setContentSize(size);
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Transform& world) {
    Color3 c = color();
    // Through displayedOpacity() the fill also fades with ancestors that cascade their opacity.
    renderer.fillRect({0, 0, contentSize().width, contentSize().height}, world, {c.r, c.g, c.b, displayedOpacity()});
}

}  // namespace eng
