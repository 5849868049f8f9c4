#include "game/app/GameApp.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "game/app/SplashScreen.h"
#include "game/data/Definition.h"

namespace {

// Everything is laid out for this size; the fixed height lets the width follow the screen.
const eng::Size designResolutionSize(800, 480);

}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() = default;

bool GameApp::onLaunchFinished() {
    eng::Director& director = eng::Director::instance();
    eng::GLView* view = director.view();
    if (!view) {
        view = eng::GLView::create("Skarnox");
        director.setView(view);
    }
    director.setFrameInterval(1.0 / 60);
    if (view) {
        // The platform may have made the view, or the system sized it since (a phone's full
        // screen): lay out for what is drawn, not for what was asked.
        view->takeRealSize();
        view->setDesignResolution(designResolutionSize.width, designResolutionSize.height,
                                  eng::ResolutionPolicy::FixedHeight);
    }

    eng::Size visibleSize = director.visibleSize();
    Definition::scaleX = visibleSize.width / designResolutionSize.width;
    ENG_LOG("WIDTH %f SCALE: X %f || HEIGHT %f SCALE Y %f", visibleSize.width, Definition::scaleX, visibleSize.height,
            0.0);
    // A phone turned, a window resized: every screen made from then on is laid out for the new
    // width, as one made at launch is for the first.
    director.addViewSizeListener([](eng::Size visible) { Definition::scaleX = visible.width / designResolutionSize.width; });

    director.runScene(SplashScreen::createScene());
    return true;
}

void GameApp::onEnterBackground() { eng::Director::instance().stopAnimation(); }

void GameApp::onEnterForeground() { eng::Director::instance().startAnimation(); }

void GameApp::onGLContextAttributes() {
    eng::GLContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    eng::GLView::setContextAttributes(attributes);
}
