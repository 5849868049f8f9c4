// Contacts and proximity: what happens when bodies touch, and what the marine walks into.
#include "game/play/PlayScene.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/BoxSprite.h"
#include "game/actors/BulletSprite.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/AppContent.h"
#include "game/data/GameRules.h"
#include "game/data/PhysicsCode.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/DangerLayer.h"
#include "game/platform/SoundGame.h"
#include "game/play/PlayHelpers.h"

using play::animateThenRemove;

namespace {

// What a picked-up gift says as it flies off: "+50$" for gold, "+100" for bullets.
std::string giftText(int amount, const char* unit) { return "+" + std::to_string(amount) + unit; }

}  // namespace

// The world may report the two bodies in either order, while the rule table lists each pair once,
// so a contact that no rule took is tried again swapped. With a wall as A and a marine bullet as
// B, the first try finds no row; the second matches bulletHitsWall and hands it the bullet as its
// first body. The result is true whether or not a rule applied.
bool PlayScene::onContactBegin(const eng::PhysicsContact& contact) {
    if (!checkContackBody(contact.bodyA(), contact.bodyB())) checkContackBody(contact.bodyB(), contact.bodyA());
    return true;
}

eng::Node* PlayScene::mapChildOf(const eng::PhysicsBody* body) const {
    // The body's sprite, while it is on the map under the body's tag; a body whose sprite has left
    // the map (or now carries another tag) takes part in no rule.
    if (!_tileMap || !body) return nullptr;
    eng::Node* child = body->node();
    return child && child->parent() == _tileMap && child->tag() == body->tag() ? child : nullptr;
}

// Only the address is looked up and the monster is never dereferenced; null counts as not live.
bool PlayScene::isLiveAlien(const MonsterSprite* monster) const { return monster && liveAliens_.count(monster) != 0; }

// The set and the list must always hold the same aliens. One left in the set could be hit again
// after its death, and one left in the list would keep a killing mission from ending. The list
// gives up its reference here, so callers read what they need from the alien first or rely on the
// map still holding it.
void PlayScene::dropAlien(MonsterSprite* monster) {
    liveAliens_.erase(monster);
    _lstMonster.eraseObject(monster);
}
// The rules of contact, by the pair of kinds that met (the first body's kind, then the other's). A
// pair with no row, or a rule that finds its actors gone, takes part in nothing.
const PlayScene::ContactRule PlayScene::kContactRules[] = {
    {PhysicsCode::kMarineBullet, PhysicsCode::kAlien, &PlayScene::bulletHitsAlien},
    {PhysicsCode::kMarineBullet, PhysicsCode::kWall, &PlayScene::bulletHitsWall},
    {PhysicsCode::kMarineBullet, PhysicsCode::kBox, &PlayScene::bulletHitsBox},
    {PhysicsCode::kMarineBullet, PhysicsCode::kHole, &PlayScene::bulletHitsHole},
    {PhysicsCode::kAlienBullet, PhysicsCode::kWall, &PlayScene::alienBulletStops},
    {PhysicsCode::kAlienBullet, PhysicsCode::kBox, &PlayScene::alienBulletStops},
    {PhysicsCode::kAlienBullet, PhysicsCode::kMarine, &PlayScene::alienBulletHitsMarine},
    {PhysicsCode::kMarine, PhysicsCode::kAlien, &PlayScene::alienTouchesMarine},
};

// Looks for the row whose two kinds equal the bodies' codes in this order and lets that row's rule
// decide. False means either that no row fits or that the rule found its actors gone.
bool PlayScene::checkContackBody(eng::PhysicsBody* first, eng::PhysicsBody* second) {
    const uint32_t firstCode = first->contactTestBitmask();
    const uint32_t secondCode = second->contactTestBitmask();
    for (const ContactRule& rule : kContactRules)
        if (rule.first == firstCode && rule.second == secondCode) return (this->*rule.apply)(first, second);
    return false;
}

