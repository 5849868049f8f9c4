#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/Harness.h"

using eng::Node;
using eng::PhysicsBody;
using eng::PhysicsWorld;
using eng::Vec2;

namespace {

// A scene with a world and a map node under it, as a level has them.
struct World {
    sktest::Harness harness;
    eng::Scene* scene = eng::Scene::create();
    PhysicsWorld* world = PhysicsWorld::createFor(scene);
    Node* map = Node::create();
    std::vector<std::pair<int, int>> contacts;  // (tag A, tag B) as delivered

    World() {
        scene->addChild(map);
        harness.runScene(scene);
        harness.step();
    }

    Node* box(Vec2 at, eng::Size size, bool dynamic, uint32_t kind, int tag, Node* parent = nullptr, Vec2 offset = {}) {
        Node* node = Node::create();
        node->setPosition(at);
        PhysicsBody::attach(
            node, PhysicsBody::create({.size = size, .offset = offset, .dynamic = dynamic, .kind = kind, .tag = tag}));
        (parent ? parent : map)->addChild(node);
        return node;
    }

    eng::PhysicsContactListener* listen(Node* on) {
        auto* listener = eng::PhysicsContactListener::create();
        listener->onContactBegin = [this](const eng::PhysicsContact& c) {
            contacts.emplace_back(c.bodyA()->tag(), c.bodyB()->tag());
        };
        world->addContactListener(listener, on);
        return listener;
    }

