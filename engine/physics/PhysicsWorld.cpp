#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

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
// Box2D's solver passes a step. Our bodies carry no velocity from step to step and only boxes meet,
// so four and two settle what the suggested eight and three do.
constexpr int kVelocityIterations = 4;
constexpr int kPositionIterations = 2;
// A dynamic body that stays this close to where it came to rest, for as long as Box2D waits before
// putting a still body to sleep, is at rest (Box2D's own allowance for an overlap, its slop).
constexpr float kRestDriftMetres = b2_linearSlop;

PhysicsBody* bodyOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
}

b2Vec2 toMetres(Vec2 p) { return {p.x / kPixelsPerMetre, p.y / kPixelsPerMetre}; }

// Equal to the bit (so also in a zero's sign): what is worked out from equal inputs is equal.
// For plain rows of floats, without padding.
template <typename T, size_t Floats>
bool sameBits(const T& x, const T& y) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) == Floats * sizeof(float));
    return std::memcmp(&x, &y, sizeof(T)) == 0;
}
bool sameBits(const Transform& x, const Transform& y) { return sameBits<Transform, 6>(x, y); }

NodePlace placeOfNode(const Node& node) {
    return {node.position(), node.anchorPoint(), node.contentSize(), node.scaleX(), node.scaleY(), node.rotation()};
}
bool sameBits(const NodePlace& x, const NodePlace& y) { return sameBits<NodePlace, 9>(x, y); }
bool sameBits(const b2Vec2& x, const b2Vec2& y) { return sameBits<b2Vec2, 2>(x, y); }
bool sameBits(float x, float y) { return sameBits<float, 1>(x, y); }

// Each body's parent's place in the frame, for one pass over the bodies: siblings share it.
class ParentsInFrame {
public:
    explicit ParentsInFrame(const Node* frame)
        : frame_(frame), sceneToFrame_(frame ? frame->nodeToWorldTransform().inverse() : Transform::identity()) {}

