/*
 * Creates autoreleased all-at-once listeners; one lasts only while something holds a reference.
 */
#include "engine/input/TouchAllAtOnceListener.h"

namespace eng {

TouchAllAtOnceListener* TouchAllAtOnceListener::create() {
    auto* listener = new TouchAllAtOnceListener();
    listener->autorelease();
    return listener;
}

}  // namespace eng
