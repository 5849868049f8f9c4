/*
 * Implements the node tree: placement and transforms, ordered children, the enter and exit passes,
 * drawing, and the forwarding of actions and timers to shared services. Insertion keeps children
 * sorted by z, and both visit and numberDrawOrder rely on that to split negative z from the rest.
 * onEnter and onExit set running_, which updatePausedState combines with paused_ to pause or
 * resume the node at the scheduler. The enter, exit and cleanup passes walk a copy of the
 * children, because the overridable hooks they call may change the tree.
 */
#include "engine/nodes/Node.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/base/Initialised.h"
#include "engine/base/Precondition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/NodeAttachment.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SceneServices.h"
#include "engine/time/Scheduler.h"

namespace eng {

Node::Node() = default;

Node::~Node() {
    // The attachment hears of the end while the node's own members are still intact, and only then
    // is it deleted.
    if (attachment_) attachment_->onNodeDestroyed(*this);
    attachment_.reset();
    // A node made and freed where no director was ever made (a test of references alone) has
    // nothing registered to take away.
    if (SceneServices* services = SceneServices::installedOrNull()) {
        services->removeActions(this);
        services->scheduler().unscheduleAll(this);
        services->eventDispatcher().removeListenersForNode(this);
    }
    // A child referenced from elsewhere outlives this node, so its back pointer must not be left
    // dangling.
    for (Node* child : children_) child->parent_ = nullptr;
}

Node* Node::create() { return initialised(new Node()); }

bool Node::init() { return true; }

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    ++placeChanges_;
    // Unturned (the most common): cos is 1 and sin the rotation's own signed zero, exactly what the
    // two calls give.
    rotationCos_ = 1;
    rotationSin_ = degreesClockwise;
    if (degreesClockwise != 0) {
        double radians = static_cast<double>(degreesClockwise) * std::numbers::pi / 180.0;
        rotationCos_ = static_cast<float>(std::cos(radians));
        rotationSin_ = static_cast<float>(std::sin(radians));
    }
}

Transform Node::nodeToParentTransform() const {
    const float cs = rotationCos_;
    const float sn = rotationSin_;
    // Clockwise rotation in a y-up space, after the scale.
    Transform t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
    // The translation is chosen so that the anchor lands on position_. With position (100, 50),
    // size 40 x 20, anchor (0.5, 0.5), scale 2 and no rotation, anchorPx is (20, 10), shifted is
    // (40, 20), and the node's origin falls at (60, 30).
    Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 shifted = t.applyVector(anchorPx);
    t.tx = position_.x - shifted.x;
    t.ty = position_.y - shifted.y;
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Transform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    // The separate known flag is needed because both counters start at 0, which would make a fresh
    // node look already cached.
    if (!boundingBoxKnown_ || boundingBoxAt_ != placeChanges_) {
        boundingBox_ = nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
        boundingBoxAt_ = placeChanges_;
        boundingBoxKnown_ = true;
    }
    return boundingBox_;
}

