/*
 * Copies the live level into one snapshot for the bot. playLayer finds the layer to read, and read
 * then fills the snapshot from it in a single pass. Each list's current length serves as the memo
 * slot, so a slot equals the index its entry is about to get. Target health builds up across the
 * alien, item and box loops, and the result comes last because it reuses the health read near the
 * top.
 */
#include "runner/autoplay/LevelSnapshot.h"

#include <algorithm>
#include <typeinfo>

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/BoxSprite.h"
#include "game/actors/GiftSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/dialogs/CompleteDialog.h"
#include "game/hud/BarTopSprite.h"
#include "game/play/PlayScene.h"

namespace {

LevelSnapshot::Item::Kind kindOf(TypeOfItem type) {
    switch (type) {
        case ITEM_PAY: return LevelSnapshot::Item::Kind::Pay;
        case ITEM_HOLE: return LevelSnapshot::Item::Kind::Hole;
        default: return LevelSnapshot::Item::Kind::Item;
    }
}

}  // namespace

PlayScene* LevelSnapshot::playLayer(const eng::Director& director) {
    eng::Scene* scene = director.runningScene();
    // A scene change in progress gives the same null as no scene at all.
    if (!scene || director.isInTransition()) return nullptr;
    for (eng::Node* child : scene->children())
        if (auto* play = dynamic_cast<PlayScene*>(child)) return play;
    return nullptr;
}

LevelSnapshot LevelSnapshot::read(const PlayScene& play, Memory& memory) {
    LevelSnapshot s;
    s.level = PlayScene::_currLevel;
    s.map = play._tileMap;
    s.mission = play._stateMission;
    if (play._marine) s.marine = play._marine->position();
    // Without the bar both health fields stay 0.
    if (_barTop) {
        s.health = _barTop->getHeath();
        s.maxHealth = _barTop->getMaxHeath();
    }
    s.aliens.reserve(play._lstMonster.size());
    for (MonsterSprite* alien : play._lstMonster) {
        eng::Rect box = memory.aliens.boundsOf(s.aliens.size(), *alien);
        eng::Size size = alien->contentSize();
        // Taken from the unturned content size, not from the box, which changes with the turn: a
        // 60 x 40 alien gets a 40 x 40 square about the box's middle at any angle.
        float half = std::min(size.width, size.height) / 2;
        eng::Rect core{box.midX() - half, box.midY() - half, 2 * half, 2 * half};
        s.aliens.push_back({alien->position(), box, core, alien->getIsFire()});
        s.targetHealth += alien->_heath;
    }
    if (_lstItem) {
        for (ItemSprite* item : *_lstItem) {
            s.items.push_back(
                {kindOf(item->_typeItem), item->position(), memory.items.boundsOf(s.items.size(), *item)});
            // Only holes count as targets here; other items' health is left out.
            if (item->_typeItem == ITEM_HOLE) s.targetHealth += item->_heath;
        }
    }
    for (GiftSprite* gift : play._lstGift) s.gifts.push_back({gift->position(), gift->_typeGift == GIFT_HEATH});
    if (play._tileMap) {
        const eng::Director& director = eng::Director::instance();
        const eng::Vec2 origin = director.visibleOrigin();
        const eng::Size size = director.visibleSize();
        // Converting two opposite corners, not the size, brings in the map's scroll and scale
        // together.
        const eng::Vec2 lo = play._tileMap->convertToNodeSpace(origin);
        const eng::Vec2 hi = play._tileMap->convertToNodeSpace({origin.x + size.width, origin.y + size.height});
        s.screen = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        // The map holds every wall, alien, bullet and effect too, and is looked through every
        // frame: a box is told by its exact type, far cheaper than a cast through the node classes
        // for each child (nothing is made from BoxSprite).
        for (eng::Node* child : play._tileMap->children()) {
            if (typeid(*child) != typeid(BoxSprite)) continue;
            auto* box = static_cast<BoxSprite*>(child);
            // Skipping a spent box moves later ones down a slot, and the memo measures those
            // again.
            if (box->_heath > 0) {
                s.boxes.push_back(memory.boxes.boundsOf(s.boxes.size(), *box));
                s.targetHealth += box->_heath;
            }
        }
    }
    if (play.isLevelEnded()) {
        auto* dialog = dynamic_cast<CompleteDialog*>(play.getChildByName("COMPLETED"));
        Result r;
        // With no dialog found, the result is still set, as not completed and rated 0.
        r.completed = dialog ? !dialog->_isGameOver : false;
        r.rating = dialog ? dialog->_numStar : 0;
        r.seconds = _barTop ? _barTop->getTimer() : 0;
        r.kills = play._numKill;
        // The cast drops the fraction: 37.9 becomes 37.
        r.health = static_cast<int>(s.health);
        s.result = r;
    }
    return s;
}
