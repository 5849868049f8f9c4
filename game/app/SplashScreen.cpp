#include "game/app/SplashScreen.h"

#include <string>
#include <vector>

#include "engine/actions/RepeatForever.h"
#include "engine/app/Director.h"
#include "engine/atlas/Animate.h"
#include "engine/atlas/Animation.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Initialised.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/data/AppContent.h"
#include "game/data/Definition.h"
#include "game/menus/LevelScene.h"
#include "game/menus/MainScene.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayScene.h"

namespace {

// The start's pictures, decoded on worker threads from the splash's first moment: its own first
// (the logo and the atlases' sheets, which it needs at once), then the main menu's (its background
// and the upgrade dialog's fonts), ready by the time it comes; then the level selection's, and the
// levels' tiles and hurt vignette, so that neither screen decodes a picture on its first showing.
// Each is decoded once in a run and kept by the texture cache.
const std::vector<std::string> kStartPictures = {
    AppContent::kLogo,
    "resources/texture/texture.png",
    "resources/texture/effects.png",
    "resources/texture/npcs.png",
    MainScene::kBackground,
    "resources/font/fontText.png",
    "resources/font/fontScore.png",
    "resources/font/fontAmmo.png",
    LevelScene::kBackground,
    LevelScene::kLevelButton,
    PlayScene::kTilesPicture,
    AppContent::kHurtVignette,
};

eng::Animation* buildAnimation(const FrameSeries& series, double delay) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    eng::Animation* animation = eng::Animation::create();
    for (int i = series.first; i <= series.last; ++i) animation->addFrame(frames.frame(series.name(i)));
    animation->setDelayPerFrame(delay);
    return animation;
}

}  // namespace

eng::Scene* SplashScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    SplashScreen* layer = SplashScreen::create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

SplashScreen* SplashScreen::create() { return eng::initialised(new SplashScreen()); }

bool SplashScreen::init() {
    if (!initWithColor(eng::Color4{255, 255, 255, 255})) return false;
    eng::TextureCache::instance().decodeAhead(kStartPictures);

    Definition::init();
    SoundGame::isSound = Definition::IsSound();
    SoundGame::playBackgroundMusic();
    // The sound effects are decoded behind the logo, so the first shot or box broken in play does
    // not wait for it; they go into the cache as the splash ends.
    SoundGame::decodeEffectsAhead();

    eng::Director& director = eng::Director::instance();
    eng::Size visibleSize = director.visibleSize();
    eng::Vec2 origin = director.visibleOrigin();

    scheduleOnce(
        "goToMainMenu", [this](float elapsed) { goToMainMenu(elapsed); }, 2.0);

    eng::Sprite* logo = eng::Sprite::create(AppContent::kLogo);
    if (logo) {
        logo->setPosition(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
        addChild(logo);
    }

    // An atlas that cannot be loaded is logged by the cache, and the game plays on with its frames
    // drawn as nothing; the line below reports it for the main atlas.
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    static_cast<void>(frames.addAtlas(AppContent::kEffectsAtlas));

    eng::Animation* loading = buildAnimation(AppContent::kLoading, AppContent::kLoadingDelay);
    eng::Sprite* loader = eng::Sprite::create();
    loader->setPosition(50, 50);
    loader->runAction(eng::RepeatForever::create(eng::Animate::create(loading)));
    addChild(loader);

    const bool hasTextureAtlas = frames.addAtlas(AppContent::kTextureAtlas);
    static_cast<void>(frames.addAtlas(AppContent::kNpcsAtlas));
    ENG_LOG("%s", hasTextureAtlas ? "HAS SpriteSheet" : "NOT SpriteSheet");

    eng::AnimationCache& animations = eng::AnimationCache::instance();
    for (const NamedAnimation& a : AppContent::kAnimations) {
        animations.addAnimation(buildAnimation(a.frames, a.delayPerFrame), a.name);
    }
    return true;
}

void SplashScreen::goToMainMenu(float) {
    // Two seconds are plenty for the worker: this waits only on a machine much too slow.
    SoundGame::takeDecodedEffects();
    eng::Director::instance().replaceScene(MainScene::createScene(), 0.5);
}
