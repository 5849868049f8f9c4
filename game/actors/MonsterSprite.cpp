#include "game/actors/MonsterSprite.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Texture.h"
#include "engine/sprite/SpriteFrameCache.h"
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

}  // namespace

std::string MonsterSprite::walkFrameName(const NpcData& npc, int index) {
    if (!npc.getIsAnim()) return npc.getStrToken();
    char name[64];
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
    if (npc->getIsAnim()) {
        for (int i = 0; i <= _maxAnim; ++i) _frames.emplace_back(atlasFrame(walkFrameName(*npc, i).c_str()));
    } else {
        _frames.emplace_back(atlasFrame(walkFrameName(*npc, 0).c_str()));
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
        setPosition(position() + step);
        _countMove = 0;
    }
    ++_countMove;
}

bool MonsterSprite::fire(eng::Node* parent, eng::Vec2 direction, int tag) {
    if (_countFire == kFireCadence) {
        auto* bullet = new BulletSprite();
        if (!bullet->init(position(), direction, tag, _nameBullet, _indexMonster + 2)) {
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
    setFrame(_frames[_frames.size() - 2]);
    runAction(eng::Sequence::create({eng::FadeOut::create(1.0), eng::RemoveSelf::create()}));
    return true;
}
