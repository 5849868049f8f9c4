#pragma once
// A push button: a picture (normal, and optionally pressed and disabled ones), any children placed
// in the button's own space (origin at the picture's lower-left corner), a tag and a click
// listener. It claims and swallows a touch that begins on it while it is enabled and it and its
// ancestors are visible; the click comes when that touch ends on it.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/QuadCache.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Touch;
class TouchListener;

class Button : public Node {
public:
    using ClickListener = std::function<void(Button* sender)>;
    enum class Source { File, Frame };

    // Pictures from files in the content pack (or atlas frame names with Source::Frame); empty names
    // mean no such picture. Null when the normal picture cannot be had.
    [[nodiscard]] static Button* create(const std::string& normal, const std::string& pressed = "",
                                        const std::string& disabled = "", Source source = Source::File);
    [[nodiscard]] bool init() override;

    void setClickListener(ClickListener listener) { click_ = std::move(listener); }
    // Where on the button a touch counts, for a picture that is not its whole rectangle or that
    // overlaps its neighbours: asked with a point in the button's own space, inside its rectangle.
    // Without one, the whole rectangle counts.
    using HitArea = std::function<bool(Vec2 local)>;
    void setHitArea(HitArea area) { hitArea_ = std::move(area); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }

    void draw(Renderer& renderer, const Transform& world) override;
    void onEnter() override;
    void onExit() override;

protected:
    Button() = default;
    ~Button() override;

private:
    static SpriteFrame* picture(const std::string& name, Source source);
    bool hits(Vec2 worldPoint) const;
    // What the kept quad was built from.
    struct DrawnFrom {
        Transform world;
        const SpriteFrame* frame = nullptr;
        Size size;
        Color3 tint;
        uint8_t opacity = 0;
        bool flipX = false;
        bool operator==(const DrawnFrom&) const = default;
    };

    RefPtr<SpriteFrame> normal_, pressedFrame_, disabled_;
    RefPtr<TouchListener> listener_;
    ClickListener click_;
    HitArea hitArea_;
    bool enabled_ = true;
    bool pressed_ = false;
    QuadCache kept_;
    DrawnFrom drawnFrom_;
};

}  // namespace eng
