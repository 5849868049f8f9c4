/*
 * Checks which listeners hear a touch or key and in what order. Listeners built by the fixture
 * append a line such as "button began" to one shared list, and each test compares that list with
 * the exact sequence it expects. Events go in through the harness, and the running scene decides
 * which scene-graph listeners take part, so tests attach listeners to nodes and run the scene
 * before touching. Where touches are sent singly, step() follows to let the harness deliver them
 * before the list is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchAllAtOnceListener.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "support/Harness.h"

namespace {

// heard is declared before the harness and so outlives it, which matters because the listeners'
// handlers write to it through this. The scene is created after the harness is up.
struct InputTest : ::testing::Test {
    std::vector<std::string> heard;
    sktest::Harness h;
    eng::Scene* scene = eng::Scene::create();
    eng::EventDispatcher& dispatcher() { return h.director().eventDispatcher(); }

    // claim is what onBegan answers, that is, whether this listener wants the rest of the touch;
    // swallow says whether a claimed touch is kept from the listeners after it. The name is
    // captured by value because the handlers run long after this call has returned.
    eng::TouchListener* oneByOne(const std::string& name, bool claim, bool swallow) {
        auto* l = eng::TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onBegan = [this, name, claim](eng::Touch*) {
            heard.push_back(name + " began");
            return claim;
        };
        l->onMoved = [this, name](eng::Touch*) { heard.push_back(name + " moved"); };
        l->onEnded = [this, name](eng::Touch*) { heard.push_back(name + " ended"); };
        l->onCancelled = [this, name](eng::Touch*) { heard.push_back(name + " cancelled"); };
        return l;
    }
    // These handlers receive a list of touches and log one line per call, not per touch. They
    // return nothing, so such a listener cannot claim.
    eng::TouchAllAtOnceListener* allAtOnce(const std::string& name) {
        auto* l = eng::TouchAllAtOnceListener::create();
        l->onBegan = [this, name](const std::vector<eng::Touch*>&) { heard.push_back(name + " began"); };
        l->onMoved = [this, name](const std::vector<eng::Touch*>&) { heard.push_back(name + " moved"); };
        l->onEnded = [this, name](const std::vector<eng::Touch*>&) { heard.push_back(name + " ended"); };
        l->onCancelled = [this, name](const std::vector<eng::Touch*>&) { heard.push_back(name + " cancelled"); };
        return l;
    }
    eng::Layer* layer(eng::Node* parent, int z = 0) {
        eng::Layer* l = eng::Layer::create();
        parent->addChild(l, z);
        return l;
    }
    // Clears the list first, so the result holds this press and release alone.
    std::vector<std::string> tap() {
        heard.clear();
        h.tap(0, 100, 100);
        return heard;
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(InputTest, ChildDrawnAboveItsParentHearsFirst) {
    eng::Layer* play = layer(scene);
    eng::Layer* stick = layer(play, 50);
    dispatcher().addSceneGraphListener(allAtOnce("play"), play);
    dispatcher().addSceneGraphListener(allAtOnce("stick"), stick);
    h.runScene(scene);
    // The order holds for each phase separately: the child hears the beginning before its parent,
    // and then the end before its parent.
    EXPECT_EQ(tap(), (V{"stick began", "play began", "stick ended", "play ended"}));
}

TEST_F(InputTest, SwallowedClaimHidesTheTouchFromAllAtOnceListenersForItsWholeLife) {
    eng::Layer* under = layer(scene);
    eng::Layer* button = layer(scene, 10);
    // Registered first and still silent: the button's claim decides, not the order of
    // registration.
    dispatcher().addSceneGraphListener(allAtOnce("all"), under);
    dispatcher().addSceneGraphListener(oneByOne("button", true, true), button);
    h.runScene(scene);
    heard.clear();
    h.touchDown(0, 10, 10);
    h.touchMove(0, 20, 20);
    h.touchUp(0, 20, 20);
    h.step();
    EXPECT_EQ(heard, (V{"button began", "button moved", "button ended"}));
}

TEST_F(InputTest, UnclaimedOrUnswallowedTouchesGoOn) {
    eng::Layer* a = layer(scene, 2);
    eng::Layer* b = layer(scene, 1);
    // Swallowing is on here but onBegan answers false, and without a claim nothing is swallowed,
    // so the touch travels on.
    dispatcher().addSceneGraphListener(oneByOne("declines", false, true), a);
    dispatcher().addSceneGraphListener(oneByOne("shares", true, false), b);
    dispatcher().addSceneGraphListener(allAtOnce("all"), scene);
    h.runScene(scene);
    EXPECT_EQ(tap(), (V{"declines began", "shares began", "all began", "shares ended", "all ended"}))
        << "one-at-a-time listeners first, and only claimers hear the end";
}

TEST_F(InputTest, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
    eng::Layer* l = layer(scene);
    // Added out of order on purpose. Lower numbers hear first, negative ones ahead of the scene
    // graph and positive ones behind it: -1, graph, 5, 30.
    dispatcher().addFixedListener(allAtOnce("fixed 30"), 30);
    dispatcher().addFixedListener(allAtOnce("fixed 5"), 5);
    dispatcher().addSceneGraphListener(allAtOnce("graph"), l);
    dispatcher().addFixedListener(allAtOnce("fixed -1"), -1);
    h.runScene(scene);
    heard.clear();
    h.touchDown(0, 1, 1);
    h.step();
    EXPECT_EQ(heard, (V{"fixed -1 began", "graph began", "fixed 5 began", "fixed 30 began"}));
}

TEST_F(InputTest, HiddenNodesAndScenesNotRunningHearNothing) {
    eng::Layer* parent = layer(scene, 5);
    eng::Layer* item = layer(parent);
    dispatcher().addSceneGraphListener(oneByOne("item", true, true), item);
    dispatcher().addSceneGraphListener(allAtOnce("all"), scene);
    h.runScene(scene);
    // The parent is hidden, not the item that holds the listener.
    parent->setVisible(false);
    EXPECT_EQ(tap(), (V{"all began", "all ended"})) << "a hidden ancestor hides the item";
    parent->setVisible(true);
    EXPECT_EQ(tap(), (V{"item began", "item ended"}));

    // Hidden after claiming: the claimer hears the end as a cancellation.
    heard.clear();
    h.touchDown(0, 1, 1);
    h.step();
    // Hidden between press and release: the claimer gets one cancellation in place of both the
    // move and the end. The scene's own listener stays silent because the touch was swallowed at
    // its start.
    item->setVisible(false);
    h.touchMove(0, 2, 2);
    h.touchUp(0, 2, 2);
    h.step();
    EXPECT_EQ(heard, (V{"item began", "item cancelled"}));

    // This scene is never run, so its listener stays out although it is registered with the same
    // dispatcher.
    eng::Scene* other = eng::Scene::create();
    eng::Layer* offStage = layer(other);
    dispatcher().addSceneGraphListener(allAtOnce("other"), offStage);
    EXPECT_EQ(tap(), (V{"all began", "all ended"})) << "the scene that is not running hears nothing";
}

TEST_F(InputTest, CancelledTouchesAndTouchLocationsInSceneCoordinates) {
    eng::Layer* l = layer(scene);
    eng::Vec2 at;
    auto* one = oneByOne("one", true, false);
    // Replaces the handler set by oneByOne(), which is why no "one began" appears in the expected
    // list. It must still return true, or the cancellation would not reach it.
    one->onBegan = [&](eng::Touch* t) {
        at = t->location();
        return true;
    };
    dispatcher().addSceneGraphListener(one, l);
    dispatcher().addSceneGraphListener(allAtOnce("all"), scene);
    h.runScene(scene);
    heard.clear();
    h.touchDown(3, 100, 80);
    h.touchCancel(3, 100, 80);
    h.step();
    EXPECT_EQ(heard, (V{"all began", "one cancelled", "all cancelled"}));
    // The y axis is flipped: 80 from the top of a view 480 high is 400 from the bottom.
    EXPECT_EQ(at, eng::Vec2(100, 400)) << "view origin top left, scene origin bottom left";
}

TEST_F(InputTest, LayerHandlersAndTheBackKey) {
    struct Keys : eng::Layer {
        std::vector<std::string>* log = nullptr;
        void onKeyReleased(eng::KeyCode k) override { log->push_back(k == eng::KeyCode::Back ? "back" : "other"); }
        bool onTouchBegan(eng::Touch* t) override {
            log->push_back("began " + std::to_string(t->id()));
            return true;
        }
        void onTouchEnded(eng::Touch*) override { log->push_back("ended"); }
    };
    // Built by hand because this local class has no create() of its own. autorelease() gives up
    // the test's ownership, so the layer must be added to the scene before the pool is emptied.
    auto* keys = new Keys();
    ASSERT_TRUE(keys->init());
    keys->autorelease();
    keys->log = &heard;
    keys->setKeypadEnabled(true);
    keys->setTouchMode(eng::TouchMode::OneByOne);
    keys->setTouchEnabled(true);
    scene->addChild(keys);
    h.runScene(scene);
    h.backKey();
    h.step();
    h.tap(7, 5, 5);
    // Switching touch off takes effect at once: the second tap adds nothing to the list.
    keys->setTouchEnabled(false);
    h.tap(7, 5, 5);
    EXPECT_EQ(heard, (V{"back", "began 7", "ended"}));
}

TEST_F(InputTest, ClaimerWhoseSceneStoppedRunningHearsNothingMore) {
    eng::Layer* l = layer(scene);
    dispatcher().addSceneGraphListener(oneByOne("menu", true, true), l);
    h.runScene(scene);
    heard.clear();
    h.touchDown(0, 5, 5);
    h.step();
    // A new scene goes on top while the finger is still down, so the claimer's scene stops running
    // in the middle of the touch.
    h.director().pushScene(eng::Scene::create());
    h.step();
    h.touchUp(0, 5, 5);
    h.step();
    // Neither an end nor a cancellation arrives, yet the dispatcher must still forget the touch
    // once the finger is lifted, which the count of zero confirms.
    EXPECT_EQ(heard, (V{"menu began"}));
    EXPECT_EQ(dispatcher().touchesDown(), 0u);
}
