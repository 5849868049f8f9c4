/*
 * Creates autoreleased key listeners; one lasts only while something holds a reference.
 */
#include "engine/input/KeyListener.h"

namespace eng {

KeyListener* KeyListener::create() {
    auto* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

}  // namespace eng
