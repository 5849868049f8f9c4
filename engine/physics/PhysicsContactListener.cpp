/*
 * Makes autoreleased contact listeners.
 */
#include "engine/physics/PhysicsContactListener.h"

namespace eng {

PhysicsContactListener* PhysicsContactListener::create() {
    auto* listener = new PhysicsContactListener();
    // Adding it to a world keeps it, through a RefPtr.
    listener->autorelease();
    return listener;
}

}  // namespace eng
