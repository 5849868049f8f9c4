/*
 * Turns a layer's touch and key switches into listeners registered with the event dispatcher
 * against the layer itself. Their lambdas capture the bare layer pointer and forward to the
 * virtual handlers, so a subclass only overrides handlers. The mode decides which of the two touch
 * listeners is made, and the stored pointers are what later removal works from.
 */
#include "engine/nodes/Layer.h"

#include "engine/base/Initialised.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchAllAtOnceListener.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/SceneServices.h"

namespace eng {

Layer::~Layer() = default;

Layer* Layer::create() { return initialised(new Layer()); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(SceneServices::instance().visibleSize());
    return true;
}

void Layer::setTouchEnabled(bool on) {
    // A repeated call with the same value stops here; otherwise a second enable would register
    // another listener and overwrite the pointer needed to remove the first.
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (on) {
        addTouchListener();
    } else {
        removeTouchListener();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // With touch already on, the new mode applies at once by swapping listeners; with touch off it
    // is only stored for the next enable.
    if (touchEnabled_) {
        removeTouchListener();
        addTouchListener();
    }
}

void Layer::addTouchListener() {
    EventDispatcher& dispatcher = SceneServices::instance().eventDispatcher();
    if (mode_ == TouchMode::OneByOne) {
        oneByOne_ = TouchListener::create();
        // A touch claimed through onTouchBegan goes to no other listener; the default handler
        // returns false and lets it pass.
        oneByOne_->setSwallowTouches(true);
        oneByOne_->onBegan = [this](Touch* t) { return onTouchBegan(t); };
        oneByOne_->onMoved = [this](Touch* t) { onTouchMoved(t); };
        oneByOne_->onEnded = [this](Touch* t) { onTouchEnded(t); };
        oneByOne_->onCancelled = [this](Touch* t) { onTouchCancelled(t); };
        dispatcher.addSceneGraphListener(oneByOne_, this);
    } else {
        allAtOnce_ = TouchAllAtOnceListener::create();
        allAtOnce_->onBegan = [this](const std::vector<Touch*>& t) { onTouchesBegan(t); };
        allAtOnce_->onMoved = [this](const std::vector<Touch*>& t) { onTouchesMoved(t); };
        allAtOnce_->onEnded = [this](const std::vector<Touch*>& t) { onTouchesEnded(t); };
        allAtOnce_->onCancelled = [this](const std::vector<Touch*>& t) { onTouchesCancelled(t); };
        dispatcher.addSceneGraphListener(allAtOnce_, this);
    }
}

void Layer::removeTouchListener() {
    EventDispatcher& dispatcher = SceneServices::instance().eventDispatcher();
    // Both pointers are tested because setTouchMode has already changed mode_, which no longer
    // tells which listener is registered.
    if (oneByOne_) dispatcher.removeListener(oneByOne_);
    if (allAtOnce_) dispatcher.removeListener(allAtOnce_);
    oneByOne_ = nullptr;
    allAtOnce_ = nullptr;
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    EventDispatcher& dispatcher = SceneServices::instance().eventDispatcher();
    if (on) {
        keys_ = KeyListener::create();
        keys_->onReleased = [this](KeyCode key) { onKeyReleased(key); };
        dispatcher.addSceneGraphListener(keys_, this);
    } else if (keys_) {
        dispatcher.removeListener(keys_);
        keys_ = nullptr;
    }
}

void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&) {}
// A layer that does not say otherwise claims nothing.
bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::onKeyReleased(KeyCode) {}

}  // namespace eng