    size_t countPair(int x, int y) const {
        size_t n = 0;
        for (auto [a, b] : contacts) n += (a == x && b == y) || (a == y && b == x);
        return n;
    }
};

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST(PhysicsWorld, BulletAt1500PxPerSecondNeverPassesA32PxWall) {
    // Every phase of the 25 px a frame against the wall's edge.
    for (float start = 100; start < 125; start += 2.5f) {
        SCOPED_TRACE(start);
        World w;
        w.listen(w.map);
        w.box({400, 240}, {32, 200}, false, 3, 1, nullptr, {16, 0});  // wall from x 400 to 432
        Node* bullet = w.box({start, 240}, {8, 8}, true, 4, 2);
        bullet->runAction(eng::MoveBy::create(1.0, {1500, 0}));
        for (int frame = 0; frame < 60; ++frame) {
            w.harness.step();
            ASSERT_LE(bullet->position().x, 400 - 4 + 0.5f) << "frame " << frame;
        }
        EXPECT_EQ(w.countPair(1, 2), 1u);
    }
}

// Swept bodies stop at the first thing in their way at any speed they can be walked at; the others
// (a marine at the stick's top speed, 2.4 px a frame) move in plain steps, may end the steps that
// reach a wall up to two of them inside it, and are pushed back out.
TEST(PhysicsWorld, NothingTunnelsThroughAWallOrAnAlien) {
    struct Case {
        const char* what;
        eng::Size size;
        bool bullet;
        float pxPerSecond;
        bool dynamicObstacle;
        float slack;  // how far inside the obstacle it may end a step
        float thickness;
    };
    // 2700 px/s is 45 px a frame, near the most a body is walked in one (more is a placing).
    for (Case c : {Case{"bullet, 2700 px/s, thin wall", {8, 8}, true, 2700, false, 0.5f, 8},
                   Case{"bullet, 2700 px/s, alien", {8, 8}, true, 2700, true, 0.5f, 8},
                   Case{"unflagged small body, 2700 px/s, thin wall", {8, 8}, false, 2700, false, 0.5f, 8},
                   Case{"marine, 144 px/s, a tile's wall", {32, 32}, false, 144, false, 5.0f, 32}}) {
        SCOPED_TRACE(c.what);
        World w;
        w.listen(w.map);
        // An obstacle from x 400 (an alien is pushed along: its left face counts).
        Node* obstacle = w.box({400 + c.thickness / 2, 240}, {c.thickness, 200}, c.dynamicObstacle, 2, 1);
        auto face = [&] { return obstacle->position().x - c.thickness / 2; };
        Node* mover = Node::create();
        // Walked on from where it is each frame, as the game walks the marine and the aliens; half
        // way through a second it reaches the obstacle.
        mover->setPosition(400 - c.size.width / 2 - c.pxPerSecond / 2, 240);
        PhysicsBody::attach(mover, PhysicsBody::create({.size = c.size, .kind = 4, .tag = 2, .bullet = c.bullet}));
        w.map->addChild(mover);
        for (int frame = 0; frame < 70; ++frame) {
            mover->setPosition(mover->position() + Vec2(c.pxPerSecond / 60, 0));
            w.harness.step();
            ASSERT_LE(mover->position().x, face() - c.size.width / 2 + c.slack) << "frame " << frame;
        }
        EXPECT_LE(mover->position().x, face() - c.size.width / 2 + 0.5f);
        EXPECT_EQ(w.countPair(1, 2), 1u);
    }
}

TEST(PhysicsWorld, AFrameThatScrollsMovesNoBodyInTheWorld) {
    World w;
    w.world->setFrame(w.map);
    Node* wall = w.box({100, 50}, {32, 64}, false, 3, 1);
    Node* alien = w.box({300, 200}, {32, 32}, true, 2, 2);
    w.harness.step();
    auto inFrame = [&](Node* n) { return w.world->frameToScene().inverse().apply(PhysicsBody::of(n)->position()); };
    const Vec2 wallAt = inFrame(wall), alienAt = inFrame(alien);
    for (int frame = 1; frame <= 20; ++frame) {
        w.map->setPosition(-7.5f * frame, 3.0f * frame);
        w.harness.step();
        // In the scene the bodies are where their nodes are drawn ...
        expectNear(PhysicsBody::of(alien)->position(), alien->convertToWorldSpace({0, 0}));
        // ... and in the world they have not moved at all.
        EXPECT_EQ(inFrame(wall), wallAt);
        expectNear(inFrame(alien), alienAt, 1e-4f);
    }
    // A frame that leaves the scene gives the world back to the scene's coordinates.
    w.map->retain();
    w.map->removeFromParent();
    w.harness.step();
    EXPECT_EQ(w.world->frameToScene(), eng::Transform::identity());
    w.map->release();
}

TEST(PhysicsWorld, APairThatPartsIsReportedAgainWhenItMeetsAgain) {
    World w;
    w.listen(w.map);
    Node* marine = w.box({100, 100}, {32, 32}, true, 1, 1);
    Node* wall = w.box({200, 100}, {32, 32}, false, 3, 2);
    auto meetAndPart = [&] {
        marine->setPosition(175, 100);  // overlapping the wall
        w.harness.step(3);
        marine->setPosition(100, 100);  // far beyond Box2D's margin
        w.harness.step(3);
    };
    meetAndPart();
    EXPECT_EQ(w.countPair(1, 2), 1u);
    EXPECT_TRUE(PhysicsBody::of(marine)->touching().empty());
    meetAndPart();
    EXPECT_EQ(w.countPair(1, 2), 2u);
    // Leaving the world forgets the pair on both sides.
    marine->setPosition(175, 100);
    w.harness.step(2);
    ASSERT_EQ(PhysicsBody::of(wall)->touching().size(), 1u);
    PhysicsBody::of(marine)->removeFromWorld();
    EXPECT_TRUE(PhysicsBody::of(wall)->touching().empty());
}

TEST(PhysicsWorld, ContactBeginOncePerNewPairWithANonZeroKind) {
    World w;
    w.listen(w.map);
    w.box({100, 100}, {32, 32}, true, 1, 10);   // marine
    w.box({120, 100}, {32, 32}, false, 3, 11);  // wall overlapping it
    w.box({300, 100}, {32, 32}, true, 0, 20);   // two bodies without kind codes
    w.box({310, 100}, {32, 32}, false, 0, 21);
    w.box({500, 100}, {32, 32}, true, 2, 30);  // kind code on one side only
    w.box({510, 100}, {32, 32}, false, 0, 31);
    w.harness.step(10);
    EXPECT_EQ(w.countPair(10, 11), 1u);
    EXPECT_EQ(w.countPair(20, 21), 0u);
    EXPECT_EQ(w.countPair(30, 31), 1u);
    EXPECT_EQ(w.contacts.size(), 2u);
}

TEST(PhysicsWorld, NoContactForARemovedBodyAndRemovalEndsContacts) {
    World w;
    w.listen(w.map);
    // A bullet overlapping two aliens: the first event's handler takes the bullet out, so the second
    // event of the same step is dropped.
    Node* bullet = w.box({200, 200}, {8, 8}, true, 4, 1);
    w.box({196, 200}, {8, 8}, true, 2, 2);
    w.box({204, 200}, {8, 8}, true, 2, 3);
    auto* remover = eng::PhysicsContactListener::create();
    remover->onContactBegin = [&](const eng::PhysicsContact& c) {
        if (c.bodyA()->tag() == 1 || c.bodyB()->tag() == 1) PhysicsBody::of(bullet)->removeFromWorld();
    };
    w.world->addContactListener(remover, w.scene);
    w.harness.step(5);
    EXPECT_EQ(w.countPair(1, 2) + w.countPair(1, 3), 1u);
    EXPECT_FALSE(PhysicsBody::of(bullet)->isInWorld());
    // Taken out for good: not even entering again brings it back.
    bullet->retain();
    bullet->removeFromParent();
    w.map->addChild(bullet);
    bullet->release();
    w.harness.step(3);
    EXPECT_FALSE(PhysicsBody::of(bullet)->isInWorld());
    EXPECT_EQ(w.countPair(1, 2) + w.countPair(1, 3), 1u);

    // A node leaving the scene ends its contacts at once: back in, it touches anew.
    w.contacts.clear();
    Node* marine = w.box({400, 300}, {32, 32}, true, 1, 5);
    w.box({420, 300}, {32, 32}, false, 3, 6);
    w.harness.step(2);
    ASSERT_EQ(w.countPair(5, 6), 1u);
    marine->retain();
    marine->removeFromParent();
    EXPECT_FALSE(PhysicsBody::of(marine)->isInWorld());
    w.map->addChild(marine);
    marine->release();
    w.harness.step(2);
    EXPECT_EQ(w.countPair(5, 6), 2u);
}

TEST(PhysicsWorld, BodiesStayWhereTheirNodesAreDrawnWhenAnAncestorMoves) {
    World w;
    Node* layer = Node::create();
    w.map->addChild(layer);
    layer->setPosition(10, 20);
    Node* wall = w.box({100, 50}, {31, 64}, false, 3, 1, layer, {15, 32});
    Node* alien = w.box({300, 200}, {32, 32}, true, 2, 2, layer);
    for (int frame = 0; frame < 20; ++frame) {
        w.map->setPosition(-7.5f * frame, 3.0f * frame);  // the camera scrolls the map
        w.harness.step();
        expectNear(PhysicsBody::of(wall)->position(), wall->convertToWorldSpace({15, 32}));
        expectNear(PhysicsBody::of(alien)->position(), alien->convertToWorldSpace({0, 0}));
        // Carried along with the map, the alien did not move on the map itself.
        expectNear(alien->position(), {300, 200});
    }
    // The wall's body covers its rectangle: (100, 50) to (131, 114) on the layer.
    Vec2 centre = PhysicsBody::of(wall)->position();
    expectNear(layer->convertToNodeSpace(centre), {115, 82});
}

// A body left where it was while nothing of its node's place changed must still follow each thing
// that does: every part of the node's own transform, and its parent.
TEST(PhysicsWorld, AStaticBodyFollowsEachChangeOfItsNodesPlace) {
    World w;
    w.world->setFrame(w.map);
    Node* layer = Node::create();
    w.map->addChild(layer);
    Node* wall = w.box({100, 50}, {32, 16}, false, 3, 1, layer, {8, 4});
    wall->setContentSize({32, 16});
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position", [&] { wall->setPosition(140, 60); }},
        {"anchor",
         [&] {
             wall->setAnchorPoint({0.5f, 0.5f});
         }},
        {"content size",
         [&] {
             wall->setContentSize({40, 20});
         }},
        {"scale x", [&] { wall->setScaleX(2); }},
        {"scale y", [&] { wall->setScaleY(0.5f); }},
        {"scale", [&] { wall->setScale(1.5f); }},
        {"rotation", [&] { wall->setRotation(30); }},
        {"parent", [&] { layer->setPosition(-25, 12); }},
        {"parent turned", [&] { layer->setRotation(-90); }},
        {"the frame scrolls", [&] { w.map->setPosition(-300, -20); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        w.harness.step();
        change();
        for (int frame = 0; frame < 2; ++frame) {
            w.harness.step();
            const eng::Size cs = wall->contentSize();
            const Vec2 anchorAt{wall->anchorPoint().x * cs.width, wall->anchorPoint().y * cs.height};
            expectNear(PhysicsBody::of(wall)->position(), wall->convertToWorldSpace(anchorAt + Vec2(8, 4)));
        }
    }
}

TEST(PhysicsWorld, GameMovedBodyIsPushedOutOfAWallAndDoesNotDrift) {
    World w;
    w.box({200, 200}, {64, 64}, false, 3, 1);  // wall from 168 to 232
    Node* marine = w.box({100, 200}, {32, 32}, true, 1, 2);
    for (int i = 0; i < 10; ++i) {
        marine->setPosition(marine->position() + Vec2(10, 0));  // walks into the wall
        w.harness.step();
    }
    // The step that reaches the wall may end a little inside it; the next steps push it out.
    w.harness.step(10);
    float stopped = marine->position().x;
    EXPECT_LE(stopped, 168 - 16 + 0.5f);
    EXPECT_GE(stopped, 168 - 16 - 8.0f);  // restitution 0.5 may bounce it back a little
    w.harness.step(60);
    EXPECT_NEAR(marine->position().x, stopped, 0.01f);
    EXPECT_NEAR(marine->position().y, 200, 0.01f);

    // Put (not walked) where nothing is in the way, a node keeps its exact position; walked on from
    // there, too.
    marine->setPosition(50.25f, 400.125f);
    w.harness.step(3);
    EXPECT_EQ(marine->position(), Vec2(50.25f, 400.125f));
    marine->setPosition(60.5f, 410.75f);
    w.harness.step();
    EXPECT_EQ(marine->position(), Vec2(60.5f, 410.75f));
}

TEST(PhysicsWorld, ListenersHearByDrawOrderOnlyWhileTheirNodeRuns) {
    World w;
    Node* below = Node::create();
    Node* above = Node::create();
    w.scene->addChild(below, 1);
    w.scene->addChild(above, 2);
    std::vector<int> heard;
    auto* first = eng::PhysicsContactListener::create();
    first->onContactBegin = [&](const eng::PhysicsContact&) { heard.push_back(1); };
    auto* second = eng::PhysicsContactListener::create();
    second->onContactBegin = [&](const eng::PhysicsContact&) { heard.push_back(2); };
    w.world->addContactListener(first, below);
    w.world->addContactListener(second, above);
    w.box({100, 100}, {32, 32}, true, 1, 1);
    w.box({110, 100}, {32, 32}, false, 3, 2);
    w.harness.step(2);
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));