bool Node::containsWorldPoint(Vec2 worldPoint) const {
    // Testing in node space checks a turned node against its real rectangle, not its larger
    // bounding box.
    Vec2 p = convertToNodeSpace(worldPoint);
    return p.x >= 0 && p.y >= 0 && p.x <= contentSize_.width && p.y <= contentSize_.height;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::displayedOpacity() const {
    // Integer division rounds down at each cascading ancestor: 200 under a parent of 128 gives
    // 25600 / 255 = 100. The value never exceeds 255, so the final cast loses nothing. An ancestor
    // that does not cascade is skipped, but those above it still count.
    unsigned value = opacity_;
    for (const Node* p = parent_; p; p = p->parent_)
        if (p->cascadeOpacity_) value = value * p->opacity_ / 255;
    return static_cast<uint8_t>(value);
}

// Reuses the z stored in the child; a null child gets 0 here and is refused by canAdopt.
void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

bool Node::canAdopt(const Node* child) const {
    ENG_REQUIRE_OR(child, false, "adding a null child");
    ENG_REQUIRE_OR(!child->parent_, false, "adding a node that already has a parent");
    // A node under itself would make the tree a loop: scene() and the transforms would never end.
    bool loop = false;
    for (const Node* n = this; n && !loop; n = n->parent_) loop = n == child;
    ENG_REQUIRE_OR(!loop, false, "adding a node to itself or to one of its descendants");
    return true;
}

void Node::addChild(Node* child, int localZOrder) {
    if (!canAdopt(child)) return;
    // The child is linked before its hooks run, so onEnter can already use parent() and scene().
    // If this node's entering transition is still under way, the child gets the finished call
    // later, with the other children.
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
        if (enterFinished_) child->onEnterTransitionFinished();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Checked before the tag is written, so that a refused child keeps its old one.
    if (!canAdopt(child)) return;
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->setName(name);
    addChild(child, localZOrder);
}

// Searches from the back. With z values -1, 0, 0, 5 and a new child at 0, at falls from 4 to 3 and
// the child goes just before the 5.
void Node::insertChild(Node* child, int z) {
    // After every child of lower or equal z: equal z keeps the order of arrival.
    size_t at = children_.size();
    while (at > 0 && children_[at - 1]->zOrder_ > z) --at;
    child->zOrder_ = z;
    child->parent_ = this;
    children_.insert(at, child);
}

void Node::reorderChild(Node* child, int z) {
    long index = children_.indexOf(child);
    ENG_REQUIRE(index >= 0, "reordering a node that is not a child");
    // Erasing may give up the last reference, so keep holds the child until it is inserted again.
    // No exit or enter hooks run, and the child lands behind siblings of equal z even when its own
    // z is unchanged.
    RefPtr<Node> keep(child);
    children_.erase(static_cast<size_t>(index));
    insertChild(child, z);
}

void Node::setLocalZOrder(int z) {
    // A z changed without moving the node in its parent's list would break the sorting that
    // drawing depends on.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::detachChild(size_t index, bool cleanupChild) {
    // The local reference keeps the child alive through its hooks and the erase. Exit and cleanup
    // run while it is still linked, so they can reach the parent. Without cleanup its timers stay
    // registered, but onExit has paused them.
    RefPtr<Node> child(children_[index]);
    if (child->running_) {
        child->onExitTransitionStarted();
        child->onExit();
    }
    if (cleanupChild) child->cleanup();
    // The child may have been moved by its own exit handlers; find it again.
    long at = children_.indexOf(child.get());
    // When a handler has already taken the child out, its parent_ may name another node and is
    // left alone.
    if (at >= 0) {
        child->parent_ = nullptr;
        children_.erase(static_cast<size_t>(at));
    }
}

void Node::removeChild(Node* child, bool cleanupChild) {
    long index = children_.indexOf(child);
    if (index >= 0) detachChild(static_cast<size_t>(index), cleanupChild);
}

void Node::removeFromParent(bool cleanupChild) {
    if (parent_) parent_->removeChild(this, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeChildByName(const std::string& name, bool cleanupChild) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanupChild);
}

// Repeats until the list is empty, so children added by exit handlers on the way are removed as
// well.
void Node::removeAllChildren(bool cleanupChildren) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanupChildren);
}

// Searches direct children only; among duplicates the first in z-order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The cast gives null when the topmost node is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::onEnter() {
    running_ = true;
    updatePausedState();
    if (attachment_) attachment_->onNodeEnter(*this);
    // running_ is already true, so a child added by a hook enters through addChild. The checks
    // below skip such a child if it is in the copy, and one that a sibling's hook has removed.
    RefVector<Node> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionFinished() {
    enterFinished_ = true;
    RefVector<Node> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->onEnterTransitionFinished();
}

void Node::onExitTransitionStarted() {
    RefVector<Node> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->onExitTransitionStarted();
}

void Node::onExit() {
    RefVector<Node> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && child->running_) child->onExit();
    if (attachment_) attachment_->onNodeExit(*this);
    // Children and the attachment leave while this node still counts as running. The flag must
    // drop before updatePausedState, which reads it through isHalted.
    running_ = false;
    enterFinished_ = false;
    updatePausedState();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllTimers();
    RefVector<Node> children = children_;
    for (Node* child : children) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (action) SceneServices::instance().addAction(action, this);
    return action;
}

