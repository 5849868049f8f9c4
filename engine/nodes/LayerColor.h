#pragma once
// A layer filled with one colour over the visible area (or a size of its own).
#include "engine/nodes/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    // The alpha of the colour becomes the layer's opacity.
    [[nodiscard]] static LayerColor* create(Color4 color);
    [[nodiscard]] static LayerColor* create(Color4 color, Size size);
    [[nodiscard]] bool initWithColor(Color4 color);
    [[nodiscard]] bool initWithColor(Color4 color, Size size);

    void draw(Renderer& renderer, const Transform& world) override;

protected:
    LayerColor() = default;
};

}  // namespace eng
