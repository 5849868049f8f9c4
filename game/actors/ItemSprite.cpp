#include "game/actors/ItemSprite.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/atlas/Animate.h"
#include "engine/atlas/AnimationCache.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/actors/Facing.h"
#include "game/data/AppContent.h"
#include "game/data/AtlasFrames.h"
#include "game/data/GameRules.h"
#include "game/play/PlayScene.h"

namespace {

const char* const kSpawnTimer = "spawnWave";
// The hole's health bar at full health.
constexpr float kBarWidth = 46;
constexpr float kBarHeight = 2;
// A wave's aliens come out at least this far from the hole (at most its radius), at a bearing of a
// whole number of kSpawnBearingStep degrees.
constexpr int kSpawnMinDistance = 10;
constexpr int kSpawnBearingStep = 10;

// The named animation, built from its frames the first time it is asked for.
eng::Animation* cachedSeries(const NamedAnimation& named) {
    // The cache is shared, so later items reuse the first one's animation instead of building it
    // again.
    eng::AnimationCache& cache = eng::AnimationCache::instance();
    if (cache.has(named.name)) return cache.animation(named.name);
    eng::Animation* animation = eng::Animation::create();
    for (int i = named.frames.first; i <= named.frames.last; ++i)
        animation->addFrame(atlasFrame(named.frames.name(i).c_str()));
    animation->setDelayPerFrame(named.delayPerFrame);
    cache.addAnimation(animation, named.name);
    return animation;
}

void runForever(eng::Node* node, eng::Animation* animation) {
    if (eng::Animate* animate = eng::Animate::create(animation)) node->runAction(eng::RepeatForever::create(animate));
}

}  // namespace

ItemSprite::ItemSprite() = default;
ItemSprite::~ItemSprite() = default;

PlayScene* ItemSprite::getDelegate() { return _delegate; }
void ItemSprite::setDelegate(PlayScene* delegate) { _delegate = delegate; }

bool ItemSprite::init(float x, float y, TypeOfItem type, int level) {
    (void)level;
    if (!eng::Sprite::init()) return false;
    _typeItem = type;
    switch (type) {
        case ITEM_NORMAL: setFrame(atlasFrame(kItemFrame)); break;
        case ITEM_PAY: {
            eng::Animation* pay = cachedSeries(kPayAnimation);
            setFrame(atlasFrame(kPayAnimation.frames.name(kPayAnimation.frames.first).c_str()));
            runForever(this, pay);
            break;
        }
        case ITEM_HOLE: {
            eng::Animation* electric = cachedSeries(kSparkAnimation);
            setFrame(atlasFrame(kHoleFrame));
            eng::Sprite* spark = eng::Sprite::create();
            spark->setPosition(23, 0);
            runForever(spark, electric);
            spark->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::MoveTo::create(1.0, {23, 0}), eng::MoveTo::create(1.0, {23, 80})})));
            addChild(spark);
            break;
        }
        default: break;
    }
    setPosition(x, y);
    if (type == ITEM_NORMAL) {
        addChild(createEffectFire({8, 16}));
        ENG_LOG("ADDD EFFECT");
    }
    return true;
}

// Call after init() with ITEM_HOLE. Waves stay off until _isAutoRun is set, although the timer
// already runs.
void ItemSprite::initForHole(int heath, int loop, int num, int max, int min, int radius) {
    _heath = heath;
    _countLoop = 0;
    _loop = loop;
    _numMonster = num;
    _maxMonster = max;
    _minMonster = min;
    _radius = radius;
    _isAutoRun = false;
    destroyed_ = false;

    eng::Sprite* bar = eng::Sprite::create();
    bar->setColor({255, 0, 0});
    bar->setPosition(23, -5);
    // The bar has no picture, so this rectangle alone gives its size.
    bar->setTextureRect({0, 0, kBarWidth, kBarHeight});
    bar->setOpacity(80);
    addChild(bar, 10, "HEATH");
    // Bar width for one point of health: 100 health gives 0.46.
    _widthPerHeath = kBarWidth / static_cast<float>(heath);

    stopAutoRun(false);
}

void ItemSprite::stopAutoRun(bool stop) {
    if (stop) {
        unschedule(kSpawnTimer);
    } else {
        schedule(
            kSpawnTimer, [this](float seconds) { spawnWave(seconds); }, GameRules::kHoleSpawnSeconds);
    }
}

void ItemSprite::spawnWave(float seconds) {
    (void)seconds;
    // A destroyed hole fading out sends no more aliens, though its timer runs until it has gone.
    if (destroyed_ || !_isAutoRun || _countLoop >= _loop) return;
    for (int i = 0; i < _numMonster; ++i) {
        int d = eng::Random::between(kSpawnMinDistance, _radius);
        int deg = eng::Random::between(1, 360 / kSpawnBearingStep) * kSpawnBearingStep;
        int kind = eng::Random::between(_minMonster, _maxMonster);
        float a = static_cast<float>(deg) * kRoughPi / 180.0f;
        int x = static_cast<int>(d * std::sin(static_cast<double>(a)) + position().x);
        int y = static_cast<int>(d * std::cos(static_cast<double>(a)) + position().y);
        if (!_delegate) continue;
        _delegate->addNewMonster(x, y, kind);
        // A full level takes no more: the rest of the wave would only be refused one by one.
        if (!_delegate->hasRoomForAliens()) break;
    }
    ++_countLoop;
}

bool ItemSprite::addHeath(int delta) {
    // A destroyed hole takes no further hits and is not reported destroyed twice.
    if (destroyed_) return false;
    // In 64 bits: a hit on a hole set up with any int health must not overflow.
    if (static_cast<long long>(_heath) + delta > 0) {
        _heath += delta;
        if (auto* bar = static_cast<eng::Sprite*>(getChildByName("HEATH"))) {
            eng::Rect rect = bar->textureRect();
            rect.size.width += static_cast<float>(delta) * _widthPerHeath;
            bar->setTextureRect(rect);
        }
    } else {
        _heath = 0;
    }
    if (_heath != 0) return false;

    destroyed_ = true;
    if (eng::PhysicsBody* body = eng::PhysicsBody::of(this)) body->removeFromWorld();
    runAction(eng::Sequence::create({eng::FadeOut::create(1.0), eng::RemoveSelf::create()}));
    return true;
}

// Returns a twinkle without a parent; the caller adds it as a child, so position is relative to
// that node.
eng::Sprite* ItemSprite::createEffectFire(eng::Vec2 position) {
    eng::Sprite* twinkle = eng::Sprite::create();
    twinkle->setPosition(position);
    runForever(twinkle, eng::AnimationCache::instance().animation(AppContent::kTwinkleSmall));
    return twinkle;
}
