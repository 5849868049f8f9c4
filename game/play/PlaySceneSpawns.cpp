// Spawns: aliens, gifts, explosions and the flying gold text.
#include "game/play/PlayScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/AppContent.h"
#include "game/data/GameRules.h"
#include "game/data/PhysicsCode.h"
#include "game/hud/BarTopSprite.h"
#include "game/play/PlayHelpers.h"

using play::animateThenRemove;

// Adds aliens, gifts and passing effects to the tile map, so their positions are in map
// coordinates. Aliens and gifts also join the scene's lists, which clearLevel empties before the
// next level. Explosions, kill bursts and gold text are in no list and leave through their own
// actions. Apart from addNewMonster, which returns when there is no map, the methods expect one to
// be loaded.
void PlayScene::addNewMonster(int x, int y, int kind) {
    if (!_tileMap) return;
    if (_lstMonster.size() >= alienLimit_) {
        if (!alienLimitReached_) ENG_LOG("ALIEN LIMIT %zu REACHED: NO MORE ALIENS", alienLimit_);
        // Makes the refusal log once per level; clearLevel resets it.
        alienLimitReached_ = true;
        return;
    }
    // Raised before init, so a failed alien leaves an unused number, not a shared one.
    ++_tagObject;
    auto* monster = new MonsterSprite();
    ENG_LOG("INDEX MONSTER %d", kind);
    if (!monster->init(kind, x, y)) {
        monster->release();
        return;
    }
    monster->setTag(_tagObject);
    eng::PhysicsBody::attach(
        monster, eng::PhysicsBody::create(
                     {.size = monster->boundingBox().size, .kind = PhysicsCode::kAlien, .tag = _tagObject}));
    monster->runAction(eng::FadeIn::create(0.2));
    _lstMonster.pushBack(monster);
    // Each alien is entered here as well as in _lstMonster, and clearLevel empties both.
    liveAliens_.insert(monster);
    _tileMap->addChild(monster, 50, _tagObject);
    monster->release();
}

void PlayScene::addNewGift(bool vip, eng::Vec2 position) {
    auto* gift = new GiftSprite();
    bool made = false;
    // Health is offered only while some is missing; at full health a VIP gift is always
    // ammunition.
    if (vip && _barTop->getHeath() < static_cast<float>(_barTop->getMaxHeath())) {
        // If the top were 10 and the health draws 3, then 1 to 3 would give health and 4 to 10
        // ammunition.
        if (eng::Random::between(1, GameRules::kVipDrawTop) <= GameRules::kVipHealthDraws) {
            made = gift->initWithGift(position, GIFT_HEATH);
        } else {
            // The draw starts at 1, so it cannot give 0, the kind that spends no ammunition.
            made = gift->initForBullet(position, eng::Random::between(1, GameRules::kAmmoGiftGuns));
        }
    } else if (vip) {
        made = gift->initForBullet(position, eng::Random::between(1, GameRules::kAmmoGiftGuns));
    } else if (eng::Random::between(1, GameRules::kGoldGiftOneIn) == 1) {
        made = gift->initWithGift(position, GIFT_GOLD);
    } else {
        made = gift->initWithGift(position, GIFT_COIN);
    }
    // The branches share this exit, so a gift that failed to build reaches neither the map nor the
    // list.
    if (!made) {
        gift->release();
        return;
    }
    _tileMap->addChild(gift, 15);
    _lstGift.pushBack(gift);
    gift->release();
}

void PlayScene::addGoldGift(int gold, eng::Vec2 position) {
    auto* gift = new GiftSprite();
    // The caller sets the amount, with no draw. Release runs on both paths, since the map and the
    // list hold the gift themselves.
    if (gift->initWithGold(position, gold)) {
        _tileMap->addChild(gift, 15);
        _lstGift.pushBack(gift);
    }
    gift->release();
}

void PlayScene::addNewExplosion(eng::Vec2 position) {
    eng::Sprite* explosion = eng::Sprite::create();
    explosion->setPosition(position);
    explosion->runAction(animateThenRemove(AppContent::kBoxBlast));
    // Layer 0 is where the walls go, below gifts at 15 and aliens at 50.
    _tileMap->addChild(explosion, 0);
}

void PlayScene::addFlyGold(const char* text, eng::Vec2 position) {
    eng::Label* label = eng::Label::create(text, AppContent::kFontText);
    // Without its font the text is simply left out.
    if (!label) return;
    label->setScale(0.5f);
    label->setPosition(position);
    _tileMap->addChild(label, 1000);
    // Rise and fade run together for one second, so text at y 100 fades out by 150, and only then
    // does RemoveSelf run.
    label->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::MoveTo::create(1.0, eng::Vec2(position.x, position.y + 50)),
                                                   eng::FadeOut::create(1.0)}),
                               eng::RemoveSelf::create()}));
}

void PlayScene::addKillBurst(eng::Vec2 position) {
    // A splash of its own, over the dying alien, so a kill never looks like one more hit.
    eng::Sprite* burst = eng::Sprite::create();
    burst->setPosition(position);
    burst->runAction(play::animateThenRemove(AppContent::kKillBurst));
    // Layer 60 is above the 50 that addNewMonster uses, which is what puts the splash over the
    // alien.
    _tileMap->addChild(burst, 60);
}
