#include "engine/input/Touch.h"

#include "engine/app/Director.h"

namespace eng {

Touch* Touch::create(int id, Vec2 viewLocation) {
    auto* touch = new Touch(id, viewLocation);
    touch->autorelease();
    return touch;
}

Vec2 Touch::location() const { return Director::instance().convertToScene(current_); }
Vec2 Touch::previousLocation() const { return Director::instance().convertToScene(previous_); }
Vec2 Touch::startLocation() const { return Director::instance().convertToScene(start_); }

void Touch::moveTo(Vec2 viewLocation) {
    previous_ = current_;
    current_ = viewLocation;
}

}  // namespace eng
