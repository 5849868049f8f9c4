#include "game/hud/ButtonSprite.h"

#include "engine/app/Director.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Texture.h"

ButtonSprite* ButtonSprite::create(const std::string& frameName) {
    auto* button = new ButtonSprite();
    // An unknown frame would give a button of no size that nobody can see or press.
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().frame(frameName);
    if (!frame || !button->initWithFrame(frame)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    button->initOptions();
    button->addEvents();
    return button;
}

// The node's own destructor drops every listener tied to it, this button's included.
ButtonSprite::~ButtonSprite() = default;

void ButtonSprite::initOptions() {}

void ButtonSprite::addEvents() {
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](eng::Touch* touch) { return boundingBox().containsPoint(touch->location()); };
    listener->onEnded = [this](eng::Touch* touch) { touchEvent(touch, touch->location()); };
    // Tied to the button, so it goes when the button goes and is deaf while it is hidden.
    eng::Director::instance().eventDispatcher().addFixedListener(listener, kPriority, this);
}

void ButtonSprite::touchEvent(eng::Touch* touch, eng::Vec2 point) {
    (void)touch;
    (void)point;
    ENG_LOG("HAS TOUCH BUTTON");
}