// A bullet that meets two bodies at once acts on the first only: that contact starts the burst,
// and the second finds the tagged action and gets null.
eng::Node* PlayScene::flyingMarineBullet(const eng::PhysicsBody* body) const {
    eng::Node* bullet = mapChildOf(body);
    return bullet && !bullet->getActionByTag(TagRange::kActionBulletBurst) ? bullet : nullptr;
}

bool PlayScene::bulletHitsAlien(eng::PhysicsBody* first, eng::PhysicsBody* second) {
    eng::Node* bullet = flyingMarineBullet(first);
    if (!bullet) return false;
    auto* monster = dynamic_cast<MonsterSprite*>(second->node());
    if (!isLiveAlien(monster)) return false;
    // The damage goes in as a negative change of health, and a true result is handled as a kill.
    if (monster->addHeath(-_marine->_damage)) {
        // Read before dropAlien() gives up the list's reference; the burst and the gift both need
        // the place.
        const eng::Vec2 position = monster->position();
        dropAlien(monster);
        addKillBurst(position);
        SoundGame::playAlienDeath();
        ++_numKill;
        // The last alien of a killing mission ends the level at once, so neither the gift draw nor
        // the bullet's burst below takes place.
        if (_stateMission == MISSION_KILLING && _lstMonster.empty()) {
            gameOver(false);
            return true;
        }
        // Only a draw of exactly 1 leaves a gift, and never a VIP one; 0, for instance, leaves
        // nothing.
        if (eng::Random::between(0, GameRules::kAlienGiftDrawTop) == 1) addNewGift(false, position);
    } else {
        monster->showHit();
        SoundGame::playAlienHit();
    }
    burstMarineBullet(bullet);
    return true;
}

// The wall itself does not change, so its body is left unused. A bullet already bursting, or no
// longer on the map, gives false.
bool PlayScene::bulletHitsWall(eng::PhysicsBody* first, eng::PhysicsBody*) {
    eng::Node* bullet = flyingMarineBullet(first);
    if (!bullet) return false;
    burstMarineBullet(bullet);
    return true;
}

bool PlayScene::bulletHitsBox(eng::PhysicsBody* first, eng::PhysicsBody* second) {
    eng::Node* bullet = flyingMarineBullet(first);
    if (!bullet) return false;
    auto* box = dynamic_cast<BoxSprite*>(second->node());
    if (!box) return false;
    // A box counts hits, not damage: each bullet takes 1 whatever the marine's _damage is, whereas
    // aliens and holes lose the full damage.
    if (box->addHeath(-1)) {
        box->runAction(animateThenRemove(AppContent::kBoxBlast));
        ENG_LOG("BROKEN BOX");
        SoundGame::playExplosion();
        // A box with gold of its own drops exactly that amount; with 0 the gift comes from
        // addNewGift, which is told whether the box is a VIP one.
        if (box->gold() > 0) {
            addGoldGift(box->gold(), box->position());
        } else {
            addNewGift(box->getIsVip(), box->position());
        }
    }
    burstMarineBullet(bullet);
    return true;
}

bool PlayScene::bulletHitsHole(eng::PhysicsBody* first, eng::PhysicsBody* second) {
    eng::Node* bullet = flyingMarineBullet(first);
    if (!bullet) return false;
    auto* hole = dynamic_cast<ItemSprite*>(second->node());
    // A destroyed hole is taken off _lstItem below, so a later bullet that still touches it stops
    // at this test and cannot destroy it twice.
    if (!hole || !_lstItem->contains(hole)) return false;
    ENG_LOG("VA CHAM HOLE");
    if (hole->addHeath(-_marine->_damage)) {
        // The explosion and its sound come before eraseObject, while the list still holds the hole
        // whose position is read.
        addNewExplosion(hole->position());
        SoundGame::playExplosion();
        _lstItem->eraseObject(hole);
        // No holes left ends the level with the same call as the last alien does, and the bullet
        // is left without a burst.
        if (_lstItem->empty()) {
            gameOver(false);
            return true;
        }
    }
    burstMarineBullet(bullet);
    return true;
}

