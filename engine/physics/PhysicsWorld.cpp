#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Precondition.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsUnits.h"

namespace eng {
namespace {

// Box2D refuses degenerate polygons; the smallest box it is given is a little over its slop.
constexpr float kMinHalfExtentMetres = 2 * b2_linearSlop;
// Below this a pushed body is taken to be where its node put it (keeps exact positions exact).
constexpr float kCarryEpsilonPixels = 1e-3f;
// Box2D moves a body at most b2_maxTranslation metres a step. A node the game put farther than this
// from where it put it the frame before has been placed, not walked, and its body is placed there
// too. (Measured against the game's own positions, not the pushed ones, so a node whose action
// keeps driving it into a wall stays stopped there.)
constexpr float kMaxSweepPixels = 0.75f * b2_maxTranslation * kPixelsPerMetre;

PhysicsBody* bodyOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
}

b2Vec2 toMetres(Vec2 p) { return {p.x / kPixelsPerMetre, p.y / kPixelsPerMetre}; }
Vec2 toPixels(const b2Vec2& p) { return {p.x * kPixelsPerMetre, p.y * kPixelsPerMetre}; }

}  // namespace

// Box2D's callbacks run inside the step, when the world is locked: they only filter and buffer.
class PhysicsWorld::Callbacks : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override {
        PhysicsBody* a = bodyOf(contact->GetFixtureA());
        PhysicsBody* b = bodyOf(contact->GetFixtureB());
        if (a->contactTestBitmask() == 0 && b->contactTestBitmask() == 0) return;
        auto key = a < b ? std::pair<const PhysicsBody*, const PhysicsBody*>(a, b) : std::pair<const PhysicsBody*, const PhysicsBody*>(b, a);
        if (world_.touching_.insert(key).second) world_.events_.push_back({a, b});
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const PhysicsBody* a = bodyOf(fa);
        const PhysicsBody* b = bodyOf(fb);
        return (a->categoryBitmask() & b->collisionBitmask()) != 0 && (b->categoryBitmask() & a->collisionBitmask()) != 0;
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld* PhysicsWorld::createFor(Scene* scene) {
    ENG_REQUIRE_OR(scene, nullptr, "a physics world for a null scene");
    std::unique_ptr<PhysicsWorld> world(new PhysicsWorld(scene));
    PhysicsWorld* raw = world.get();
    scene->setSystem(std::move(world));
    return raw;
}

PhysicsWorld* PhysicsWorld::of(const Scene* scene) {
    return scene ? dynamic_cast<PhysicsWorld*>(scene->system()) : nullptr;
}

PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene), world_(std::make_unique<b2World>(b2Vec2(0, 0))), callbacks_(std::make_unique<Callbacks>(*this)) {
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    // Bodies are carried by their nodes every frame, and SetTransform does not wake a sleeper.
    world_->SetAllowSleeping(false);
    world_->SetContinuousPhysics(true);
}

PhysicsWorld::~PhysicsWorld() {
    events_.clear();
    touching_.clear();
    for (auto& body : bodies_) {
        body->b2_ = nullptr;
        body->world_ = nullptr;
    }
    bodies_.clear();
    world_.reset();
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(toMetres(g)); }

void PhysicsWorld::add(PhysicsBody* body) {
    ENG_REQUIRE(!body->b2_, "adding a body that is in a world already");
    ENG_REQUIRE(!stepping_ && !world_->IsLocked(), "adding a body while the world steps");
    b2BodyDef def;
    def.type = body->dynamic_ ? b2_dynamicBody : b2_staticBody;
    def.position = toMetres(body->position());
    def.fixedRotation = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    b2Body* b = world_->CreateBody(&def);

    b2PolygonShape box;
    box.SetAsBox(std::max(body->size_.width / 2 / kPixelsPerMetre, kMinHalfExtentMetres),
                 std::max(body->size_.height / 2 / kPixelsPerMetre, kMinHalfExtentMetres));
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = PhysicsBody::kDensity;
    fixture.restitution = PhysicsBody::kRestitution;
    fixture.friction = PhysicsBody::kFriction;
    b->CreateFixture(&fixture);

    body->b2_ = b;
    body->world_ = this;
    body->synced_ = false;
    body->index_ = bodies_.size();
    bodies_.emplace_back(body);
    body->refreshMass();
}

void PhysicsWorld::remove(PhysicsBody* body) {
    if (!body->b2_ || body->world_ != this) return;
    RefPtr<PhysicsBody> keep(body);
    forgetPairsOf(body);
    // Destroying the Box2D body ends its contacts at once.
    world_->DestroyBody(body->b2_);
    body->b2_ = nullptr;
    body->world_ = nullptr;
    size_t i = body->index_;
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index_ = i;
    }
    bodies_.pop_back();
}

void PhysicsWorld::step(double seconds) {
    ENG_REQUIRE(!stepping_, "stepping the world inside its own step");
    if (seconds <= 0) return;
    stepping_ = true;
    syncBeforeStep(seconds);
    world_->Step(static_cast<float>(seconds), 8, 3);
    syncAfterStep();
    forgetSeparatedPairs();
    stepping_ = false;
}

