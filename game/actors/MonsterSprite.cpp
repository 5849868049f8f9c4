#include "game/actors/MonsterSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/Facing.h"
#include "game/data/AtlasFrames.h"
#include "game/data/Definition.h"
#include "game/data/MapFormat.h"
#include "game/data/NpcData.h"
#include "game/platform/SoundGame.h"

namespace {

// Calls of move() between two steps, and of fire() between two shots.
constexpr int kMoveCadence = 5;
constexpr int kFireCadence = 20;
// An alien of kind k has kHealthPerKind * k + kBaseHealth health: the later kinds take more hits.
constexpr int kHealthPerKind = 5;
constexpr int kBaseHealth = 10;
// The health bar: this wide and high, this far above the alien's reach whichever way it turns.
constexpr float kBarWidth = 30, kBarHeight = 5, kBarGap = 4;
constexpr int kTagFlash = 1;
const eng::Color3 kBarBack{20, 16, 16};
const eng::Color3 kBarHigh{120, 230, 60}, kBarLow{240, 60, 40};

}  // namespace

std::string MonsterSprite::walkFrameName(const NpcData& npc, int index) {
    if (!npc.getIsAnim()) return npc.getStrToken();
    char name[64];
    // Token "ad1" with index 2 gives "ad12.png".
    std::snprintf(name, sizeof name, "%s%d.png", npc.getStrToken(), index);
    return name;
}

MonsterSprite::MonsterSprite() = default;
MonsterSprite::~MonsterSprite() = default;

bool MonsterSprite::init(int kind, int x, int y) {
    if (!eng::Sprite::init()) return false;
    int kinds = static_cast<int>(Definition::arrNpcs.size());
    if (kinds == 0) return false;
    if (kind < 0 || kind >= kinds) {
        // A map naming an unknown kind still gets an alien rather than a crash.
        ENG_LOG("UNKNOWN MONSTER KIND: %d", kind);
        kind = kind < 0 ? 0 : kinds - 1;
    }
    _frames.clear();
    _indexMonster = kind;
    _indexFrame = _countMove = _countFire = 0;
    x += static_cast<int>(MapFormat::kAlienPlacement.x);
    y += static_cast<int>(MapFormat::kAlienPlacement.y);
    _heath = kHealthPerKind * kind + kBaseHealth;

    const NpcData* npc = Definition::arrNpcs.at(static_cast<size_t>(kind));
    _maxAnim = npc->getMaxAnim();
    maxHeath_ = _heath;
    hitFrames_.clear();
    for (int i = 0; i <= (npc->getIsAnim() ? _maxAnim : 0); ++i) {
        _frames.emplace_back(atlasFrame(walkFrameName(*npc, i).c_str()));
        hitFrames_.emplace_back(atlasFrame((kHitFramePrefix + walkFrameName(*npc, i)).c_str()));
    }
    _nameBullet = npc->getStrBullet();
    _isFire = npc->getIsFire();
    if (!_isFire) _damage = 15 * kind + 30;
    _frames.emplace_back(atlasFrame(npc->getStrDeath()));
    _frames.emplace_back(atlasFrame(npc->getStrBullet()));

    setFrame(_frames[0]);
    setRotation(static_cast<float>(eng::Random::between(0, 360)));
    ENG_LOG("ADD NEW MONSTER %d X: %d  Y: %d", kind, x, y);
    setPosition(static_cast<float>(x), static_cast<float>(y));
    return true;
}

void MonsterSprite::move(eng::Vec2 step) {
    if (_countMove == kMoveCadence) {
        _indexFrame = _indexFrame == _maxAnim ? 0 : _indexFrame + 1;
        setFrame(_frames[static_cast<size_t>(_indexFrame)]);
        setRotation(roughRotationFacing(step));
        if (isHealthBarShown()) placeHealthBar();
        setPosition(position() + step);
        _countMove = 0;
    }
    ++_countMove;
}