// Serves both walls and boxes: an alien's bullet only bursts on a box and takes none of its
// health. The cast gives null for a sprite that has left the map as well as for one of another
// class.
bool PlayScene::alienBulletStops(eng::PhysicsBody* first, eng::PhysicsBody*) {
    auto* bullet = dynamic_cast<BulletSprite*>(mapChildOf(first));
    if (!bullet) return false;
    burstAlienBullet(bullet);
    return true;
}

bool PlayScene::alienBulletHitsMarine(eng::PhysicsBody* first, eng::PhysicsBody*) {
    auto* bullet = dynamic_cast<BulletSprite*>(mapChildOf(first));
    if (!bullet) return false;
    // Comes before the health is taken, because feelMarineHit() does nothing once the level has
    // ended and this hit may be the fatal one.
    feelMarineHit();
    _barTop->addHeath(-bullet->_damage);
    // After a fatal hit the bullet is left as it is; the contact still counts as handled.
    if (_barTop->isDeath()) return true;
    burstAlienBullet(bullet);
    return true;
}

bool PlayScene::alienTouchesMarine(eng::PhysicsBody*, eng::PhysicsBody* second) {
    auto* monster = dynamic_cast<MonsterSprite*>(mapChildOf(second));
    if (!isLiveAlien(monster)) return false;
    // An alien for which getIsFire() is true does no harm by touch and stays alive; the contact
    // counts as handled all the same.
    if (monster->getIsFire()) return true;
    feelMarineHit();
    _barTop->addHeath(-monster->_damage);
    _marine->getDamge(3);
    ENG_LOG("DAMGE MONSTER: %d", monster->_damage);
    // Old actions are stopped first, since stopping them later would also cancel the blast. With
    // its body out of the world the dying alien cannot touch the marine again while the blast
    // plays, and the node is removed when that ends.
    monster->stopAllActions();
    if (eng::PhysicsBody* body = eng::PhysicsBody::of(monster)) body->removeFromWorld();
    monster->runAction(animateThenRemove(AppContent::kBlast3));
    dropAlien(monster);
    // A touch can kill the marine and remove the last alien together; the isDeath() test keeps
    // that from being reported as a won level. _numKill is not raised, as it counts kills by
    // bullets only.
    if (!_barTop->isDeath() && _stateMission == MISSION_KILLING && _lstMonster.empty()) gameOver(false);
    SoundGame::playAlienDeath();
    ENG_LOG("DONE REMOVE MONSTER");
    return true;
}

void PlayScene::feelMarineHit() {
    // Bullets still in flight after the level's end hit a marine nobody plays any more.
    if (!levelEnded_) _danger->marineHit();
}

// A bursting bullet is only a picture now: out of the physics world it can hit nothing twice, and
// the world does not keep resolving it against the wall it stopped on.
static void leaveWorld(eng::Node* bullet) {
    if (eng::PhysicsBody* body = eng::PhysicsBody::of(bullet)) body->removeFromWorld();
}

// Stopping the actions ends the flight and has to precede runAction, or it would cancel the burst
// too.
void PlayScene::burstMarineBullet(eng::Node* bullet) {
    bullet->stopAllActions();
    leaveWorld(bullet);
    eng::Action* burst = animateThenRemove(_animExploGun);
    // This tag is what flyingMarineBullet() looks for, so it is set before the action starts.
    burst->setTag(TagRange::kActionBulletBurst);
    bullet->runAction(burst);
}

// Same steps as for a marine bullet but with no tag on the action: here leaving the world is what
// keeps the bullet from hitting again.
void PlayScene::burstAlienBullet(eng::Node* bullet) {
    bullet->stopAllActions();
    leaveWorld(bullet);
    bullet->runAction(animateThenRemove(AppContent::kBlast3));
}

