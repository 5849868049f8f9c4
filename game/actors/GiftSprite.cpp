/*
 * Builds a pick-up either by gift type or as ammunition for a gun, and both ways end in popUp(),
 * which places it and starts its growth. initWithGold() only stores the amount and then takes the
 * by-type path. Gold and coins loop a cached animation, while health and ammunition show a still
 * frame with a twinkle as child.
 */
#include "game/actors/GiftSprite.h"

#include <cstring>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/atlas/Animate.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "game/actors/ItemSprite.h"
#include "game/data/AppContent.h"
#include "game/data/AtlasFrames.h"
#include "game/data/DataContent.h"

namespace {

constexpr double kPopUpSeconds = 0.5;

// Gold and coins show the first frame of their animation until it runs.
std::string firstFrameOf(const char* animation) {
    // Names are compared by their text, not by pointer; one that is not in the table gives an
    // empty string.
    for (const NamedAnimation& a : AppContent::kAnimations)
        if (std::strcmp(a.name, animation) == 0) return a.frames.name(a.frames.first);
    return {};
}

void runForever(eng::Node* node, const char* animationName) {
    // When no Animate is made, nothing runs and the node keeps the still frame set before the
    // call.
    if (eng::Animate* animate = eng::Animate::create(eng::AnimationCache::instance().animation(animationName))) {
        node->runAction(eng::RepeatForever::create(animate));
    }
}

}  // namespace

GiftSprite::GiftSprite() = default;
GiftSprite::~GiftSprite() = default;

bool GiftSprite::initWithGift(eng::Vec2 position, TypeOfGift type) {
    if (!eng::Sprite::init()) return false;
    _typeGift = type;
    switch (type) {
        case GIFT_GOLD:
            setFrame(atlasFrame(firstFrameOf(AppContent::kGold).c_str()));
            runForever(this, AppContent::kGold);
            break;
        case GIFT_COIN:
            setFrame(atlasFrame(firstFrameOf(AppContent::kCoin).c_str()));
            runForever(this, AppContent::kCoin);
            break;
        case GIFT_HEATH:
            setFrame(atlasFrame(kHeathFrame));
            addChild(ItemSprite::createEffectFire({20, 0}));
            break;
        // GIFT_AMMO ends here without a picture, as its frame depends on the gun; initForBullet()
        // handles it.
        default: break;
    }
    popUp(position);
    return true;
}

bool GiftSprite::initWithGold(eng::Vec2 position, int gold) {
    _gold = gold;
    return initWithGift(position, GIFT_GOLD);
}

bool GiftSprite::initForBullet(eng::Vec2 position, int gunIndex) {
    if (!eng::Sprite::init()) return false;
    _indexBullet = gunIndex;
    _typeGift = GIFT_AMMO;
    // Guns count from 0 and their pictures from 1, so gun 0 takes picture 1.
    setFrame(atlasFrame(DataContent::kAmmoPictures.name(gunIndex + 1).c_str()));
    addChild(ItemSprite::createEffectFire({contentSize().width / 2, contentSize().height / 2}));
    popUp(position);
    return true;
}

void GiftSprite::popUp(eng::Vec2 position) {
    setScale(0);
    setPosition(position);
    runAction(eng::ScaleTo::create(kPopUpSeconds, 1.0f));
}