void Node::stopAllActions() { SceneServices::instance().removeActions(this); }

void Node::stopActionByTag(int tag) { SceneServices::instance().removeActionByTag(this, tag); }
Action* Node::getActionByTag(int tag) const { return SceneServices::instance().actionByTag(this, tag); }
size_t Node::numberOfRunningActions() const { return SceneServices::instance().actionCount(this); }

void Node::schedule(const std::string& key, TimerCallback callback, double interval) {
    schedule(key, std::move(callback), interval, Scheduler::kRepeatForever, 0);
}

void Node::schedule(const std::string& key, TimerCallback callback, double interval, unsigned repeat, double delay) {
    SceneServices::instance().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
    // Done after registering, so a timer set on a halted node is paused too and waits for onEnter
    // or resume.
    updatePausedState();
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, double delay) {
    SceneServices::instance().scheduler().scheduleOnce(this, key, std::move(callback), delay);
    updatePausedState();
}

void Node::unschedule(const std::string& key) { SceneServices::instance().scheduler().unschedule(this, key); }
void Node::unscheduleAllTimers() { SceneServices::instance().scheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const {
    return SceneServices::instance().scheduler().isScheduled(this, key);
}

void Node::pause() {
    paused_ = true;
    updatePausedState();
}

void Node::resume() {
    // Outside the running scene the node stays halted, and its timers start again only at onEnter.
    paused_ = false;
    updatePausedState();
}

void Node::updatePausedState() {
    Scheduler& scheduler = SceneServices::instance().scheduler();
    if (isHalted()) {
        scheduler.pauseTarget(this);
    } else {
        scheduler.resumeTarget(this);
    }
}

namespace {

// The children of every node being visited, each node's after its ancestors'. One list for the
// whole walk, so that a frame visits its nodes without making a list for each of them.
std::vector<Node*>& visitedChildren() {
    static std::vector<Node*> held;
    return held;
}

}  // namespace

void Node::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!visible_) return;
    Transform world = parentToWorld * nodeToParentTransform();
    if (children_.empty()) {
        draw(renderer, world);
        return;
    }
    // The children as they are now, held: a draw hook must not be able to free a node being
    // visited, nor change which of them are visited. Indices, not pointers: the list grows
    // while they are visited.
    std::vector<Node*>& held = visitedChildren();
    // This node owns the slice from first to end. Deeper visits append behind it and shrink the
    // list back: with three children the slice is 0 to 3, and a first child with two of its own
    // uses 3 to 5. The list is shared, so visits must stay on one thread.
    const size_t first = held.size();
    for (Node* child : children_) {
        child->retain();
        held.push_back(child);
    }
    const size_t end = held.size();
    size_t i = first;
    // i carries over to the second loop: children at z -1, 0 and 2 give the order -1, this node,
    // 0, 2.
    for (; i < end && held[i]->zOrder_ < 0; ++i) held[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < end; ++i) held[i]->visit(renderer, world);
    // References are dropped only after the whole slice is drawn, since a release may delete a
    // node.
    for (size_t k = first; k < end; ++k) held[k]->release();
    held.resize(first);
}

void Node::draw(Renderer& renderer, const Transform& world) {
    (void)renderer;
    (void)world;
}

void Node::setAttachment(std::unique_ptr<NodeAttachment> attachment) {
    // A swap in a running node still gives the old attachment its exit and the new one its enter,
    // keeping the calls paired. Passing null just detaches.
    if (attachment_ && running_) attachment_->onNodeExit(*this);
    attachment_ = std::move(attachment);
    if (attachment_ && running_) attachment_->onNodeEnter(*this);
}

// Follows the same order as visit, but counts hidden nodes too. From a counter of 0, a child at z
// -1 gets 1, this node 2 and a child at z 0 gets 3.
void Node::numberDrawOrder(uint64_t& counter) {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->numberDrawOrder(counter);
    drawOrder_ = ++counter;
    for (; i < children_.size(); ++i) children_[i]->numberDrawOrder(counter);
}

}  // namespace eng
