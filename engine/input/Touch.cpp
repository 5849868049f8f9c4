/*
 * Stores a finger's place in view pixels and converts it only when asked, so location() follows
 * the latest move.
 */
#include "engine/input/Touch.h"

#include "engine/nodes/SceneServices.h"

namespace eng {

Touch* Touch::create(int id, Vec2 viewLocation) {
    auto* touch = new Touch(id, viewLocation);
    touch->autorelease();
    return touch;
}

Vec2 Touch::location() const { return SceneServices::instance().convertToScene(current_); }

void Touch::moveTo(Vec2 viewLocation) { current_ = viewLocation; }

}  // namespace eng