    Transform of(const Node* node) {
        const Node* parent = node->parent();
        if (!parent || parent == frame_) return Transform::identity();
        if (parent != cachedParent_) {
            cachedParent_ = parent;
            cached_ = sceneToFrame_ * parent->nodeToWorldTransform();
        }
        return cached_;
    }

private:
    const Node* frame_;
    Transform sceneToFrame_;
    const Node* cachedParent_ = nullptr;
    Transform cached_;
};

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
        if (touches(a, b)) return;
        world_.touch(a, b);
        world_.events_.push_back({a, b});
    }

    void EndContact(b2Contact* contact) override {
        if (world_.destroying_) return;
        PhysicsBody* a = bodyOf(contact->GetFixtureA());
        PhysicsBody* b = bodyOf(contact->GetFixtureB());
        if (touches(a, b)) world_.ended_.emplace_back(a, b);
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override { return collide(bodyOf(fa), bodyOf(fb)); }

    static bool collide(const PhysicsBody* a, const PhysicsBody* b) {
        return (a->categoryBitmask() & b->collisionBitmask()) != 0 &&
               (b->categoryBitmask() & a->collisionBitmask()) != 0;
    }
    // A body's own pairs are few: a look through the shorter list.
    static bool touches(const PhysicsBody* a, const PhysicsBody* b) {
        const auto& list = a->touching().size() <= b->touching().size() ? a->touching() : b->touching();
        const PhysicsBody* other = &list == &a->touching() ? b : a;
        return std::find(list.begin(), list.end(), other) != list.end();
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
    // Sleeping stays allowed (Box2D's default): a body at rest for half a second is left out of the
    // step until something moves or touches it. Box2D's SetTransform does not wake a sleeper, so
    // every placing here wakes what it moves (see place and wake).
    // Box2D's own pass would sweep every body touching a wall or box, every step; the world sweeps
    // the bodies that need it before the step instead (see sweep).
    world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
    events_.clear();
    ended_.clear();
    destroying_ = true;
    for (auto& body : bodies_) {
        body->b2_ = nullptr;
        body->world_ = nullptr;
        body->touching_.clear();
    }
    bodies_.clear();
    world_.reset();
}

void PhysicsWorld::setFrame(Node* frame) {
    if (frame == frame_.get()) return;
    frame_ = frame;
    for (auto& body : bodies_) body->synced_ = false;
}

bool PhysicsWorld::frameInScene() const {
    return frame_ && frame_->scene() == scene_ && (frame_->isRunning() || !scene_->isRunning());
}

Node* PhysicsWorld::liveFrame() {
    if (frame_ && !frameInScene()) setFrame(nullptr);
    return frame_.get();
}

Transform PhysicsWorld::frameToScene() const {
    return frameInScene() ? frame_->nodeToWorldTransform() : Transform::identity();
}

void PhysicsWorld::addWaitingBodies() {
    ENG_REQUIRE(!stepping_ && !world_->IsLocked(), "adding bodies while the world steps");
    addBodiesUnder(scene_);
}

// In the order a scene's entry visits its nodes: each node, then its children.
void PhysicsWorld::addBodiesUnder(Node* node) {
    PhysicsBody* body = PhysicsBody::of(node);
    if (body && !body->wasRemoved() && !body->isInWorld()) add(body);
    for (Node* child : node->children()) addBodiesUnder(child);
}

void PhysicsWorld::settle() {
    ENG_REQUIRE(!stepping_ && !world_->IsLocked(), "settling the world while it steps");
    ParentsInFrame parents(liveFrame());
    for (auto& ref : bodies_) {
        PhysicsBody* body = ref.get();
        if (!body->node_ || body->synced_) continue;
        const Placement at = placementOf(body, parents.of(body->node_));
        place(body, at.target, at.angle);
    }
    // What the step would do first when bodies joined or moved; done now, it finds nothing left
    // to pair then. (Box2D offers it only through the step, hence the cast: the manager is the
    // world's own, not a constant.)
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(toMetres(g)); }

void PhysicsWorld::add(PhysicsBody* body) {
    ENG_REQUIRE(!body->b2_, "adding a body that is in a world already");
    ENG_REQUIRE(!stepping_ && !world_->IsLocked(), "adding a body while the world steps");
    b2BodyDef def;
    def.type = body->dynamic_ ? b2_dynamicBody : b2_staticBody;
    def.position = toMetres(frameToScene().inverse().apply(body->position()));
    def.fixedRotation = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    b2Body* b = world_->CreateBody(&def);
    body->placedAtStep_ = steps_;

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
    // A new dynamic body is awake; a static one wakes what it lands on.
    body->awake_ = body->dynamic_;
    body->driven_ = true;
    if (!body->dynamic_) wake(body);
}

void PhysicsWorld::remove(PhysicsBody* body) {
    if (!body->b2_ || body->world_ != this) return;
    RefPtr<PhysicsBody> keep(body);
    forgetPairsOf(body);
    // Destroying the Box2D body ends its contacts at once, and wakes what it touched.
    destroying_ = true;
    world_->DestroyBody(body->b2_);
    destroying_ = false;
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
    world_->Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
    ++steps_;
    reportSweptHits();
    syncAfterStep(static_cast<float>(seconds));
    forgetEndedPairs();
    stepping_ = false;
}

// A body neither the game nor an ancestor moved since the last step is left as it is: asleep, it
// stays asleep, and awake, it needs no velocity (it keeps none between steps). Static bodies are
// placed where their node now is. A dynamic body the game moved is first carried with its
// ancestors (teleported, as everything around it moves the same way), then given the velocity that
// takes it to where the game put its node within one step, so the step moves it there and stops it
// at what it hits. Places are in the frame's coordinates: a body whose parent is the frame is
// placed by its node's position alone.
void PhysicsWorld::syncBeforeStep(double seconds) {
    const Node* frame = liveFrame();
    ParentsInFrame parents(frame);
    const float invDt = static_cast<float>(1.0 / seconds);
    swept_.clear();
    for (auto& ref : bodies_) {
        PhysicsBody* body = ref.get();
        const Node* node = body->node_;
        if (!node) continue;
        // Most bodies are the frame's own children and left alone from step to step: their place
        // in the frame is their node's own, and that has not been set since.
        const bool sameOwnPlace = body->synced_ && node->placeChanges() == body->syncedPlaceChanges_;
        if (sameOwnPlace && frame && node->parent() == frame) {
            body->lastIntended_ = node->position();
            continue;
        }
        const Transform parent = parents.of(node);
        if (sameOwnPlace && sameBits(parent, body->lastParent_)) {
            // Where a carry left it is now where the game has it.
            body->lastIntended_ = node->position();
            continue;
        }
        const auto [reach, target, angle] = placementOf(body, parent);
        b2Body* b = body->b2_;
        if (!body->synced_ || !body->dynamic_) {
            if (!body->synced_ || target != body->lastTarget_ || angle != body->lastAngle_) place(body, target, angle);
        } else {
            if (parent != body->lastParent_ || angle != body->lastAngle_)
                teleport(body, toMetres(parent.apply(body->lastLocal_ + reach)), angle);
            Vec2 from = toPixels(b->GetPosition());
            if (node->position().distance(body->lastIntended_) > kMaxSweepPixels) {
                teleport(body, toMetres(target), angle);
            } else {
                Vec2 move = target - from;
                if (move != Vec2()) {
                    // A velocity wakes a sleeper.
                    b->SetLinearVelocity(toMetres(move * invDt));
                    body->awake_ = true;
                    body->driven_ = true;
                }
                const float half = std::min(body->size_.width, body->size_.height) / 2;
                if (body->bullet_ || std::max(std::abs(move.x), std::abs(move.y)) > half) swept_.push_back(body);
            }
        }
        body->lastParent_ = parent;
        body->lastLocal_ = node->position();
        body->lastIntended_ = node->position();
        body->lastTarget_ = target;
        body->lastAngle_ = angle;
        body->syncedPlaceChanges_ = node->placeChanges();
        body->synced_ = true;
    }
    // After every other body is in place for the step.
    for (PhysicsBody* body : swept_) sweep(body, static_cast<float>(seconds));
}

PhysicsWorld::Placement PhysicsWorld::placementOf(PhysicsBody* body, const Transform& parent) {
    const Node* node = body->node_;
    const NodePlace nodePlace = placeOfNode(*node);
    if (body->placeKnown_ && sameBits(nodePlace, body->placedFrom_) && sameBits(parent, body->placedParent_))
        return {body->placedReach_, body->placedTarget_, body->placedAngle_};
    Transform local = node->nodeToParentTransform();
    Transform world = parent * local;
    Placement at;
    at.reach = local.applyVector(body->offset_);
    at.target = parent.apply(node->position() + at.reach);
    // Unturned (the most common): atan2 of a signed zero over a positive number is that zero.
    at.angle = world.b == 0 && world.a > 0 ? world.b : std::atan2(world.b, world.a);
    body->placedFrom_ = nodePlace;
    body->placedParent_ = parent;
    body->placedReach_ = at.reach;
    body->placedTarget_ = at.target;
    body->placedAngle_ = at.angle;
    body->placeKnown_ = true;
    return at;
}

// A body Box2D has made or placed and not stepped since has exactly the bounding box of where it
// is: placing it there again would change nothing, and is left out.
void PhysicsWorld::place(PhysicsBody* body, Vec2 target, float angle) {
    b2Body* b = body->b2_;
    const b2Vec2 at = toMetres(target);
    if (body->placedAtStep_ == steps_ && sameBits(b->GetPosition(), at) && sameBits(b->GetAngle(), angle)) return;
    teleport(body, at, angle);
    body->placedAtStep_ = steps_;
}

void PhysicsWorld::teleport(PhysicsBody* body, const b2Vec2& at, float angle) {
    // A static body leaving a place frees what it may have held there, as well as meeting what is at
    // the new one.
    if (!body->dynamic_) wake(body);
    body->b2_->SetTransform(at, angle);
    wake(body);
}

// Box2D brings two bodies into contact only while one of them is awake and not static: a body
// placed next to or onto sleepers would otherwise meet none of them. A static body wakes the
// sleepers its box now reaches.
void PhysicsWorld::wake(PhysicsBody* body) {
    b2Body* b = body->b2_;
    if (!b) return;
    if (body->dynamic_) {
        b->SetAwake(true);
        body->awake_ = true;
        body->driven_ = true;
        return;
    }
    if (!anyAsleep_) return;
    struct Query : b2QueryCallback {
        const PhysicsBody* own;
        bool ReportFixture(b2Fixture* f) override {
            PhysicsBody* other = bodyOf(f);
            if (other->dynamic_ && !f->GetBody()->IsAwake() && Callbacks::collide(own, other)) {
                f->GetBody()->SetAwake(true);
                other->awake_ = true;
                other->driven_ = true;
            }
            return true;
        }
    } query;
    query.own = body;
    world_->QueryAABB(&query, b->GetFixtureList()->GetAABB(0));
}

// The earliest time of impact, over the step, of the body's box moving from where it is along its
// velocity against the boxes it collides with, taken where they are now.
void PhysicsWorld::sweep(PhysicsBody* body, float seconds) {
    b2Body* b = body->b2_;
    b2Fixture* own = b->GetFixtureList();
    const b2Vec2 from = b->GetPosition();
    const b2Vec2 to = from + seconds * b->GetLinearVelocity();
    const b2Vec2 half(body->size_.width / 2 / kPixelsPerMetre + b2_polygonRadius,
                      body->size_.height / 2 / kPixelsPerMetre + b2_polygonRadius);
    b2AABB path;
    path.lowerBound = b2Min(from, to) - half;
    path.upperBound = b2Max(from, to) + half;

    struct Query : b2QueryCallback {
        b2Fixture* own;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (f != own && !f->IsSensor() && Callbacks::collide(bodyOf(own), bodyOf(f))) found.push_back(f);
            return true;
        }
    } query;
    query.own = own;
    world_->QueryAABB(&query, path);

    b2TOIInput input;
    input.proxyA.Set(own->GetShape(), 0);
    input.sweepA.localCenter.SetZero();
    input.sweepA.c0 = from;
    input.sweepA.c = to;
    input.sweepA.a0 = input.sweepA.a = b->GetAngle();
    input.sweepA.alpha0 = 0;
    input.tMax = 1;
    b2DistanceInput start;
    start.proxyA = input.proxyA;
    start.transformA.Set(from, b->GetAngle());
    start.useRadii = true;
    float first = 1;
    PhysicsBody* hit = nullptr;
    for (b2Fixture* other : query.found) {
        const b2Body* ob = other->GetBody();
        input.proxyB.Set(other->GetShape(), 0);
        // Touching already (their polygon skins meet, so the step has a contact between them): that
        // contact keeps them apart and lets the body slide along or move away, where a sweep
        // would hold it still.
        start.proxyB = input.proxyB;
        start.transformB = ob->GetTransform();
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput gap;
        b2Distance(&gap, &cache, &start);
        if (gap.distance <= 0) continue;
        input.sweepB.localCenter.SetZero();
        input.sweepB.c0 = input.sweepB.c = ob->GetPosition();
        input.sweepB.a0 = input.sweepB.a = ob->GetAngle();
        input.sweepB.alpha0 = 0;
        b2TOIOutput output;
        b2TimeOfImpact(&output, &input);
        if (output.state == b2TOIOutput::e_touching && output.t < first) {
            first = output.t;
            hit = bodyOf(other);
        }
    }
    if (!hit) return;
    b->SetLinearVelocity(first * b->GetLinearVelocity());
    hits_.emplace_back(body, hit);
}

