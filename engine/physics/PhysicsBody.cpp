/*
 * Holds a box body's settings and its link to a node, while PhysicsWorld makes and moves the Box2D
 * body behind it. attach() hands the body to a PhysicsBinding, which joins and leaves the world
 * with the node. PhysicsWorld sets and clears b2_ and world_ together, so testing one covers both.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <memory>

#include "engine/base/Precondition.h"
#include "engine/nodes/Node.h"
#include "engine/physics/PhysicsBinding.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

PhysicsBody::PhysicsBody(const PhysicsBodyDef& def)
    : size_(def.size),
      offset_(def.offset),
      dynamic_(def.dynamic),
      bullet_(def.bullet),
      mass_(def.mass > 0 ? def.mass : 0),
      tag_(def.tag),
      contactTest_(def.kind) {}

PhysicsBody* PhysicsBody::create(const PhysicsBodyDef& def) {
    auto* body = new PhysicsBody(def);
    body->autorelease();
    return body;
}

// A body in a world is held by it, so by the time this runs it is in none.
PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::attach(Node* node, PhysicsBody* body) {
    ENG_REQUIRE(node && body, "attaching a null body or attaching to a null node");
    // A body lives on one node: take it off the one it had.
    if (body->node_ && body->node_ != node) {
        // The old binding holds a reference to the body; without this one, removing that binding
        // could destroy the body.
        RefPtr<PhysicsBody> keep(body);
        body->node_->setAttachment(nullptr);
    }
    auto binding = std::make_unique<PhysicsBinding>(body);
    PhysicsBinding* raw = binding.get();
    node->setAttachment(std::move(binding));
    // Set before join(), because PhysicsWorld::add() asks position(), which needs the node while
    // b2_ is null. Clearing synced_ makes the world place the body outright instead of sweeping it
    // from an old place.
    body->node_ = node;
    body->synced_ = false;
    raw->join(*node);
}

PhysicsBody* PhysicsBody::of(const Node* node) {
    if (!node) return nullptr;
    auto* binding = dynamic_cast<PhysicsBinding*>(node->attachment());
    return binding ? binding->body() : nullptr;
}

float PhysicsBody::mass() const {
    if (mass_ > 0) return mass_;
    // A 64 by 32 pixel box is 2 by 1 metres, so its mass is 0.1 * 2 * 1 = 0.2.
    return kDensity * size_.width * size_.height / (kPixelsPerMetre * kPixelsPerMetre);
}

// Refiltered pairs meet again only when one body is awake.
void PhysicsBody::setCategoryBitmask(uint32_t bits) {
    category_ = bits;
    if (!b2_) return;
    b2_->GetFixtureList()->Refilter();
    world_->wake(this);
}

void PhysicsBody::setCollisionBitmask(uint32_t bits) {
    collision_ = bits;
    if (!b2_) return;
    b2_->GetFixtureList()->Refilter();
    world_->wake(this);
}

bool PhysicsBody::isAwake() const { return b2_ && b2_->IsAwake(); }

void PhysicsBody::removeFromWorld() {
    // Set even outside a world, so that addBodiesUnder() passes the body over later.
    removed_ = true;
    if (world_) world_->remove(this);
}

Vec2 PhysicsBody::position() const {
    if (b2_) {
        const b2Vec2& p = b2_->GetPosition();
        // Box2D places are metres in the frame's coordinates: 2 m becomes 64 pixels, then the
        // frame's transform takes it to the scene.
        return world_->frameToScene().apply({p.x * kPixelsPerMetre, p.y * kPixelsPerMetre});
    }
    if (!node_) return {};
    Size cs = node_->contentSize();
    Vec2 anchor = node_->anchorPoint();
    return node_->nodeToWorldTransform().apply(Vec2(anchor.x * cs.width, anchor.y * cs.height) + offset_);
}

// Needs b2_ and its fixture, since the reset works the mass out from the fixture's density before
// a given mass replaces it.
void PhysicsBody::refreshMass() {
    b2_->ResetMassData();
    if (dynamic_ && mass_ > 0) {
        b2MassData data;
        b2_->GetMassData(&data);
        data.mass = mass_;
        data.I = 0;
        b2_->SetMassData(&data);
    }
}

}  // namespace eng