// Static bodies are moved only when their node's place changed. A dynamic body is first carried
// with its ancestors (teleported, as everything around it moves the same way), then given the
// velocity that takes it to where the game put its node within one step, so the step sweeps it
// there and stops it at what it hits.
void PhysicsWorld::syncBeforeStep(double seconds) {
    std::unordered_map<const Node*, Transform> parents;
    auto parentWorld = [&](const Node* node) {
        const Node* parent = node->parent();
        if (!parent) return Transform::identity();
        auto it = parents.find(parent);
        if (it == parents.end()) it = parents.emplace(parent, parent->nodeToWorldTransform()).first;
        return it->second;
    };
    const float invDt = static_cast<float>(1.0 / seconds);
    for (auto& ref : bodies_) {
        PhysicsBody* body = ref.get();
        const Node* node = body->node_;
        if (!node) continue;
        Transform parent = parentWorld(node);
        Transform local = node->nodeToParentTransform();
        Transform world = parent * local;
        Vec2 reach = local.applyVector(body->offset_);
        Vec2 target = parent.apply(node->position() + reach);
        float angle = std::atan2(world.b, world.a);
        b2Body* b = body->b2_;
        if (!body->synced_ || !body->dynamic_) {
            if (!body->synced_ || target != body->lastTarget_ || angle != body->lastAngle_)
                b->SetTransform(toMetres(target), angle);
            if (body->dynamic_) b->SetLinearVelocity(b2Vec2(0, 0));
        } else {
            if (parent != body->lastParent_ || angle != body->lastAngle_)
                b->SetTransform(toMetres(parent.apply(body->lastLocal_ + reach)), angle);
            Vec2 from = toPixels(b->GetPosition());
            if (node->position().distance(body->lastIntended_) > kMaxSweepPixels) {
                b->SetTransform(toMetres(target), angle);
                b->SetLinearVelocity(b2Vec2(0, 0));
            } else {
                b->SetLinearVelocity(toMetres((target - from) * invDt));
            }
        }
        b->SetAngularVelocity(0);
        body->lastParent_ = parent;
        body->lastLocal_ = node->position();
        body->lastIntended_ = node->position();
        body->lastTarget_ = target;
        body->lastAngle_ = angle;
        body->synced_ = true;
    }
}

void PhysicsWorld::syncAfterStep() {
    for (auto& ref : bodies_) {
        PhysicsBody* body = ref.get();
        if (!body->dynamic_ || !body->node_) continue;
        b2Body* b = body->b2_;
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
        Vec2 at = toPixels(b->GetPosition());
        if (at.distance(body->lastTarget_) <= kCarryEpsilonPixels) continue;
        Node* node = body->node_;
        Vec2 reach = node->nodeToParentTransform().applyVector(body->offset_);
        node->setPosition(body->lastParent_.inverse().apply(at) - reach);
        body->lastLocal_ = node->position();
        body->lastTarget_ = at;
    }
}

void PhysicsWorld::forgetSeparatedPairs() {
    for (auto it = touching_.begin(); it != touching_.end();) {
        b2Body* a = it->first->b2_;
        b2Body* b = it->second->b2_;
        bool stillNear = false;
        for (b2ContactEdge* edge = a->GetContactList(); edge && !stillNear; edge = edge->next)
            stillNear = edge->other == b;
        it = stillNear ? std::next(it) : touching_.erase(it);
    }
}

void PhysicsWorld::forgetPairsOf(const PhysicsBody* body) {
    std::erase_if(touching_, [body](const auto& pair) { return pair.first == body || pair.second == body; });
}

void PhysicsWorld::deliver() {
    if (events_.empty()) return;
    std::vector<Event> events;
    events.swap(events_);
    if (listeners_.empty()) return;
    // Scene-graph priority: the listener of the node drawn last hears first.
    scene_->numberDrawOrder();
    std::vector<ListenerEntry> order = listeners_;
    std::stable_sort(order.begin(), order.end(), [](const ListenerEntry& x, const ListenerEntry& y) {
        return x.node->drawOrder() > y.node->drawOrder();
    });
    auto stillListening = [this](const ListenerEntry& e) {
        if (!e.node->isRunning() || e.node->scene() != scene_ || !e.listener->onContactBegin) return false;
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [&](const ListenerEntry& l) { return l.listener == e.listener; });
    };
    for (const Event& e : events) {
        for (const ListenerEntry& entry : order) {
            // A handler may have taken either body out, or removed its node, since.
            if (!e.a->isInWorld() || !e.b->isInWorld() || !e.a->node() || !e.b->node()) break;
            if (stillListening(entry)) entry.listener->onContactBegin(PhysicsContact(e.a.get(), e.b.get()));
        }
    }
}

void PhysicsWorld::addContactListener(PhysicsContactListener* listener, Node* node) {
    ENG_REQUIRE(listener && node, "adding a null contact listener or one for a null node");
    removeContactListener(listener);
    listeners_.push_back({listener, node});
}

void PhysicsWorld::removeContactListener(PhysicsContactListener* listener) {
    std::erase_if(listeners_, [&](const ListenerEntry& e) { return e.listener == listener; });
}

}  // namespace eng
