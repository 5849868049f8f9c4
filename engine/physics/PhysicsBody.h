#pragma once
// A box-shaped rigid body bound to one node. The body's centre is the node's anchor point plus an
// offset (node space); it follows the node's place every frame, also when an ancestor moves (in the
// coordinates of the world's frame node, so a frame that moves moves none of its bodies). A dynamic body is pushed out
// of what it overlaps by the step and its node is carried along; it keeps no velocity of its own between frames, so
// collision impulses never make it drift.
//
// A body is made whole from a PhysicsBodyDef, as in:
//     eng::PhysicsBody::attach(node, eng::PhysicsBody::create({.size = {32, 32}, .dynamic = false, .kind = 3}));
// The kind code in the contact-test bitmask decides which contacts are reported (see
// PhysicsWorld); category and collision masks decide which bodies collide: two bodies collide when
// each one's category meets the other's collision mask. Both masks default to every bit set.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Transform.h"

class b2Body;

namespace eng {

class Node;
class PhysicsWorld;

// What a new body is. Lengths are in scene units (the node's points); the defaults make a dynamic
// box of kind 0 with no tag and the material's mass.
struct PhysicsBodyDef {
    // The box's width and height.
    Size size{};
    // The box's centre, from the node's anchor point, in node space.
    Vec2 offset{};
    // Pushed out of what it overlaps by the step (true), or fixed where its node puts it (false).
    bool dynamic = true;
    // Kind code kept in the contact-test bitmask.
    uint32_t kind = 0;
    // The game's own number for the body; -1 is none.
    int tag = -1;
    // Mass in the game's units; 0 keeps the mass the material gives the box.
    float mass = 0;
    // Small and fast (a bullet): swept along its whole way every step, so it stops at the first
    // thing in its path instead of passing through it. Other bodies are swept only on a step longer
    // than half their own width or height.
    bool bullet = false;
};

// What a node's own transform is made of (Node::nodeToParentTransform reads these and no more).
struct NodePlace {
    Vec2 position, anchor;
    Size contentSize;
    float scaleX = 1, scaleY = 1, rotation = 0;
};

class PhysicsBody : public Ref {
public:
    // Every body's material.
    static constexpr float kDensity = 0.1f;
    static constexpr float kRestitution = 0.5f;
    static constexpr float kFriction = 0.5f;

    // A new body, autoreleased: attach it to a node to keep it.
    [[nodiscard]] static PhysicsBody* create(const PhysicsBodyDef& def);

    // Binds a body to a node (replacing any earlier one). The body joins the world of the node's
    // scene whenever the node is in the running scene and leaves it when the node leaves.
    static void attach(Node* node, PhysicsBody* body);
    // The body bound to a node, or null.
    static PhysicsBody* of(const Node* node);

    bool isDynamic() const { return dynamic_; }
    bool isBullet() const { return bullet_; }
    // Mass in the game's units: the definition's, or the material's when that was 0.
    float mass() const;
    int tag() const { return tag_; }
    uint32_t contactTestBitmask() const { return contactTest_; }
    void setCategoryBitmask(uint32_t bits);
    uint32_t categoryBitmask() const { return category_; }
    void setCollisionBitmask(uint32_t bits);
    uint32_t collisionBitmask() const { return collision_; }

    Size size() const { return size_; }
    Vec2 offset() const { return offset_; }
    Node* node() const { return node_; }
    // The bodies it has been reported touching and still is near (see PhysicsWorld).
    const std::vector<PhysicsBody*>& touching() const { return touching_; }

    // In a world now (its node is in a running scene that has one, and it was not taken out).
    bool isInWorld() const { return b2_ != nullptr; }
    // Stepped by its world: a dynamic body at rest for half a second sleeps (left out of the step)
    // until the game moves or places it or something awake touches it. A static body never is.
    bool isAwake() const;
    // Takes the body out of its world for good: its contacts end at once and it never returns,
    // even when its node enters a scene again.
    void removeFromWorld();
    bool wasRemoved() const { return removed_; }
    // Centre in scene coordinates as the world last placed it (the node's idea of it when not in a
    // world).
    Vec2 position() const;

protected:
    explicit PhysicsBody(const PhysicsBodyDef& def);
    ~PhysicsBody() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBinding;
    void refreshMass();

    Size size_;
    Vec2 offset_;
    bool dynamic_;
    bool bullet_;
    float mass_;
    int tag_;
    uint32_t contactTest_;
    uint32_t category_ = 0xFFFFFFFFu;
    uint32_t collision_ = 0xFFFFFFFFu;
    bool removed_ = false;
    Node* node_ = nullptr;           // back pointer; the node owns the binding that owns this body
    PhysicsWorld* world_ = nullptr;  // set while in a world
    b2Body* b2_ = nullptr;
    size_t index_ = 0;                    // place in the world's body list
    std::vector<PhysicsBody*> touching_;  // reported pairs, kept on both bodies; cleared on leaving
    // The node's place at the last synchronisation, to tell its own moves from its ancestors'.
    Vec2 lastLocal_;     // after the step carried it
    Vec2 lastIntended_;  // as the game had put it
    Transform lastParent_;
    Vec2 lastTarget_;
    float lastAngle_ = 0;
    bool synced_ = false;
    // The node's count of place changes at the last synchronisation (after any carry): while it
    // is the same and the parent's place too, the game has not moved the body.
    uint32_t syncedPlaceChanges_ = 0;
    // Awake at the end of the last step, or woken since: a body for which this is false did not
    // move in the step.
    bool awake_ = false;
    // Where it came to rest (in metres), and for how long the steps since have left it within Box2D's
    // slop of there, the world neither moving nor waking it (see PhysicsWorld::sleepHeldGroups).
    Vec2 restAt_;
    float restSeconds_ = 0;
    // Moved or woken by the world since the last step.
    bool driven_ = true;
    // The world's step count when the body was last looked at for a group at rest.
    uint64_t restGroupStep_ = UINT64_MAX;
    // The place last worked out from the node (before any push) and what it was worked out from:
    // while neither the node's own place nor its parent's changes by a single bit, the place is the
    // same and is not worked out again.
    NodePlace placedFrom_;
    Transform placedParent_;
    Vec2 placedReach_;   // the offset turned with the node
    Vec2 placedTarget_;  // the centre, in the frame
    float placedAngle_ = 0;
    bool placeKnown_ = false;
    // The world's step count when Box2D last made or placed the body: while it is the world's own,
    // the body has not been stepped since.
    uint64_t placedAtStep_ = UINT64_MAX;
};

}  // namespace eng
