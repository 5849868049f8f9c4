// Loading a level map: walls, boxes, the mission kind and the mission's objects.
#include "game/play/PlayScene.h"

#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/BoxSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/GameRules.h"
#include "game/data/MapFormat.h"
#include "game/data/PhysicsCode.h"

namespace {

// A number a map object gives, kept between low and high where it is read: one outside is logged
// and taken as the nearest end, so nothing later overflows or loops for ever on it.
int mapNumber(const eng::TmxObject& object, const char* key, int low, int high) {
    const int value = object.property(key).asInt();
    if (value >= low && value <= high) return value;
    // The value is known to be outside by now, so one test picks the end: between 0 and 10, -3
    // gives 0 and 15 gives 10.
    const int kept = value < low ? low : high;
    ENG_LOG("MAP OBJECT %d: %s %d OUT OF RANGE %d TO %d, USING %d", object.id, key, value, low, high, kept);
    return kept;
}

}  // namespace

// Pairs each actor a map can name with the method that places it. loadMission takes the first row
// that matches and places nothing for an actor without one, so a new actor needs a row here and a
// method taking the object and its x and y.
const PlayScene::MapObjectKind PlayScene::kMapObjectKinds[] = {
    {MapFormat::Actor::Alien, &PlayScene::placeMonster}, {MapFormat::Actor::Marine, &PlayScene::placeMarine},
    {MapFormat::Actor::Hole, &PlayScene::placeHole},     {MapFormat::Actor::Item, &PlayScene::placeItem},
    {MapFormat::Actor::Pay, &PlayScene::placePayPoint},
};

// Places walls, then boxes, then the mission's objects. The groups are used without a null test,
// so the map must be known to hold them beforehand. _tileMap and _currMarine must also be set, as
// placeLevel does, because the placing methods read them.
void PlayScene::loadMission() {
    for (const eng::TmxObject& rect : _tileMap->objectGroup(MapFormat::kWallsGroup)->objects) {
        const int x = eng::truncatedInt(rect.x);
        const int y = eng::truncatedInt(rect.y);
        const int width = eng::truncatedInt(rect.width);
        const int height = eng::truncatedInt(rect.height);
        eng::Sprite* wall = eng::Sprite::create();
        wall->setPosition(static_cast<float>(x), static_cast<float>(y));
        // The wall stands at the rectangle's own x and y, and the offset of half its size shifts
        // the body to cover it. The halves are whole numbers, as the division is done on ints: a
        // width of 33 gives 16.
        eng::PhysicsBody::attach(
            wall, eng::PhysicsBody::create({.size = {static_cast<float>(width), static_cast<float>(height)},
                                            .offset = {static_cast<float>(width / 2), static_cast<float>(height / 2)},
                                            .dynamic = false,
                                            .kind = PhysicsCode::kWall}));
        _tileMap->addChild(wall, 0);
    }

    for (const eng::TmxObject& gift : _tileMap->objectGroup(MapFormat::kBoxesGroup)->objects) {
        const int x = eng::truncatedInt(gift.x);
        const int y = eng::truncatedInt(gift.y);
        const eng::Value& vip = gift.property(MapFormat::kVipKey);
        auto* box = new BoxSprite();
        // Only the exact text "true" makes a VIP box; a missing property or another spelling gives
        // a plain one.
        if (box->init(eng::Vec2(static_cast<float>(x), static_cast<float>(y)) + MapFormat::kBoxOffset,
                      !vip.isNull() && vip.asString() == "true")) {
            // A box without the gold key keeps whatever init gave it, rather than being forced up
            // to the minimum.
            if (gift.has(MapFormat::kGoldKey))
                box->setGold(mapNumber(gift, MapFormat::kGoldKey, GameRules::kMinBoxGold, GameRules::kMaxBoxGold));
            _tileMap->addChild(box, 1);
        }
        // Drops the reference that new gave. A box on the map is kept by the map; one whose init
        // failed goes here.
        box->release();
    }

    const eng::TmxObjectGroup* mission = _tileMap->objectGroup(MapFormat::kMissionGroup);
    const std::string type = eng::valueAt(mission->properties, MapFormat::kMissionTypeKey).asString();
    const MapFormat::Mission* known = MapFormat::missionNamed(type);
    // An unknown or missing mission type falls back to the last row of kMissions, so the order of
    // that table matters: a row added at the end becomes the new fallback.
    const MapFormat::Mission& played = known ? *known : std::end(MapFormat::kMissions)[-1];
    // Set before the objects are placed, because placeMarine hands it to the marine.
    _stateMission = played.state;
    ENG_LOG("%s", played.logLine);

    ENG_LOG("STARTING ADD OBJECTS FROM MAP");
    for (const eng::TmxObject& object : mission->objects) {
        // Counts up for every object, even one that is skipped below, so the tags of placed
        // objects may have gaps but do not repeat.
        ++_tagObject;
        const int x = eng::truncatedInt(object.x);
        const int y = eng::truncatedInt(object.y);
        const MapFormat::MissionObject* row =
            MapFormat::missionObjectOf([&](const char* key) { return object.has(key); });
        if (!row) continue;
        for (const MapObjectKind& kind : kMapObjectKinds) {
            // The actor picks the method, and the row's own offset is cut to whole numbers and
            // added to the object's place.
            if (kind.actor != row->actor) continue;
            (this->*kind.place)(object, x + static_cast<int>(row->given.x), y + static_cast<int>(row->given.y));
            break;
        }
    }
    ENG_LOG("NUMBER OF MONSTER: %d", static_cast<int>(_lstMonster.size()));
}

