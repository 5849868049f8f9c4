/*
 * Checks when reference-counted objects are freed, by counting live instances or reading reference
 * counts. A new node starts with one reference that the release pool will drop; RefPtr, RefVector
 * and a parent each add their own. Stepping the harness ends a frame and empties the pool, so a
 * raw pointer stays usable after a step just where some owner holds the node.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/ReleasePool.h"
#include "engine/nodes/Node.h"
#include "support/Harness.h"

namespace {

// Counts live instances so tests can see exactly when the engine frees an object.
class Counted : public eng::Node {
public:
    // Shared by the tests, so those that use it set it to zero before creating anything.
    static inline int alive = 0;
    static Counted* create() {
        auto* n = new Counted();
        n->autorelease();
        return n;
    }

private:
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

}  // namespace

TEST(Ref, PoolReleasesFreshObjectsAtTheEndOfTheFrame) {
    sktest::Harness h;
    Counted::alive = 0;
    Counted::create();
    eng::Node* kept = Counted::create();
    eng::RefPtr<eng::Node> owner(kept);
    EXPECT_EQ(Counted::alive, 2);
    h.step();
    EXPECT_EQ(Counted::alive, 1) << "the unowned object goes with the pool, the owned one stays";
    // The pool's reference is gone and the one left is owner's, so the reset below frees the node
    // at once.
    EXPECT_EQ(kept->referenceCount(), 1u);
    owner.reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, ParentHoldsChildrenAndListsKeepRemovedNodesValid) {
    sktest::Harness h;
    Counted::alive = 0;
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    eng::RefVector<eng::Node> list;
    Counted* child = Counted::create();
    parent->addChild(child);
    list.pushBack(child);
    h.step();
    ASSERT_EQ(Counted::alive, 1);

    child->removeFromParent();
    EXPECT_EQ(Counted::alive, 1) << "the list still holds it";
    EXPECT_EQ(child->parent(), nullptr);
    list.eraseObject(child);
    EXPECT_EQ(Counted::alive, 0);

    Counted* second = Counted::create();
    parent->addChild(second);
    h.step();
    parent.reset();
    EXPECT_EQ(Counted::alive, 0) << "children go with their parent";
}

TEST(Ref, RefPtrCopiesAndSelfAssignmentKeepCountsRight) {
    // No harness runs here, so no frame empties the pool; the test drains it itself at the end.
    eng::Node* n = eng::Node::create();
    {
        eng::RefPtr<eng::Node> a(n);
        eng::RefPtr<eng::Node> b = a;
        // The pool, a and b hold one each.
        EXPECT_EQ(n->referenceCount(), 3u);
        b = a.get();
        a = std::move(b);
        // Assigning b the pointer it already held changes nothing; moving b into a drops a's old
        // reference, leaving the pool and a. The two vectors below bring it to 4.
        EXPECT_EQ(n->referenceCount(), 2u);
        eng::RefVector<eng::Node> v;
        v.pushBack(n);
        eng::RefVector<eng::Node> copy = v;
        EXPECT_EQ(n->referenceCount(), 4u);
    }
    EXPECT_EQ(n->referenceCount(), 1u);
    EXPECT_TRUE(eng::ReleasePool::contains(n));
    eng::ReleasePool::drain();
}

TEST(Ref, LiveCountFollowsEveryObjectMadeAndDeleted) {
    sktest::Harness h;
    // Counts are compared with this starting value, so objects alive before the test don't matter.
    const uint64_t before = eng::Ref::liveCount();
    {
        eng::RefPtr<eng::Node> parent(eng::Node::create());
        for (int i = 0; i < 5; ++i) parent->addChild(eng::Node::create());
        EXPECT_EQ(eng::Ref::liveCount(), before + 6);
        h.step();
        EXPECT_EQ(eng::Ref::liveCount(), before + 6) << "the children are held by their parent";
        parent->removeAllChildren();
        // The step already dropped the pool's references, so removing the five children frees them
        // immediately and leaves the parent.
        EXPECT_EQ(eng::Ref::liveCount(), before + 1);
    }
    EXPECT_EQ(eng::Ref::liveCount(), before);
}
