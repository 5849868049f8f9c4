/*
 * A scene node that shows one of up to three pictures and calls a listener when a touch ends on
 * it. The touch callbacks set up in init() keep pressed_ current, and draw() picks the picture
 * from it and enabled_. The touch listener is registered only between onEnter() and onExit(), so a
 * button outside the running scene gets no touches.
 */
#include "engine/ui/Button.h"

#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Initialised.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/SceneServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* Button::picture(const std::string& name, Source source) {
    if (name.empty()) return nullptr;
    if (source == Source::Frame) return SpriteFrameCache::instance().frame(name);
    return SpriteFrameCache::instance().pictureFrame(name);
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       Source source) {
    SpriteFrame* normalFrame = picture(normal, source);
    if (!normalFrame) return nullptr;
    Button* button = initialised(new Button(), [&](Button& made) {
        // Set before init(), which takes the content size from this frame.
        made.normal_ = normalFrame;
        return made.init();
    });
    if (!button) return nullptr;
    // These two may stay null; draw() then falls back to the normal picture.
    button->pressedFrame_ = picture(pressed, source);
    button->disabled_ = picture(disabled, source);
    return button;
}

bool Button::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(normal_->originalSize());
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onBegan = [this](Touch* t) {
        if (!enabled_ || !isVisibleInTree() || !hits(t->location())) return false;
        pressed_ = true;
        return true;
    };
    listener_->onMoved = [this](Touch* t) { pressed_ = hits(t->location()); };
    listener_->onEnded = [this](Touch* t) {
        pressed_ = false;
        if (!enabled_ || !hits(t->location()) || !click_) return;
        RefPtr<Button> keep(this);  // the listener may remove the button
        // A copy, so the callable outlives its own call even if it replaces click_.
        ClickListener click = click_;
        click(this);
    };
    listener_->onCancelled = [this](Touch*) { pressed_ = false; };
    return true;
}

Button::~Button() {
    // The callbacks hold a bare this, so a listener still registered must not outlive the button.
    if (listener_ && listener_->isRegistered())
        SceneServices::instance().eventDispatcher().removeListener(listener_.get());
}

bool Button::hits(Vec2 worldPoint) const {
    if (!containsWorldPoint(worldPoint)) return false;
    // The custom area can only narrow the node's rectangle, and it receives the point in the
    // button's own coordinates.
    return !hitArea_ || hitArea_(convertToNodeSpace(worldPoint));
}

void Button::onEnter() {
    Node::onEnter();
    SceneServices::instance().eventDispatcher().addSceneGraphListener(listener_.get(), this);
}

void Button::onExit() {
    pressed_ = false;
    SceneServices::instance().eventDispatcher().removeListener(listener_.get());
    Node::onExit();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) pressed_ = false;
}

void Button::draw(Renderer& renderer, const Transform& world) {
    SpriteFrame* frame = normal_.get();
    if (!enabled_ && disabled_)
        frame = disabled_.get();
    else if (pressed_ && pressedFrame_)
        frame = pressedFrame_.get();
    QuadStyle style{color(), displayedOpacity(), isFlippedX()};
    // Every picture is drawn over the normal one's size, so children keep their places.
    Size size = contentSize();
    const DrawnFrom from{world, frame, size, style.tint, style.opacity, style.flipX};
    // With the same inputs as last time the kept drawing is reused; if the renderer cannot replay
    // it, the quad is recorded again below.
    if (from == drawnFrom_ && renderer.drawKept(kept_)) return;
    drawnFrom_ = from;
    Size original = frame->originalSize();
    Rect quad = frame->trimmedRectInOriginal();
    // Guards the division. For a 100-wide button and a 50-wide pressed picture, sx is 2, so a
    // trimmed part at x 5, 40 wide, is drawn at x 10, 80 wide.
    if (original.width > 0 && original.height > 0) {
        float sx = size.width / original.width, sy = size.height / original.height;
        quad = Rect(quad.origin.x * sx, quad.origin.y * sy, quad.size.width * sx, quad.size.height * sy);
    }
    renderer.beginKeeping(kept_);
    renderer.drawTexture(frame->texture(), frame->textureRegion(), frame->isRotated(), quad, world, style);
    renderer.endKeeping();
}

}  // namespace eng
