/*
 * Keeps a body's stay in the physics world in step with its node's time in the running scene, and
 * clears the body's node pointer when the node or the binding goes.
 */
#include "engine/physics/PhysicsBinding.h"

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

PhysicsBinding::~PhysicsBinding() {
    leave();
    body_->node_ = nullptr;
}

void PhysicsBinding::join(Node& node) {
    if (body_->wasRemoved() || body_->isInWorld() || !node.isRunning()) return;
    if (PhysicsWorld* world = PhysicsWorld::of(node.scene())) world->add(body_.get());
}

void PhysicsBinding::leave() {
    if (body_->world_) body_->world_->remove(body_.get());
}

void PhysicsBinding::onNodeExit(Node& node) {
    (void)node;
    leave();
}

void PhysicsBinding::onNodeDestroyed(Node& node) {
    (void)node;
    leave();
    body_->node_ = nullptr;
}

}  // namespace eng
