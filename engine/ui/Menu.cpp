/*
 * Routes one touch at a time to the menu's items. init wires a swallowing listener to the touch
 * methods, onEnter registers it and onExit takes it off. touchBegan finds an item through itemAt
 * and keeps it in tracked_; moves then only switch that item's selected state, and an end or a
 * cancel empties tracked_, which lets the next touch in.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Initialised.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/SceneServices.h"
#include "engine/ui/MenuItem.h"

namespace eng {

Menu* Menu::create() { return create({}); }

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    Menu* menu = initialised(new Menu());
    if (!menu) return nullptr;
    for (MenuItem* item : items) menu->addItem(item);
    return menu;
}

void Menu::addItem(MenuItem* item) { addChild(item); }

bool Menu::init() {
    if (!Node::init()) return false;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onBegan = [this](Touch* t) { return touchBegan(t); };
    listener_->onMoved = [this](Touch* t) { touchMoved(t); };
    listener_->onEnded = [this](Touch* t) { touchEnded(t); };
    listener_->onCancelled = [this](Touch*) { touchCancelled(); };
    return true;
}

Menu::~Menu() {
    // listener_ is still null here if Node::init failed.
    if (listener_ && listener_->isRegistered())
        SceneServices::instance().eventDispatcher().removeListener(listener_.get());
}

void Menu::onEnter() {
    Node::onEnter();
    SceneServices::instance().eventDispatcher().addSceneGraphListener(listener_.get(), this);
}

void Menu::onExit() {
    // Leaving in the middle of a touch must empty tracked_, or touchBegan would refuse each touch
    // after the menu comes back.
    touchCancelled();
    SceneServices::instance().eventDispatcher().removeListener(listener_.get());
    Node::onExit();
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // The item drawn last is on top.
    const auto& items = children();
    // The test comes before the decrement, so with three children i runs 2, 1, 0, and an empty
    // list is skipped without the unsigned index wrapping.
    for (size_t i = items.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(items[i]);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (!enabled_ || tracked_ || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch->location());
    if (!item) return false;
    tracked_ = item;
    item->select();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracked_) return;
    bool on = tracked_->isEnabled() && tracked_->containsWorldPoint(touch->location());
    if (on && !tracked_->isSelected()) tracked_->select();
    if (!on && tracked_->isSelected()) tracked_->unselect();
}

void Menu::touchEnded(Touch* touch) {
    // tracked_ is emptied before the callback can run, and the local reference keeps the item
    // alive through activate.
    RefPtr<MenuItem> item = std::move(tracked_);
    if (!item) return;
    item->unselect();
    if (enabled_ && item->isEnabled() && item->isVisibleInTree() && item->containsWorldPoint(touch->location()))
        item->activate();
}

void Menu::touchCancelled() {
    RefPtr<MenuItem> item = std::move(tracked_);
    if (item) item->unselect();
}

}  // namespace eng
