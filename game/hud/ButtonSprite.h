#pragma once
// A sprite that takes touches by itself: it claims and swallows a touch that begins inside its
// bounding box and reports that touch's end wherever it happens. Its listener has a fixed priority
// but is tied to the button, so it hears only while the button is in the running scene and visible,
// and goes with it.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

namespace eng {
class Touch;
}

class ButtonSprite : public eng::Sprite {
public:
    // A button showing the atlas frame frameName, held by the release pool; null when the sprite
    // cannot be set up.
    [[nodiscard]] static ButtonSprite* create(const std::string& frameName);

    void initOptions();
    void addEvents();
    // A claimed touch ended.
    void touchEvent(eng::Touch* touch, eng::Vec2 point);

    static constexpr int kPriority = 30;

protected:
    ButtonSprite() = default;
    ~ButtonSprite() override;
};
