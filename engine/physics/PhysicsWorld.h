#pragma once
// One rigid-body world for one scene, stepped by the director in the physics slot of every frame.
// Zero gravity (a top-down world). Each step first carries every body to where its node now is,
// steps Box2D once, carries pushed dynamic bodies' nodes along, and buffers the contact-begin of
// every new touching pair in which either body has a non-zero kind code. deliver() then hands the
// buffered events to the listeners; an event whose body left the world since is dropped.
//
// A pair counts as touching from its first touch until Box2D drops the contact between the two
// (they are apart by more than its margin of a few pixels) or one leaves the world; a body pressed
// against a wall, bouncing off and on it within the step, is reported once.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/SceneSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactListener.h"

class b2World;

namespace eng {

class Node;
class Scene;

class PhysicsWorld : public SceneSystem {
public:
    // Gives the scene a world (replacing any system it had) and returns it; bodies of nodes already
    // in the scene join when their nodes next enter.
    [[nodiscard]] static PhysicsWorld* createFor(Scene* scene);
    // The scene's world, or null when the scene did not ask for one.
    static PhysicsWorld* of(const Scene* scene);

    ~PhysicsWorld() override;

    void step(double seconds) override;
    void deliver() override;

    void addContactListener(PhysicsContactListener* listener, Node* node);
    void removeContactListener(PhysicsContactListener* listener);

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

    explicit PhysicsWorld(Scene* scene);
    void add(PhysicsBody* body);
    void remove(PhysicsBody* body);
    void syncBeforeStep(double seconds);
    void syncAfterStep();
    void forgetSeparatedPairs();
    void forgetPairsOf(const PhysicsBody* body);

    Scene* scene_;  // back pointer: the scene owns its world
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    std::vector<RefPtr<PhysicsBody>> bodies_;
    std::vector<Event> events_;
    std::set<std::pair<const PhysicsBody*, const PhysicsBody*>> touching_;  // reported pairs, lower address first
    std::vector<ListenerEntry> listeners_;
    bool stepping_ = false;
};

}  // namespace eng
