/*
 * Shows one of up to three child pictures, chosen from enabled_ and isSelected_. Changes to a flag
 * or a picture end in showState, which makes the chosen picture visible and hides the others.
 * Pictures are swapped through replace, and activate runs the callback without touching the state.
 */
#include "engine/ui/MenuItem.h"

#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Initialised.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace eng {

namespace {
constexpr Color3 kDimmed{120, 120, 120};
}  // namespace

MenuItem* MenuItem::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    MenuItem* item = initialised(new MenuItem());
    if (!item) return nullptr;
    item->setAnchorPoint({0.5f, 0.5f});
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

MenuItem* MenuItem::createWithFrames(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto sprite = [](const std::string& name) -> Node* {
        return name.empty() ? nullptr : Sprite::createWithFrame(SpriteFrameCache::instance().frame(name));
    };
    return create(sprite(normal), sprite(selected), sprite(disabled), std::move(callback));
}

void MenuItem::replace(Node*& slot, Node* image) {
    // Setting the same image again stops here, since removing it first could free it before
    // addChild takes it back.
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = image;
    if (image) {
        // Anchor and position both at zero put the picture's lower-left corner on the item's
        // origin, so it covers the content size taken from the normal picture.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    showState();
}

void MenuItem::setNormalImage(Node* image) {
    replace(normal_, image);
    // With a null image the item keeps its former content size.
    if (normal_) setContentSize(normal_->contentSize());
}

void MenuItem::setSelectedImage(Node* image) { replace(selected_, image); }
void MenuItem::setDisabledImage(Node* image) { replace(disabled_, image); }

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Otherwise an item disabled under a finger would come back looking selected when enabled
    // again.
    if (!enabled) isSelected_ = false;
    showState();
}

void MenuItem::select() {
    isSelected_ = true;
    showState();
}

void MenuItem::unselect() {
    isSelected_ = false;
    showState();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item or its menu
    // Calling a copy lets the callback replace callback_ through setCallback without destroying
    // the function that is running.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::showState() {
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (isSelected_ && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
    // Without a picture of its own a disabled item shows its normal one dimmed, so that it never
    // looks like one that can be pressed.
    if (normal_ && !disabled_) normal_->setColor(enabled_ ? Color3::white() : kDimmed);
}

}  // namespace eng
