#pragma once
// The scene-graph node. A node holds a reference to each child; children are kept ordered by local
// z-order, ties in the order they were added. Drawing visits children with negative z first, then
// the node itself, then the rest, so the child added last at the highest z is drawn last (and is the
// first asked for a touch).
//
// Geometry: position is the anchor point in the parent's space; the anchor is a fraction of the
// content size; rotation is in degrees clockwise; scale applies around the anchor.
//
// Nodes are made by create() (autoreleased: the parent that adds one keeps it), and timers and
// actions run on them while they are in the running scene:
//     eng::Node* marker = eng::Node::create();
//     marker->setPosition(120, 80);
//     layer->addChild(marker, 10, "marker");             // z-order 10, found again by name
//     marker->runAction(eng::Sequence::create({eng::MoveBy::create(0.5, {0, 40}), eng::RemoveSelf::create()}));
//     marker->schedule("blink", [marker](float) { marker->setVisible(!marker->isVisible()); }, 0.25);
// Removing a node stops its timers and actions (cleanup) unless asked not to. Broken calls (a null
// child, a node added under itself) are refused with one log line (engine/base/Precondition.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/base/Transform.h"

namespace eng {

class Action;
class NodeAttachment;
class Renderer;
class Scene;

class Node : public Ref {
public:
    [[nodiscard]] static Node* create();
    // Set-up hook of the two-phase construction; subclasses call the base first.
    [[nodiscard]] virtual bool init();

    // --- geometry
    void setPosition(Vec2 p) {
        position_ = p;
        ++placeChanges_;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        ++placeChanges_;
    }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) {
        contentSize_ = s;
        ++placeChanges_;
    }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        ++placeChanges_;
    }
    void setScaleX(float s) {
        scaleX_ = s;
        ++placeChanges_;
    }
    void setScaleY(float s) {
        scaleY_ = s;
        ++placeChanges_;
    }
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise);
    float rotation() const { return rotation_; }
    // Counts the calls that set any part of the node's own place (position, anchor, size, scale,
    // rotation): while it stays the same, so does nodeToParentTransform. (It may wrap; only its
    // changing counts.)
    uint32_t placeChanges() const { return placeChanges_; }

    // Node space -> parent space, and node space -> scene (world) space.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle as it lies in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;
    // Whether a world point lies on the content rectangle, edges included (touch hit tests).
    bool containsWorldPoint(Vec2 worldPoint) const;

    // --- looks
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible and every ancestor visible.
    bool isVisibleInTree() const;
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    // When on, children draw with their opacity multiplied by this node's (off by default).
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    // Opacity as drawn: own opacity times the cascading ancestors'.
    uint8_t displayedOpacity() const;
    void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }
    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }

    // --- identity
    void setName(const std::string& n) { name_ = n; }
    const std::string& name() const { return name_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    static constexpr int kInvalidTag = -1;

    // --- tree. A child that already has a parent is refused with a log line; one that is this node
    // or one of its ancestors is refused as a broken precondition (engine/base/Precondition.h).
    // Either way the tree is left as it was.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Cleanup stops the child's actions and timers (and those of its descendants).
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const RefVector<Node>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return zOrder_; }
    // The scene this node is in, if any.
    Scene* scene() const;

    // --- life in the running scene
    // True between onEnter and onExit: the node is in the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    // The scene's entering transition has finished (at once when there is none; again each time
    // the scene runs again after the scene above it was popped).
    virtual void onEnterTransitionFinished();
    virtual void onExitTransitionStarted();
    virtual void onExit();
    // Stops this node's and every descendant's actions and timers.
    virtual void cleanup();

    // --- actions (see engine/actions)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- timers (see engine/time/Scheduler.h); keys name a node's timers
    using TimerCallback = std::function<void(float seconds)>;
    void schedule(const std::string& key, TimerCallback callback, double interval);
    void schedule(const std::string& key, TimerCallback callback, double interval, unsigned repeat, double delay);
    void scheduleOnce(const std::string& key, TimerCallback callback, double delay);
    void unschedule(const std::string& key);
    void unscheduleAllTimers();
    bool isScheduled(const std::string& key) const;

    // Pauses this node's timers and actions (not its children's). A node out of the running scene
    // is paused as well, whatever this flag says.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Whether timers and actions stand still now (paused, or out of the running scene).
    bool isHalted() const { return paused_ || !running_; }

    // --- drawing
    // Draws this node and its subtree. Hidden nodes and their subtrees draw nothing.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld);
    // Draws the node itself; world is its node-to-world transform. Nodes without looks draw nothing.
    virtual void draw(Renderer& renderer, const Transform& world);

    // --- extension
    // An optional attachment owned by the node (a physics body binding, for one).
    void setAttachment(std::unique_ptr<NodeAttachment> attachment);
    NodeAttachment* attachment() const { return attachment_.get(); }

    // Position of this node in drawing order among all nodes: larger is drawn later. Valid after
    // the last call of Scene::numberDrawOrder on its scene.
    uint64_t drawOrder() const { return drawOrder_; }

protected:
    Node();
    ~Node() override;

private:
    friend class Scene;
    bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    void reorderChild(Node* child, int z);
    void updatePausedState();
    void numberDrawOrder(uint64_t& counter);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    // The rotation's cosine and sine, worked out when it is set: a node's transform is asked for far
    // more often than it turns (every bounding box, every body's place).
    float rotationCos_ = 1, rotationSin_ = 0;
    uint32_t placeChanges_ = 0;
    // The bounding box last asked for and the place count it was worked out at (asked for every
    // frame of every alien, mostly while it stands still).
    mutable Rect boundingBox_;
    mutable uint32_t boundingBoxAt_ = 0;
    mutable bool boundingBoxKnown_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3 color_;
    bool flippedX_ = false;
    std::string name_;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    uint64_t drawOrder_ = 0;
    RefVector<Node> children_;
    Node* parent_ = nullptr;
    bool running_ = false;
    bool enterFinished_ = false;
    bool paused_ = false;
    std::unique_ptr<NodeAttachment> attachment_;
};

}  // namespace eng
