#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "support/Harness.h"

namespace {

// An application that brings the display up the way a game does and records the engine's calls.
class TestApp : public eng::Application {
public:
    std::vector<std::string> calls;
    bool madeView = false;
    void onGLContextAttributes() override {
        calls.push_back(std::string("attributes, view ") + (eng::Director::instance().view() ? "yes" : "no"));
        eng::GLView::setContextAttributes({8, 8, 8, 8, 24, 8});
    }
    bool onLaunchFinished() override {
        calls.push_back("launched");
        eng::Director& d = eng::Director::instance();
        if (!d.view()) {
            d.setView(eng::GLView::create("Title"));
            madeView = true;
        }
        d.view()->setDesignResolution(800, 480, eng::ResolutionPolicy::FixedHeight);
        d.runScene(eng::Scene::create());
        return true;
    }
    void onEnterBackground() override {
        calls.push_back("background");
        eng::Director::instance().stopAnimation();
    }
    void onEnterForeground() override {
        calls.push_back("foreground");
        eng::Director::instance().startAnimation();
    }
};

}  // namespace

TEST(Display, FixedHeightPolicyGivesTheVisibleSize) {
    struct Case {
        int w, h;
        eng::Size visible;
    };
    for (Case c : {Case{1024, 768, {640, 480}}, Case{1920, 1080, {854, 480}}, Case{800, 480, {800, 480}},
                   Case{480, 320, {720, 480}}}) {
        sktest::Harness h(c.w, c.h);
        EXPECT_EQ(h.director().visibleSize(), c.visible) << c.w << "x" << c.h;
        EXPECT_EQ(h.director().visibleOrigin(), eng::Vec2(0, 0));
        // The bottom-right screen corner is the visible area's bottom-right corner in scene units.
        eng::Vec2 corner = h.director().convertToScene({static_cast<float>(c.w), static_cast<float>(c.h)});
        EXPECT_NEAR(corner.x, static_cast<float>(c.w) * 480.0f / static_cast<float>(c.h), 1e-3);
        EXPECT_NEAR(corner.y, 0, 1e-4);
    }
}

TEST(Display, AttributesAreAskedForBeforeTheViewIsMade) {
    sktest::Harness h(640, 360);
    h.director().setView(nullptr);  // as on a desktop with no view yet
    TestApp app;
    EXPECT_EQ(eng::Application::instance(), &app);
    ASSERT_TRUE(h.launch(app));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes, view no", "launched"}));
    ASSERT_TRUE(app.madeView);
    EXPECT_EQ(h.director().view()->title(), "Title");
    EXPECT_EQ(h.director().view()->frameSize(), eng::Size(640, 360)) << "the default frame size";
    if (h.director().view()->renderer().backendName() == "opengl") {
        int depth = 0, stencil = 0;
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
        SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
        EXPECT_GE(depth, 24);
        EXPECT_GE(stencil, 8);
    }
}

TEST(Display, ExistingViewIsKeptAndBackgroundStopsTheFrameLoop) {
    sktest::Harness h;
    eng::GLView* view = h.director().view();
    TestApp app;
    ASSERT_TRUE(h.launch(app));
    EXPECT_FALSE(app.madeView);
    EXPECT_EQ(h.director().view(), view);

    eng::Scene* scene = h.runningScene();
    int calls = 0;
    scene->schedule(
        "t", [&](float) { ++calls; }, 0.1);
    h.stepSeconds(1);
    EXPECT_EQ(calls, 10);
    app.enterBackground();
    uint64_t frame = h.frame();
    h.stepSeconds(1);
    EXPECT_EQ(h.frame(), frame);
    EXPECT_EQ(calls, 10);
    app.enterForeground();
    h.stepSeconds(1);
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(h.runningScene(), scene) << "the running scene goes on where it stopped";
}

namespace {

// A screen of one colour over the whole width it was laid out for.
eng::Scene* colouredScreen(eng::Color4 colour) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(colour, scene->contentSize()));
    return scene;
}

void resizeWindow(sktest::Harness& h, int width, int height) {
    SDL_SetWindowSize(h.director().view()->window(), width, height);
    h.director().view()->setFrameSize(width, height);
}

}  // namespace

TEST(Display, AfterAResizeTheScreenOnShowStaysWholeAndCentredUntilTheNextScreenFillsTheWindow) {
    struct Case {
        int w, h;
        float left, right;  // where the old 800-wide screen lands, in pixels
    };
    for (Case c : {Case{1200, 480, 200, 1000}, Case{600, 480, 0, 600}, Case{800, 960, 0, 800}}) {
        SCOPED_TRACE(c.w);
        sktest::Harness h(800, 480);
        h.runScene(colouredScreen({255, 0, 0, 255}));
        h.step();
        resizeWindow(h, c.w, c.h);
        h.step();
        eng::GLView* view = h.director().view();
        // Nothing of the old screen is cut off: its corners are inside the window, its sides where
        // the letterbox puts them.
        eng::Vec2 bottomLeft = view->sceneToView({0, 0}), topRight = view->sceneToView({800, 480});
        EXPECT_NEAR(bottomLeft.x, c.left, 0.5);
        EXPECT_NEAR(topRight.x, c.right, 0.5);
        EXPECT_GE(topRight.y, -0.5);
        EXPECT_LE(bottomLeft.y, c.h + 0.5);
        // Touches land where the screen is drawn.
        eng::Vec2 back = view->viewToScene(view->sceneToView({123, 45}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 45, 1e-3);
        sktest::PngImage shot = h.screenshot();
        ASSERT_EQ(shot.width(), c.w);
        // Bars black, nothing stray in them; the screen itself red.
        if (c.left > 1) {
            EXPECT_EQ(shot.at(static_cast<int>(c.left / 2), c.h / 2).r, 0);
        }
        EXPECT_EQ(shot.at(static_cast<int>((c.left + c.right) / 2), c.h / 2).r, 255);

        // A screen laid out now gets the window's width and fills it.
        eng::Scene* next = colouredScreen({0, 0, 255, 255});
        EXPECT_FLOAT_EQ(next->contentSize().width, view->visibleSize().width);
        h.runScene(next);
        h.step(2);
        EXPECT_NEAR(view->sceneToView({0, 0}).x, 0, 1e-3);
        EXPECT_NEAR(view->sceneToView({view->visibleSize().width, 480}).x, view->visibleSize().width * c.h / 480.0f,
                    0.5);
    }
}