// A body asleep since before the step did not move; one that fell asleep in it may have. (Box2D
// lets bodies sleep only once the step has pushed their overlaps out: it puts a group of touching
// bodies to sleep only when its position solver has solved them. What the step cannot see, two
// sleepers brought together, is woken where it is placed.) An awake body's rest is timed here.
void PhysicsWorld::syncAfterStep(float seconds) {
    bool anyAsleep = false;
    resting_.clear();
    for (auto& ref : bodies_) {
        PhysicsBody* body = ref.get();
        if (!body->dynamic_ || !body->node_) continue;
        b2Body* b = body->b2_;
        if (!b->IsAwake()) {
            anyAsleep = true;
            if (!body->awake_) continue;
            body->awake_ = false;
        } else {
            // Woken by Box2D within the step (something awake touched it): not at rest.
            if (!body->awake_) body->driven_ = true;
            body->awake_ = true;
            const b2Vec2& p = b->GetPosition();
            const b2Vec2 restAt(body->restAt_.x, body->restAt_.y);
            if (body->driven_ || b2DistanceSquared(p, restAt) > kRestDriftMetres * kRestDriftMetres) {
                body->restAt_ = {p.x, p.y};
                body->restSeconds_ = 0;
            } else {
                body->restSeconds_ += seconds;
                if (body->restSeconds_ >= b2_timeToSleep) resting_.push_back(body);
            }
        }
        body->driven_ = false;
        b->SetLinearVelocity(b2Vec2(0, 0));
        Vec2 at = toPixels(b->GetPosition());
        if (at.distance(body->lastTarget_) <= kCarryEpsilonPixels) continue;
        Node* node = body->node_;
        Vec2 reach = node->nodeToParentTransform().applyVector(body->offset_);
        node->setPosition(body->lastParent_.inverse().apply(at) - reach);
        body->lastLocal_ = node->position();
        body->lastTarget_ = at;
        body->syncedPlaceChanges_ = node->placeChanges();
    }
    anyAsleep_ = anyAsleep;
    if (!resting_.empty()) sleepHeldGroups();
}

