/*
 * Creates autoreleased one-at-a-time listeners; one lasts only while something holds a reference.
 */
#include "engine/input/TouchListener.h"

namespace eng {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

}  // namespace eng