// Goes through addNewMonster, so aliens from the map fall under the same limit. That method raises
// _tagObject once more, so an alien carries the tag after the one loadMission counted for it.
void PlayScene::placeMonster(const eng::TmxObject& object, int x, int y) {
    addNewMonster(x, y, object.property("monster").asInt());
}

// No marine is created: the scene's single _marine is reloaded, and placeLevel adds it to the map
// afterwards.
void PlayScene::placeMarine(const eng::TmxObject&, int x, int y) {
    ENG_LOG("MARINE HERE");
    _marine->reload(_currMarine, static_cast<float>(x), static_cast<float>(y), _stateMission, _tileMap);
}

void PlayScene::placeHole(const eng::TmxObject& object, int x, int y) {
    using namespace GameRules;
    // Kinds count from 0, so the highest valid one is one less than their number.
    const int lastKind = kAlienKinds - 1;
    auto* hole = new ItemSprite();
    if (!hole->init(static_cast<float>(x), static_cast<float>(y), ITEM_HOLE, _currLevel)) {
        hole->release();
        return;
    }
    hole->setTag(_tagObject);
    hole->setDelegate(this);
    // Each number is limited on its own before the hole sees it. The maximum kind is passed ahead
    // of the minimum, and as both are ints a swap would still compile.
    hole->initForHole(mapNumber(object, "heath", 0, kMaxHoleHeath), mapNumber(object, "loop", 0, kMaxHoleWaves),
                      mapNumber(object, "num", 0, kMaxWaveAliens), mapNumber(object, "max", 0, lastKind),
                      mapNumber(object, "min", 0, lastKind),
                      mapNumber(object, "radius", kMinHoleRadius, kMaxHoleRadius));
    // The body carries the same tag as the hole and its place in the map, so one number stands for
    // all three. It is not dynamic, like the walls.
    eng::PhysicsBody::attach(
        hole, eng::PhysicsBody::create(
                  {.size = hole->contentSize(), .dynamic = false, .kind = PhysicsCode::kHole, .tag = _tagObject}));
    // setHolesStopped walks this list on a pause or a lost level, so a hole left out of it would
    // not be told to stop.
    _lstItem->pushBack(hole);
    _tileMap->addChild(hole, 15, _tagObject);
    hole->release();
}

void PlayScene::placeItem(const eng::TmxObject&, int x, int y) { placeMapItem(x, y, ITEM_NORMAL); }

void PlayScene::placePayPoint(const eng::TmxObject&, int x, int y) { placeMapItem(x, y, ITEM_PAY); }

// Shared by normal items and pay points, which differ only in type. Unlike a hole, the entry gets
// no physics body or delegate here. If init fails it is released and joins neither the list nor
// the map.
void PlayScene::placeMapItem(int x, int y, TypeOfItem type) {
    auto* entry = new ItemSprite();
    if (!entry->init(static_cast<float>(x), static_cast<float>(y), type, _currLevel)) {
        entry->release();
        return;
    }
    entry->setTag(_tagObject);
    _lstItem->pushBack(entry);
    _tileMap->addChild(entry, 15, _tagObject);
    entry->release();
}