// Box2D puts a touching group to sleep once its bodies have been still for half a second and the
// step has pushed its overlaps out. A body caught in an overlap the step cannot push out (jammed
// into a corner of walls, or between a wall and its neighbours, the pushes cancelling) is never
// put to sleep by Box2D: it stays where it is, yet its group is solved again every step, with the
// contacts of every neighbour it keeps awake (on the busiest levels most of the step). Once no body
// of such a group has moved by more than Box2D's slop for that half second, the world puts the
// group to sleep where it stands. Whatever could free it wakes it as it wakes any sleeper: the
// game moving or placing one of them, something awake touching one, or a body one touches leaving
// the world (Box2D wakes both when it destroys a touching contact) or being moved away.
void PhysicsWorld::sleepHeldGroups() {
    for (PhysicsBody* body : resting_) {
        if (body->restGroupStep_ == steps_ || !body->b2_->IsAwake()) continue;
        if (!gatherRestingGroup(body)) continue;
        for (PhysicsBody* member : group_) {
            member->b2_->SetAwake(false);
            member->awake_ = false;
        }
        anyAsleep_ = true;
    }
}

// Along the contacts Box2D solves together (touching, through dynamic bodies only), as it makes
// its islands.
bool PhysicsWorld::gatherRestingGroup(PhysicsBody* body) {
    group_.clear();
    group_.push_back(body);
    body->restGroupStep_ = steps_;
    bool resting = true;
    for (size_t i = 0; i < group_.size(); ++i) {
        for (b2ContactEdge* edge = group_[i]->b2_->GetContactList(); edge; edge = edge->next) {
            const b2Contact* contact = edge->contact;
            if (!contact->IsTouching() || !contact->IsEnabled()) continue;
            if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
            if (edge->other->GetType() == b2_staticBody) continue;
            PhysicsBody* other = reinterpret_cast<PhysicsBody*>(edge->other->GetUserData().pointer);
            if (other->restGroupStep_ == steps_) continue;  // in the group already
            other->restGroupStep_ = steps_;
            group_.push_back(other);
            if (!other->node_ || !edge->other->IsAwake() || other->restSeconds_ < b2_timeToSleep) resting = false;
        }
    }
    return resting;
}

