#pragma once
// Hears contact-begin events of one scene's world, bound to a node: the listener of the node drawn
// last hears first, and a listener hears only while its node is in the running scene.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsContact.h"

namespace eng {

class PhysicsContactListener : public Ref {
public:
    [[nodiscard]] static PhysicsContactListener* create();

    // Called after the step, when bodies may be created, moved and removed again. The bodies have
    // already collided in that step.
    std::function<void(const PhysicsContact&)> onContactBegin;

private:
    PhysicsContactListener() = default;
};

}  // namespace eng
