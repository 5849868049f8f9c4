#include "game/app/SplashScreen.h"

#include <cstdio>
#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/data/Definition.h"
#include "game/menus/MainScene.h"
#include "game/platform/SoundGame.h"

namespace {

struct NamedAnimation {
    const char* name;
    const char* framePattern;
    int first;
    int last;
    double delay;
};

// Registered once here; every later scene runs them by name.
const NamedAnimation kAnimations[] = {
    {"AE_GUN", "exgun%d.png", 1, 7, 0.1},
    {"AG_GOLD", "y%d.png", 1, 20, 0.1},
    {"AE_BOX", "exbox%d.png", 1, 14, 0.1},
    {"AE_TWINKLE", "twinkle%d.png", 1, 20, 0.1},
    {"AE_EX1", "ex1%d.png", 1, 10, 0.1},
    {"AE_EX2", "ex2%d.png", 1, 14, 0.1},
    {"AE_EX3", "ex3%d.png", 1, 7, 0.1},
    {"AE_TWINKLE_SMALL", "twinkles%d.png", 1, 15, 0.1},
    {"AC_COIN", "coin%d.png", 0, 4, 0.2},
};

std::string frameName(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

eng::Animation* buildAnimation(const char* pattern, int first, int last, double delay) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    eng::Animation* animation = eng::Animation::create();
    for (int i = first; i <= last; ++i) animation->addFrame(frames.frame(frameName(pattern, i)));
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

SplashScreen* SplashScreen::create() {
    auto* layer = new SplashScreen();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SplashScreen::init() {
    if (!initWithColor(eng::Color4{255, 255, 255, 255})) return false;

    Definition::init();
    SoundGame::isSound = Definition::IsSound();
    SoundGame::playBackgroundMusic();

    eng::Director& director = eng::Director::instance();
    eng::Size visibleSize = director.visibleSize();
    eng::Vec2 origin = director.visibleOrigin();

    scheduleOnce("goToMainMenu", [this](float elapsed) { goToMainMenu(elapsed); }, 2.0);

    eng::Sprite* logo = eng::Sprite::create("logo.png");
    if (logo) {
        logo->setPosition(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
        addChild(logo);
    }

    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.addAtlas("resources/texture/effects.plist");

    eng::Animation* loading = buildAnimation("loading%d.png", 1, 8, 0.1);
    eng::Sprite* loader = eng::Sprite::create();
    loader->setPosition(50, 50);
    loader->runAction(eng::RepeatForever::create(eng::Animate::create(loading)));
    addChild(loader);

    frames.addAtlas("resources/texture/texture.plist");
    frames.addAtlas("resources/texture/npcs.plist");
    ENG_LOG("%s", frames.isAtlasLoaded("resources/texture/texture.plist") ? "HAS SpriteSheet" : "NOT SpriteSheet");

    eng::AnimationCache& animations = eng::AnimationCache::instance();
    for (const NamedAnimation& a : kAnimations) {
        animations.addAnimation(buildAnimation(a.framePattern, a.first, a.last, a.delay), a.name);
    }
    return true;
}

void SplashScreen::goToMainMenu(float) {
    eng::Director::instance().replaceScene(MainScene::createScene(), 0.5);
}