// A swept body stopped where it meets what it hit; Box2D would see the two touch only in the next
// step. The hit is reported with this step, as the touch it is, and Box2D's own begin of the pair
// then adds nothing; if the two part before Box2D has seen them touch, the pair is forgotten as an
// ended one.
void PhysicsWorld::reportSweptHits() {
    for (auto [a, b] : hits_) {
        if (a->contactTestBitmask() == 0 && b->contactTestBitmask() == 0) continue;
        if (Callbacks::touches(a, b)) continue;
        touch(a, b);
        events_.push_back({a, b});
        ended_.emplace_back(a, b);
    }
    hits_.clear();
}

void PhysicsWorld::touch(PhysicsBody* a, PhysicsBody* b) {
    a->touching_.push_back(b);
    b->touching_.push_back(a);
}

void PhysicsWorld::forgetPair(PhysicsBody* a, PhysicsBody* b) {
    std::erase(a->touching_, b);
    std::erase(b->touching_, a);
}

// Box2D ends a contact (EndContact) when the two stop touching and again, if they touch by then,
// when it drops the contact; a pair is forgotten once its contact is gone.
void PhysicsWorld::forgetEndedPairs() {
    if (ended_.empty()) return;
    // A pair may have ended more than once: each is looked at once. The pairs kept from the last
    // step are in order already (in a packed crowd, most neighbours): only this step's are sorted,
    // then merged in.
    auto key = [](const auto& pair) { return std::pair(pair.first.get(), pair.second.get()); };
    auto before = [&](const auto& x, const auto& y) { return key(x) < key(y); };
    const auto kept = ended_.begin() + static_cast<std::ptrdiff_t>(std::min(endedInOrder_, ended_.size()));
    std::sort(kept, ended_.end(), before);
    std::inplace_merge(ended_.begin(), kept, ended_.end(), before);
    ended_.erase(
        std::unique(ended_.begin(), ended_.end(), [&](const auto& x, const auto& y) { return key(x) == key(y); }),
        ended_.end());
    std::vector<std::pair<RefPtr<PhysicsBody>, RefPtr<PhysicsBody>>> pending;
    for (auto& [a, b] : ended_) {
        // Gone with a body that left the world.
        if (!a->b2_ || !b->b2_ || !Callbacks::touches(a.get(), b.get())) continue;
        const b2Contact* contact = nullptr;
        for (b2ContactEdge* edge = a->b2_->GetContactList(); edge && !contact; edge = edge->next)
            if (edge->other == b->b2_) contact = edge->contact;
        if (!contact) {
            forgetPair(a.get(), b.get());
        } else if (!contact->IsTouching()) {
            pending.emplace_back(std::move(a), std::move(b));
        }
        // Touching again: its next end brings it back here.
    }
    ended_.swap(pending);
    endedInOrder_ = ended_.size();
}

void PhysicsWorld::forgetPairsOf(PhysicsBody* body) {
    for (PhysicsBody* other : body->touching_) std::erase(other->touching_, body);
    body->touching_.clear();
}

void PhysicsWorld::deliver() {
    if (events_.empty()) return;
    std::vector<Event> events;
    events.swap(events_);
    if (listeners_.empty()) return;
    // Scene-graph priority: the listener of the node drawn last hears first. (One listener is in
    // order already: the scene is not numbered for it.)
    std::vector<ListenerEntry> order = listeners_;
    if (order.size() > 1) {
        scene_->numberDrawOrder();
        std::stable_sort(order.begin(), order.end(), [](const ListenerEntry& x, const ListenerEntry& y) {
            return x.node->drawOrder() > y.node->drawOrder();
        });
    }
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
