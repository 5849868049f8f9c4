#include "game/app/GameApp.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "game/app/GameProcessState.h"
#include "game/app/SplashScreen.h"
#include "game/data/Definition.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/play/PlayScene.h"

namespace {

// Everything is laid out for this size; the fixed height lets the width follow the screen.
const eng::Size designResolutionSize(800, 480);

// The main menu or the level selection on show when the size changed is made again for the new
// size, as a start at it would have made it, when that loses nothing: the menu's upgrade dialog
// closed and its settings menu shut and still, the selection on its first page. A level on show is
// laid out again in place. Any other screen keeps its layout, drawn whole between bars, until the
// next one.
void remakeTheScreenOnShow() {
    eng::Director& director = eng::Director::instance();
    if (director.isInTransition() || director.isSceneChangePending()) return;
    eng::Scene* running = director.runningScene();
    if (!running) return;
    for (eng::Node* child : running->children()) {
        if (auto* menu = dynamic_cast<MainScene*>(child)) {
            const eng::Node* dialog = menu->getChildByName("UPGRADE_DIALOG");
            const eng::Node* settings = menu->getChildByName("MENU_SETTING");
            const bool atRest = !(dialog && dialog->isVisible()) &&
                                !(settings && (settings->position().x != 0 || settings->numberOfRunningActions() > 0));
            if (atRest) director.replaceScene(MainScene::createScene());
            return;
        }
        // A level is never made again: its state goes on, only its layout follows the view.
        if (auto* play = dynamic_cast<PlayScene*>(child)) {
            play->layOutForView();
            return;
        }
        if (auto* levels = dynamic_cast<LevelScene*>(child)) {
            if (levels->getCurrPage() == 0) director.replaceScene(LevelScene::createScene());
            return;
        }
    }
}

}  // namespace

GameApp::GameApp() { GameProcessState::install(); }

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
        pictures_.choose(*view);
    }

    eng::Size visibleSize = director.visibleSize();
    Definition::scaleX = visibleSize.width / designResolutionSize.width;
    ENG_LOG("WIDTH %f SCALE: X %f || HEIGHT %f SCALE Y %f", visibleSize.width, Definition::scaleX, visibleSize.height,
            0.0);
    // A phone turned, a window resized: every screen made from then on is laid out for the new
    // width, as one made at launch is for the first.
    // The pictures are chosen again first, so that what is made or laid out again draws the pack
    // a start at the new size would.
    director.addViewSizeListener([this](eng::Size visible) {
        if (eng::GLView* shown = eng::Director::instance().view()) pictures_.choose(*shown);
        Definition::scaleX = visible.width / designResolutionSize.width;
        remakeTheScreenOnShow();
    });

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