bool MonsterSprite::fire(eng::Node* parent, eng::Vec2 direction, int tag) {
    if (_countFire == kFireCadence) {
        auto* bullet = new BulletSprite();
        if (!bullet->init(position(), direction, tag, _nameBullet, _indexMonster + 2)) {
            // The failed bullet has no other owner, so it is released here. _countFire stays full,
            // and the next call tries again.
            bullet->release();
            return false;
        }
        bullet->autorelease();
        parent->addChild(bullet, 15, tag);
        _countFire = 0;
        SoundGame::playAlienShoot();
        return true;
    }
    ++_countFire;
    return false;
}

bool MonsterSprite::addHeath(int delta) {
    // A dying alien takes no further hits and is not reported dead twice.
    if (_heath == 0) return false;
    if (_heath + delta > 0) {
        _heath += delta;
    } else {
        _heath = 0;
    }
    if (_heath != 0) return false;

    if (eng::PhysicsBody* body = eng::PhysicsBody::of(this)) body->removeFromWorld();
    if (bar_) bar_->setVisible(false);
    if (flash_) flash_->setVisible(false);
    setFrame(_frames[_frames.size() - 2]);
    runAction(eng::Sequence::create({eng::FadeOut::create(1.0), eng::RemoveSelf::create()}));
    return true;
}

void MonsterSprite::showHit() {
    if (_heath == 0) return;
    const eng::Size size = contentSize();
    if (!flash_) {
        flash_ = eng::Sprite::create();
        flash_->setAnchorPoint({0.5f, 0.5f});
        addChild(flash_, 1);
    }
    const size_t frame = static_cast<size_t>(_indexFrame) < hitFrames_.size() ? static_cast<size_t>(_indexFrame) : 0;
    if (!hitFrames_.empty() && hitFrames_[frame]) flash_->setFrame(hitFrames_[frame]);
    flash_->setPosition(size.width / 2, size.height / 2);
    flash_->setVisible(true);
    flash_->stopActionByTag(kTagFlash);
    eng::Action* off = eng::Sequence::create(
        {eng::DelayTime::create(kFlashSeconds), eng::CallFunc::create([flash = flash_] { flash->setVisible(false); })});
    off->setTag(kTagFlash);
    flash_->runAction(off);

    if (!bar_) {
        bar_ = eng::Node::create();
        eng::Sprite* back = eng::Sprite::create();
        back->setColor(kBarBack);
        back->setTextureRect({0, 0, kBarWidth + 2, kBarHeight + 2});
        back->setAnchorPoint({0.5f, 0.5f});
        bar_->addChild(back);
        barFill_ = eng::Sprite::create();
        barFill_->setAnchorPoint({0, 0.5f});
        barFill_->setPosition(-kBarWidth / 2, 0);
        bar_->addChild(barFill_, 1);
        addChild(bar_, 2);
    }
    const float share = healthBarShare();
    barFill_->setTextureRect({0, 0, kBarWidth * share, kBarHeight});
    // Green while the alien is healthy, red as it nears its end.
    auto mix = [share](uint8_t high, uint8_t low) {
        return static_cast<uint8_t>(static_cast<float>(low) + (static_cast<float>(high) - low) * share);
    };
    barFill_->setColor({mix(kBarHigh.r, kBarLow.r), mix(kBarHigh.g, kBarLow.g), mix(kBarHigh.b, kBarLow.b)});
    bar_->setVisible(true);
    placeHealthBar();
}

bool MonsterSprite::isFlashing() const { return flash_ && flash_->isVisible(); }
bool MonsterSprite::isHealthBarShown() const { return bar_ && bar_->isVisible(); }
float MonsterSprite::healthBarShare() const {
    return maxHeath_ > 0 ? static_cast<float>(_heath) / static_cast<float>(maxHeath_) : 0;
}

void MonsterSprite::placeHealthBar() {
    const eng::Size size = contentSize();
    // Above the circle the alien turns in, so the bar never lies over the alien itself.
    const float lift = std::max(size.width, size.height) / 2 + kBarGap + kBarHeight / 2;
    // The alien is turned clockwise by its rotation; the bar is turned back, and its place is
    // the point straight above the alien's centre seen from the alien's own turned space.
    const float a = rotation() * 3.14159265f / 180;
    bar_->setRotation(-rotation());
    bar_->setPosition(size.width / 2 - lift * std::sin(a), size.height / 2 + lift * std::cos(a));
}
