/*
 * Checks the scene tree: child order and lookup, transforms, bounding boxes, enter and exit calls,
 * inherited visibility and opacity, and refused additions. Geometry is compared with values worked
 * out by hand or with the node's own transform. Lifecycle order is read from a shared vector of
 * strings that layers and attachments write to through a raw pointer, so that vector is declared
 * before the harness and outlives it. Several tests change one tree step by step, and their later
 * checks rely on the earlier changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LifecycleLayer.h"
#include "engine/base/Precondition.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeAttachment.h"
#include "engine/nodes/Scene.h"
#include "support/Harness.h"

namespace {

// The tolerance allows for float rounding, which rotation by 90 degrees brings in through sine and
// cosine.
void expectNear(eng::Vec2 a, eng::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

// Writes each call it gets to a log it does not own. The vector must outlive the node that holds
// this attachment, since the last entry is written when that node is destroyed.
class Binding : public eng::NodeAttachment {
public:
    explicit Binding(std::vector<std::string>* log) : log_(log) {}
    void onNodeEnter(eng::Node&) override { log_->push_back("bind enter"); }
    void onNodeExit(eng::Node&) override { log_->push_back("bind exit"); }
    void onNodeDestroyed(eng::Node&) override { log_->push_back("bind destroyed"); }

private:
    std::vector<std::string>* log_;
};

}  // namespace

TEST(Node, ChildrenKeepZOrderWithTiesInArrivalOrderAndAreFoundByNameAndTag) {
    sktest::Harness h;
    eng::Node* parent = eng::Node::create();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* c = eng::Node::create();
    eng::Node* d = eng::Node::create();
    parent->addChild(a, 5, "A");
    parent->addChild(b, -1, 42);
    parent->addChild(c, 5, "C");
    parent->addChild(d, 0);
    std::vector<eng::Node*> order(parent->children().begin(), parent->children().end());
    // Sorted by z-order as -1, 0, 5, 5. The tie goes to a because it was added before c.
    EXPECT_EQ(order, (std::vector<eng::Node*>{b, d, a, c}));
    EXPECT_EQ(parent->getChildByName("C"), c);
    EXPECT_EQ(parent->getChildByTag(42), b);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    d->setLocalZOrder(5);
    order.assign(parent->children().begin(), parent->children().end());
    EXPECT_EQ(order, (std::vector<eng::Node*>{b, a, c, d})) << "a new z-order puts it last among its equals";
    parent->removeChildByName("A");
    parent->removeChildByTag(42);
    // Only c and d are left, as A went by name and b by its tag.
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST(Node, TransformsAnchorsRotationAndBoundingBox) {
    sktest::Harness h;
    eng::Node* parent = eng::Node::create();
    eng::Node* child = eng::Node::create();
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    // The child's centre sits at its position; the parent doubles everything.
    expectNear(child->convertToWorldSpace({20, 10}), {120, 50});
    // The corner is (-20, -10) from the anchor, which puts it at (-10, -10) in the parent. Doubled
    // and moved by (100, 50) it is (80, 30).
    expectNear(child->convertToWorldSpace({0, 0}), {80, 30});
    expectNear(child->convertToNodeSpace({120, 50}), {20, 10});
    // The box is in the parent's space, so the parent's own scale and position do not show in it.
    EXPECT_EQ(child->boundingBox(), eng::Rect(-10, -10, 40, 20));

    // Clockwise rotation: the node's +x axis turns to point down (-y) at 90 degrees.
    child->setRotation(90);
    // The middle of the right edge is (20, 0) from the anchor and turns to (0, -20). In the parent
    // that is (10, -20), and 50 - 2 * 20 gives y 10.
    expectNear(child->convertToWorldSpace({40, 10}), {120, 10});
    eng::Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
    child->setScaleX(-1);
    child->setRotation(0);
    // Mirrored in x, the same point is (-20, 0) from the anchor, so (-10, 0) in the parent and
    // (80, 50) in the world.
    expectNear(child->convertToWorldSpace({40, 10}), {80, 50});
}

// The bounding box is kept from one asking to the next: it still follows every part of the node's
// place set in between.
TEST(Node, BoundingBoxFollowsEachChangeOfThePlaceAfterItWasAskedFor) {
    sktest::Harness h;
    eng::Node* node = eng::Node::create();
    node->setContentSize({40, 20});
    // The changes add up on one node, so their order matters: the last row only tests something
    // because the row before it left a rotation of 30. The content size set above must not be
    // empty, or changes of anchor and scale would leave the box as it was.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position", [&] { node->setPosition(30, -7); }},
        {"anchor",
         [&] {
             node->setAnchorPoint({0.5f, 0.25f});
         }},
        {"content size",
         [&] {
             node->setContentSize({12, 50});
         }},
        {"scale", [&] { node->setScale(2); }},
        {"scale x", [&] { node->setScaleX(-1.5f); }},
        {"scale y", [&] { node->setScaleY(0.5f); }},
        {"rotation", [&] { node->setRotation(30); }},
        {"rotation back to none", [&] { node->setRotation(0); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)node->boundingBox();
        change();
        const eng::Size cs = node->contentSize();
        EXPECT_EQ(node->boundingBox(), node->nodeToParentTransform().applyRect({0, 0, cs.width, cs.height}));
    }
}

TEST(Node, EnterFinishedAndExitReachTheWholeSubtreeAndLateChildren) {
    // Locals are destroyed in reverse order, so the log is still there if layers left in the
    // running scene write to it while the harness goes down.
    std::vector<std::string> log;
    sktest::Harness h;
    eng::Scene* scene = eng::Scene::create();
    LifecycleLayer* outer = LifecycleLayer::create(&log, "outer");
    outer->addChild(LifecycleLayer::create(&log, "inner"));
    scene->addChild(outer);
    h.runScene(scene);
    // Each recorder logs after the base call, which reaches its children first.
    EXPECT_EQ(log, (std::vector<std::string>{"inner enter", "outer enter", "inner entered", "outer entered"}));
    log.clear();
    // The parent is already running and past its entering, so a child added now gets both calls at
    // once, before any step.
    outer->addChild(LifecycleLayer::create(&log, "late"));
    EXPECT_EQ(log, (std::vector<std::string>{"late enter", "late entered"}));
    log.clear();
    outer->removeFromParent();
    // One removal reaches the whole subtree. The children log in the order they were added, and
    // outer comes last because it logs after its base call.
    EXPECT_EQ(log, (std::vector<std::string>{"inner exit", "late exit", "outer exit"}));
}

TEST(Node, AttachmentHearsEnterExitAndDestruction) {
    std::vector<std::string> log;
    sktest::Harness h;
    eng::Scene* scene = eng::Scene::create();
    h.runScene(scene);
    eng::Node* node = eng::Node::create();
    // The unique_ptr hands the attachment over to the node, which then decides how long it lives.
    node->setAttachment(std::make_unique<Binding>(&log));
    scene->addChild(node);
    EXPECT_TRUE(node->isVisibleInTree());
    node->removeFromParent();
    // The node has left the tree and is gone after this step, so the pointer must not be used
    // below. Destruction is the last thing the attachment hears, after the exit.
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"bind enter", "bind exit", "bind destroyed"}));
}

TEST(Node, VisibilityAndOpacityFollowAncestorsOnlyWhereTheySay) {
    sktest::Harness h;
    eng::Node* root = eng::Node::create();
    eng::Node* mid = eng::Node::create();
    eng::Node* leaf = eng::Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    mid->setOpacity(128);
    leaf->setOpacity(200);
    // Opacity is not passed down unless asked for: the parent's 128 leaves the leaf at its own
    // 200.
    EXPECT_EQ(leaf->displayedOpacity(), 200);
    mid->setCascadeOpacity(true);
    // In whole numbers 25600 / 255 is 100, with the fraction dropped.
    EXPECT_EQ(leaf->displayedOpacity(), 200 * 128 / 255);
    root->setVisible(false);
    EXPECT_FALSE(leaf->isVisibleInTree());
    // Hiding an ancestor leaves the leaf's own flag alone; only the question about the whole tree
    // takes the root into account.
    EXPECT_TRUE(leaf->isVisible());
}

TEST(Node, ANodeUnderItselfIsRefusedAndTheTreeStaysAsItWas) {
    sktest::Harness h;
    eng::RefusalsExpected refusals;
    eng::Node* root = eng::Node::create();
    eng::Node* child = eng::Node::create();
    eng::Node* grandchild = eng::Node::create();
    root->addChild(child, 0, "child");
    child->addChild(grandchild, 0, "grandchild");
    root->setTag(7);
    struct Case {
        eng::Node* parent;
        const char* what;
    };
    // Each of the three parents would close a loop in the tree, at a distance of none, one and two
    // levels.
    for (Case c : {Case{root, "itself"}, Case{child, "its child"}, Case{grandchild, "its grandchild"}}) {
        h.clearLog();
        // The z-order and tag differ from what root has, so the check for tag 7 below would show a
        // refusal that came only after the node had been changed.
        c.parent->addChild(root, 3, 99);
        ASSERT_EQ(h.logLines().size(), 1u) << c.what;
        // rfind with position 0 can match only at the start, so this checks the beginning of the
        // line and lets the rest vary.
        EXPECT_EQ(h.logLines()[0].rfind("REFUSED adding a node to itself or to one of its descendants", 0), 0u)
            << h.logLines()[0];
        EXPECT_EQ(root->parent(), nullptr) << c.what;
        EXPECT_EQ(root->tag(), 7) << c.what;
        EXPECT_EQ(root->childCount(), 1u) << c.what;
        EXPECT_EQ(grandchild->childCount(), 0u) << c.what;
        EXPECT_EQ(grandchild->scene(), nullptr) << c.what;
    }
    // A node with a parent is refused as well, without being renamed.
    eng::Node* other = eng::Node::create();
    h.clearLog();
    other->addChild(grandchild, 0, "moved");
    ASSERT_EQ(h.logLines().size(), 1u);
    EXPECT_EQ(h.logLines()[0].rfind("REFUSED adding a node that already has a parent", 0), 0u) << h.logLines()[0];
    EXPECT_EQ(grandchild->name(), "grandchild");
    EXPECT_EQ(grandchild->parent(), child);
}
