#pragma once
// One rigid-body world for one scene, stepped by the director in the physics slot of every frame.
// Zero gravity (a top-down world). Each step first carries each body whose node moved to where the
// node now is, steps Box2D once, carries pushed dynamic bodies' nodes along, and buffers the
// contact-begin of every new touching pair in which either body has a non-zero kind code. deliver()
// then hands the buffered events to the listeners; an event whose body left the world since is
// dropped.
//
// The world lives in the coordinates of its frame node: the scene, or the node named by setFrame
// (a scrolling map that holds the bodies), so that moving the frame re-places no body.
//
// A dynamic body left at rest for half a second sleeps (Box2D leaves it out of the step) until the
// game moves or places it, or something awake touches it; placing a body wakes it (a static body,
// the sleepers it reaches), so contacts are reported whether the bodies slept or not. No body
// sleeps while the step is still pushing an overlap out; a group held in an overlap the step cannot
// push out (jammed between walls and each other) sleeps once it stands still, and is woken by
// whatever could free it: the game moving it, something awake touching it, or a body it touches
// leaving the world or moving away.
//
// Continuous collision is the world's own, for the bodies that need it: a bullet (and any body on a
// step longer than half its size) is swept along its way against what it may hit and stopped at
// the first thing in its path; every other body moves in plain steps.
//
// A pair counts as touching from its first touch until Box2D drops the contact between the two
// (they are apart by more than its margin of a few pixels) or one leaves the world; a body pressed
// against a wall, bouncing off and on it within the step, is reported once. Each body keeps its own
// reported pairs, so that bookkeeping costs in proportion to a body's contacts, not the world's.
//
// A scene asks for its world once; bodies join it with their nodes, and contacts arrive after the
// step, when it is safe to add and remove bodies:
//     eng::PhysicsWorld* world = eng::PhysicsWorld::createFor(scene);
//     world->setFrame(tileMap);                          // bodies in map coordinates
//     world->settle();                                   // a level just built: set up now, not in its first frame
//     eng::PhysicsBody::attach(wall, eng::PhysicsBody::create({.size = {64, 32}, .dynamic = false, .kind = 1}));
//     auto* listener = eng::PhysicsContactListener::create();
//     listener->onContactBegin = [](const eng::PhysicsContact& c) { hit(c.bodyA(), c.bodyB()); };
//     world->addContactListener(listener, layer);        // heard while layer is in the running scene
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/SceneSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactListener.h"

class b2World;
struct b2Vec2;

namespace eng {

class Node;
class Scene;

class PhysicsWorld : public SceneSystem {
public:
    // Gives the scene a world (replacing any system it had) and returns it; bodies of nodes already
    // in the scene join when their nodes next enter (or at addWaitingBodies).
    [[nodiscard]] static PhysicsWorld* createFor(Scene* scene);
    // The scene's world, or null when the scene did not ask for one.
    static PhysicsWorld* of(const Scene* scene);

    ~PhysicsWorld() override;

    void step(double seconds) override;
    void deliver() override;

    void addContactListener(PhysicsContactListener* listener, Node* node);
    void removeContactListener(PhysicsContactListener* listener);

    // The node whose coordinates the bodies live in; null (or a node that has left the scene) is the
    // scene itself. The world holds the node until another is set or it leaves the scene. Changing
    // it re-places every body.
    void setFrame(Node* frame);
    // Frame coordinates to scene coordinates.
    Transform frameToScene() const;

    // For a scene built before it runs: the bodies of its nodes join now, in the order and at the
    // places they would when the scene enters (which then adds none). Their nodes count as in the
    // scene from now on; one taken out before the scene runs keeps its body until it goes away.
    void addWaitingBodies();
    // Does now what the next step would do first for the bodies that joined or lost their place
    // since the last one: carries each to where its node is and has Box2D pair up those that moved.
    // The step then finds them in place and, when their nodes have not moved since, goes on exactly
    // as it would have. For a level just built, so that its first frame does not pay for it.
    void settle();

    void setGravity(Vec2 pixelsPerSecondSquared);
    size_t bodyCount() const { return bodies_.size(); }
    Scene* scene() const { return scene_; }

private:
    friend class PhysicsBody;
    friend class PhysicsBinding;
    class Callbacks;
    struct Event {
        RefPtr<PhysicsBody> a, b;
    };
    struct ListenerEntry {
        RefPtr<PhysicsContactListener> listener;
        RefPtr<Node> node;
    };

    // Where a body's node puts it in the frame.
    struct Placement {
        Vec2 reach;  // the offset turned with the node
        Vec2 target;
        float angle;
    };

    explicit PhysicsWorld(Scene* scene);
    void add(PhysicsBody* body);
    void addBodiesUnder(Node* node);
    void remove(PhysicsBody* body);
    // The frame is in the scene (and running, once the scene runs).
    bool frameInScene() const;
    // The frame node, or null for the scene (dropping one that has left the scene).
    Node* liveFrame();
    // parent: the node's parent's place in the frame.
    Placement placementOf(PhysicsBody* body, const Transform& parent);
    void place(PhysicsBody* body, Vec2 target, float angle);
    // Sets a body's place, waking it (and, for a static body, the sleepers it reaches where it was
    // and where it is now).
    void teleport(PhysicsBody* body, const b2Vec2& at, float angle);
    void wake(PhysicsBody* body);
    void syncBeforeStep(double seconds);
    // Shortens a swept body's move this step to where it first meets something it collides with.
    void sweep(PhysicsBody* body, float seconds);
    void syncAfterStep(float seconds);
    // Puts to sleep the touching groups of dynamic bodies the step has left where they were (within
    // Box2D's slop) for as long as Box2D waits before sleeping, when Box2D has not: held in an
    // overlap it cannot push out.
    void sleepHeldGroups();
    // The touching group of an awake body at rest, gathered into group_; false when a member of it
    // is not at rest.
    bool gatherRestingGroup(PhysicsBody* body);
    void reportSweptHits();
    void touch(PhysicsBody* a, PhysicsBody* b);
    void forgetPair(PhysicsBody* a, PhysicsBody* b);
    void forgetEndedPairs();
    void forgetPairsOf(PhysicsBody* body);

    Scene* scene_;  // back pointer: the scene owns its world
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    std::vector<RefPtr<PhysicsBody>> bodies_;
    std::vector<Event> events_;
    // Reported pairs whose contact stopped touching: dropped once Box2D has dropped the contact.
    std::vector<std::pair<RefPtr<PhysicsBody>, RefPtr<PhysicsBody>>> ended_;
    // How many of ended_, from its start, are the pairs kept from the last step, already in order.
    size_t endedInOrder_ = 0;
    std::vector<ListenerEntry> listeners_;
    // Swept bodies and what stopped them, this step (both stay in the world through the step).
    std::vector<std::pair<PhysicsBody*, PhysicsBody*>> hits_;
    std::vector<PhysicsBody*> swept_;  // this step's swept bodies (kept to spare an allocation a step)
    // Bodies at rest this step, and one touching group of them (kept to spare allocations).
    std::vector<PhysicsBody*> resting_;
    std::vector<PhysicsBody*> group_;
    // Some dynamic body slept through the last step (a static body placed then wakes what it reaches).
    bool anyAsleep_ = false;
    RefPtr<Node> frame_;
    uint64_t steps_ = 0;
    bool stepping_ = false;
    bool destroying_ = false;  // Box2D is destroying a body: its contacts' ends are not news
};

}  // namespace eng