    heard.clear();
    above->retain();
    above->removeFromParent();
    w.box({300, 100}, {32, 32}, true, 1, 3);
    w.box({310, 100}, {32, 32}, false, 3, 4);
    w.harness.step(2);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    above->release();
}

TEST(PhysicsWorld, DefaultsAndSceneWithoutWorld) {
    sktest::Harness harness;
    PhysicsBody* body = PhysicsBody::create({.size = {32, 32}});
    EXPECT_TRUE(body->isDynamic());
    EXPECT_EQ(body->categoryBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(body->collisionBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(body->contactTestBitmask(), 0u);
    EXPECT_EQ(body->tag(), -1);
    EXPECT_EQ(body->offset(), Vec2());
    // A mass that is not positive keeps the material's.
    EXPECT_FLOAT_EQ(PhysicsBody::create({.size = {32, 32}, .mass = -3})->mass(), 0.1f);
    EXPECT_FLOAT_EQ(PhysicsBody::kDensity, 0.1f);
    EXPECT_FLOAT_EQ(PhysicsBody::kRestitution, 0.5f);
    EXPECT_FLOAT_EQ(PhysicsBody::kFriction, 0.5f);
    // 32 x 32 px is one square metre: its mass is the material's density.
    EXPECT_FLOAT_EQ(body->mass(), 0.1f);

    eng::Scene* plain = eng::Scene::create();
    Node* node = Node::create();
    PhysicsBody::attach(node, body);
    plain->addChild(node);
    harness.runScene(plain);
    harness.step(2);
    EXPECT_EQ(PhysicsWorld::of(plain), nullptr);
    EXPECT_FALSE(body->isInWorld());
    EXPECT_EQ(PhysicsBody::of(node), body);
}

TEST(PhysicsWorld, MasksDecideWhoCollides) {
    World w;
    w.listen(w.map);
    Node* ghost = w.box({100, 100}, {32, 32}, true, 1, 1);
    PhysicsBody::of(ghost)->setCollisionBitmask(0x2);
    Node* wall = w.box({120, 100}, {32, 32}, false, 3, 2);
    PhysicsBody::of(wall)->setCategoryBitmask(0x4);
    w.harness.step(3);
    EXPECT_EQ(w.contacts.size(), 0u);
    expectNear(ghost->position(), {100, 100});  // not pushed either
}

namespace {

// A level's bodies on a scrolled map, played for a second: every body's place each frame and every
// contact as delivered. Built and run as a level's first frame would be, or settled before it runs.
struct LevelPlay {
    std::vector<float> places;
    std::vector<std::pair<int, int>> contacts;
    size_t bodiesBeforeRunning = 0;
    size_t bodiesRunning = 0;
};

LevelPlay playLevel(bool settleAhead) {
    LevelPlay play;
    sktest::Harness harness;
    eng::Scene* scene = eng::Scene::create();
    PhysicsWorld* world = PhysicsWorld::createFor(scene);
    Node* map = Node::create();
    map->setPosition(-333.5f, -121.25f);  // scrolled to where the marine starts
    scene->addChild(map);
    std::vector<Node*> movers;
    auto box = [&](Vec2 at, eng::Size size, bool dynamic, int tag, bool bullet = false) {
        Node* node = Node::create();
        node->setPosition(at);
        PhysicsBody::attach(node, PhysicsBody::create({.size = size,
                                                       .offset = {size.width / 2, size.height / 2},
                                                       .dynamic = dynamic,
                                                       .kind = 1,
                                                       .tag = tag,
                                                       .bullet = bullet}));
        map->addChild(node);
        return node;
    };
    box({0, 0}, {640, 16}, false, 1);
    box({0, 0}, {16, 480}, false, 2);
    box({300, 100}, {40, 300}, false, 3);
    // A crowd packed against the wall and one another, walked into it.
    for (int i = 0; i < 60; ++i)
        movers.push_back(box({20 + 19.3f * static_cast<float>(i % 12), 20 + 21.1f * static_cast<float>(i / 12)},
                             {24, 24}, true, 10 + i));
    Node* bullet = box({100, 200}, {6, 6}, true, 90, true);
    auto* listener = eng::PhysicsContactListener::create();
    listener->onContactBegin = [&play](const eng::PhysicsContact& c) {
        play.contacts.emplace_back(c.bodyA()->tag(), c.bodyB()->tag());
    };
    world->addContactListener(listener, map);
    if (settleAhead) {
        world->addWaitingBodies();
        world->setFrame(map);
        world->settle();
    }
    play.bodiesBeforeRunning = world->bodyCount();
    harness.runScene(scene);
    play.bodiesRunning = world->bodyCount();
    world->setFrame(map);
    for (int frame = 0; frame < 60; ++frame) {
        harness.step();
        for (Node* n : movers) n->setPosition(n->position() + Vec2(-1.5f, -0.75f));
        bullet->setPosition(bullet->position() + Vec2(23.0f, 0.5f));
        map->setPosition(map->position() + Vec2(-2.5f, 1.0f));
        for (Node* n : map->children()) {
            const Vec2 at = PhysicsBody::of(n)->position();
            play.places.insert(play.places.end(), {n->position().x, n->position().y, at.x, at.y});
        }
    }
    return play;
}

}  // namespace

// Setting a level's bodies up before its first frame changes nothing of how it plays, to the bit.
TEST(PhysicsWorld, ASceneSettledBeforeItRunsPlaysExactlyAsOneSetUpInItsFirstFrame) {
    const LevelPlay inFirstFrame = playLevel(false);
    const LevelPlay settled = playLevel(true);
    EXPECT_EQ(inFirstFrame.bodiesBeforeRunning, 0u);
    EXPECT_EQ(settled.bodiesBeforeRunning, 64u);
    EXPECT_EQ(settled.bodiesRunning, 64u) << "entering the scene adds no body twice";
    EXPECT_GT(inFirstFrame.contacts.size(), 10u);
    EXPECT_EQ(settled.contacts, inFirstFrame.contacts);
    ASSERT_EQ(settled.places.size(), inFirstFrame.places.size());
    EXPECT_TRUE(settled.places == inFirstFrame.places);
}

// A body settled ahead whose node the game moves before the first step still goes where the node is.
TEST(PhysicsWorld, BodiesSettledAheadFollowNodesMovedBeforeTheFirstStep) {
    World w;
    w.world->setFrame(w.map);
    Node* wall = w.box({100, 50}, {32, 64}, false, 3, 1);
    Node* alien = w.box({300, 200}, {32, 32}, true, 2, 2);
    w.world->setFrame(nullptr);
    w.world->setFrame(w.map);
    w.world->settle();
    wall->setPosition(120, 70);
    alien->setPosition(250, 180);
    w.map->setPosition(-40, 10);
    w.harness.step();
    expectNear(PhysicsBody::of(wall)->position(), wall->convertToWorldSpace({0, 0}));
    expectNear(PhysicsBody::of(alien)->position(), alien->convertToWorldSpace({0, 0}));
}

// Two bodies left at rest sleep; each way a sleeper can come to meet another body (it or the other
// walked, placed, carried by a parent, a static body moved or made on it, a mask that now lets them
// collide) still brings the contact and pushes them apart.
TEST(PhysicsWorld, SleepersMeetAndArePushedApartHoweverTheyComeTogether) {
    struct Case {
        const char* what;
        bool moverIsStatic;
        Vec2 moverAt;
        // Brings the mover, or another body it returns, onto the sleeper.
        std::function<Node*(World&, Node* mover, Node* layer, Node* sleeper)> change;
    };
    const Case cases[] = {
        {"walked onto it",
         false,
         {100, 100},
         [](World& w, Node* mover, Node*, Node*) {
             for (int i = 0; i < 20; ++i) {
                 mover->setPosition(mover->position() + Vec2(4, 0));
                 w.harness.step();
             }
             return mover;
         }},
        {"placed onto it",
         false,
         {100, 100},
         [](World&, Node* mover, Node*, Node*) {
             mover->setPosition(190, 100);
             return mover;
         }},
        {"carried by its parent",
         false,
         {100, 100},
         [](World&, Node* mover, Node* layer, Node*) {
             layer->setPosition(90, 0);
             return mover;
         }},
        {"a static body placed onto it",
         true,
         {100, 100},
         [](World&, Node* mover, Node*, Node*) {
             mover->setPosition(190, 100);
             return mover;
         }},
        {"a static body made on it",
         true,
         {100, 100},
         [](World& w, Node*, Node*, Node*) {
             return w.box({214, 100}, {32, 32}, false, 3, 3);
         }},
        {"a mask that now lets them collide",
         false,
         {190, 100},
         [](World&, Node* mover, Node*, Node* sleeper) {
             PhysicsBody::of(sleeper)->setCategoryBitmask(0xFFFFFFFFu);
             return mover;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.listen(w.map);
        Node* layer = Node::create();
        w.map->addChild(layer);
        Node* sleeper = w.box({200, 100}, {32, 32}, true, 2, 2);
        Node* mover = w.box(c.moverAt, {32, 32}, !c.moverIsStatic, 1, 1, layer);
        // The two overlap or not; they collide only once a mask changes (when a case changes it).
        PhysicsBody::of(sleeper)->setCategoryBitmask(0x4);
        PhysicsBody::of(mover)->setCollisionBitmask(0x2);
        if (c.moverAt.x < 150) PhysicsBody::of(sleeper)->setCategoryBitmask(0xFFFFFFFFu);
        w.harness.step(60);
        ASSERT_FALSE(PhysicsBody::of(sleeper)->isAwake());
        ASSERT_FALSE(PhysicsBody::of(mover)->isAwake());
        ASSERT_TRUE(w.contacts.empty());
        Node* met = c.change(w, mover, layer, sleeper);
        w.harness.step(30);
        EXPECT_EQ(w.countPair(PhysicsBody::of(met)->tag(), 2), 1u);
        // Apart again (to within what Box2D leaves between resting boxes).
        const float gap = PhysicsBody::of(sleeper)->position().x - PhysicsBody::of(met)->position().x;
        EXPECT_GE(std::abs(gap), 32 - 0.5f) << "overlap frozen in";
    }
}

// A body that comes to rest against a wall it was pushed out of sleeps. One held in an overlap the
// step cannot push out (squeezed between two walls nearer than its width) is worked on while the
// pushes move it, then sleeps where it stands still: every way it can be freed wakes it, and the
// step then pushes it out of what is left.
TEST(PhysicsWorld, ABodyHeldInAnOverlapSleepsWhenStillAndWakesWhenFreed) {
    const std::vector<std::pair<const char*, std::function<void(Node * wall)>>> freeings = {
        {"the wall taken out of the world", [](Node* wall) { PhysicsBody::of(wall)->removeFromWorld(); }},
        {"the wall moved away", [](Node* wall) { wall->setPosition(wall->position() + Vec2(200, 0)); }},
    };
    for (const auto& [how, free] : freeings) {
        SCOPED_TRACE(how);
        World w;
        w.box({168, 200}, {64, 200}, false, 3, 1);                // right face at x 200
        Node* right = w.box({260, 200}, {64, 200}, false, 3, 2);  // left face at x 228: 28 px between
        Node* squeezed = w.box({214, 200}, {32, 32}, true, 2, 3);
        w.box({400, 200}, {64, 64}, false, 3, 4);  // from 368
        Node* walker = w.box({300, 200}, {32, 32}, true, 1, 5);
        for (int i = 0; i < 10; ++i) {
            walker->setPosition(walker->position() + Vec2(6, 0));
            w.harness.step();
        }
        w.harness.step(120);
        EXPECT_FALSE(PhysicsBody::of(walker)->isAwake());
        EXPECT_LE(walker->position().x, 368 - 16 + 0.5f);
        ASSERT_FALSE(PhysicsBody::of(squeezed)->isAwake());
        const Vec2 held = squeezed->position();
        w.harness.step(30);
        EXPECT_EQ(squeezed->position(), held);

        free(right);
        w.harness.step(60);
        EXPECT_GE(squeezed->position().x, 200 + 16 - 0.5f);
    }
}
