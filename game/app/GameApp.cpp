#include "game/app/GameApp.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/app/GameProcessState.h"
#include "game/app/SplashScreen.h"
#include "game/data/Definition.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/play/PlayScene.h"

namespace {

// Everything is laid out for this size; the fixed height lets the width follow the screen.
const eng::Size designResolutionSize(800, 480);

// The atlas sheets, the largest pictures of either pack (the fine texture.png is 1024 x 2800).
const char* const kSheets[] = {"resources/texture/texture.png", "resources/texture/effects.png",
                               "resources/texture/npcs.png"};

// Many phones' GPUs take no texture over 2048 or 4096 pixels a side: a fine sheet that does not
// fit would draw nothing, so such a GPU gets the standard pictures, said once.
void keepPicturesWithinTheGpu(const eng::Renderer& renderer) {
    if (!eng::Files::usingFinePack()) return;
    for (const char* sheet : kSheets) {
        int width = 0, height = 0;
        if (!eng::Texture::pictureSize(sheet, width, height) || renderer.fitsTexture(width, height)) continue;
        eng::Files::useFinePack(false);
        ENG_LOG("the fine %s is %d x %d pixels, more than the %d a side this GPU takes: using the standard pictures",
                sheet, width, height, renderer.maxTextureSide());
        return;
    }
}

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
        keepPicturesWithinTheGpu(view->renderer());
    }

    eng::Size visibleSize = director.visibleSize();
    Definition::scaleX = visibleSize.width / designResolutionSize.width;
    ENG_LOG("WIDTH %f SCALE: X %f || HEIGHT %f SCALE Y %f", visibleSize.width, Definition::scaleX, visibleSize.height,
            0.0);
    // A phone turned, a window resized: every screen made from then on is laid out for the new
    // width, as one made at launch is for the first.
    director.addViewSizeListener([](eng::Size visible) {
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