// Finds by distance what the marine has reached, without physics contacts: first at most one gift,
// then whatever the current mission asks for. It also keeps the marine's direction turned to the
// first target on the list.
void PlayScene::checkContactElements() {
    const eng::Vec2 marinePos = _marine->position();

    for (GiftSprite* gift : _lstGift) {
        if (!gift->boundingBox().intersectsCircle(marinePos, GameRules::kGiftPickUpRadius)) continue;
        const eng::Vec2 position = gift->position();
        bool pickedUp = true;
        switch (gift->_typeGift) {
            case GIFT_GOLD:
                ENG_LOG("YOU HAVE GIFT");
                _barTop->addGold(gift->_gold);
                addFlyGold(giftText(gift->_gold, "$").c_str(), position);
                SoundGame::playGetMoney();
                // The gift's running actions end here so that they do not go on beside the twinkle
                // started below; the health and ammunition cases leave theirs running.
                gift->stopAllActions();
                break;
            case GIFT_COIN:
                ENG_LOG("YOU HAVE DOLLAR");
                _barTop->addGold(GameRules::kCoinGift);
                addFlyGold(giftText(GameRules::kCoinGift, "$").c_str(), position);
                SoundGame::playGetMoney();
                gift->stopAllActions();
                break;
            case GIFT_HEATH:
                _barTop->autoAddHeath(GameRules::kHealthGift);
                SoundGame::playGetHeath();
                break;
            case GIFT_AMMO:
                ENG_LOG("INDEX BULLET: %d ", gift->getIndexBullet());
                addAmmoForGun(gift->getIndexBullet());
                addFlyGold(giftText(GameRules::kAmmoGift, "").c_str(), position);
                SoundGame::playGetBullet();
                break;
            default:
                // A gift of no known kind stays where it lies; the mission checks still run.
                pickedUp = false;
                break;
        }
        if (pickedUp) {
            // The gift leaves the list at once, so the next call cannot pick it up again while its
            // twinkle still plays.
            gift->runAction(animateThenRemove(AppContent::kTwinkle));
            _lstGift.eraseObject(gift);
        }
        // Erasing has changed the list under the loop, so the loop must stop here. Two gifts
        // within reach therefore take two calls.
        break;
    }

    switch (_stateMission) {
        case MISSION_ANTI_HOLE:
            if (!_lstItem->empty()) _marine->direction(_lstItem->front()->position());
            // Set anew for every hole on each call: a hole runs while the marine is within the
            // radius and is switched off again when he walks away.
            for (ItemSprite* item : *_lstItem)
                item->setAutoRun(item->boundingBox().intersectsCircle(marinePos, GameRules::kHoleWakeRadius));
            break;
        case MISSION_FIND_ITEM:
            if (!_lstItem->empty()) _marine->direction(_lstItem->front()->position());
            for (ItemSprite* item : *_lstItem) {
                // Unlike a gift, an item has no pick-up radius: the marine's own position must lie
                // inside its box.
                if (!item->boundingBox().containsPoint(marinePos)) continue;
                if (item->_typeItem == ITEM_NORMAL) {
                    SoundGame::playUpOn();
                    eng::Sprite* twinkle = eng::Sprite::create();
                    twinkle->setPosition(item->position());
                    twinkle->runAction(animateThenRemove(AppContent::kTwinkle));
                    _tileMap->addChild(twinkle);
                    // Both the map and the list drop their references in the next two lines; this
                    // one keeps the item valid until the second is done.
                    eng::RefPtr<ItemSprite> keep(item);
                    _tileMap->removeChildByTag(item->tag(), true);
                    _lstItem->eraseObject(item);
                    // The list has just been changed, so going on with the loop would use a stale
                    // iterator. Another item under the marine waits for the next call.
                    break;
                }
                // An item of any other type ends the level, but only when it is the last on the
                // list. With two normal items still to find the size is 3 and standing on it does
                // nothing; once both are collected the size is 1 and the level ends.
                if (_lstItem->size() == 1) {
                    gameOver(false);
                    ENG_LOG("ENOUGH ITEM");
                    break;
                }
            }
            break;
        case MISSION_KILLING:
            // The list is in creation order, so this points to the oldest live alien, and to the
            // next one when that is dropped. The end of this mission is detected in the contact
            // rules, not here.
            if (!_lstMonster.empty()) _marine->direction(_lstMonster.front()->position());
            break;
    }
}
