#pragma once
// What a level map holds, in one table read by the game, the level checker and the tests: the
// object groups, the properties that mark each actor, where each actor stands from its object's
// rectangle, and the mission types. Adding an actor the maps can place is one row here, its
// placer in the play layer (PlayScene::kMapObjectKinds) and its label in the checker.
//
// Objects come in the map reader's frame: (x, y) the rectangle's bottom-left corner, y up.
#include <string_view>

#include "engine/base/Geometry.h"
#include "game/data/StateMission.h"

namespace MapFormat {

// The object groups every level has: walls, boxes, and the mission with its actors.
constexpr const char* kWallsGroup = "rects";
constexpr const char* kBoxesGroup = "gift";
constexpr const char* kMissionGroup = "mission";
// The mission group's property naming the mission.
constexpr const char* kMissionTypeKey = "type";

// A box stands kBoxOffset from its rectangle's corner; its property "vip" = "true" makes it a VIP box.
constexpr eng::Vec2 kBoxOffset{16, 48};
constexpr const char* kVipKey = "vip";
// A box with the int property "gold" holds the map's own coins: broken, it drops one gold gift
// worth that much (GameRules::kMinBoxGold to kMaxBoxGold) instead of the random gift, VIP or not.
// Maps without it play as they always did.
constexpr const char* kGoldKey = "gold";

// An alien is placed kAlienPlacement from the point it is given (from the map or by a hole's wave).
constexpr eng::Vec2 kAlienPlacement{20, 12};

enum class Actor { Alien, Marine, Hole, Item, Pay };

struct MissionObject {
    const char* key;  // the property that marks the object; the first row whose key it has wins
    Actor actor;
    eng::Vec2 given;  // the point the play layer hands the actor, from the rectangle's corner
    // Where the actor then stands, from the rectangle's corner.
    constexpr eng::Vec2 standsAt() const {
        return actor == Actor::Alien ? eng::Vec2(given.x + kAlienPlacement.x, given.y + kAlienPlacement.y) : given;
    }
};

constexpr MissionObject kMissionObjects[] = {
    {"monster", Actor::Alien, {0, 32}},                                    // its value is the alien's kind
    {"marine", Actor::Marine, {16, 16}}, {"hole", Actor::Hole, {16, 16}},  // with heath, loop, num, min, max and radius
    {"item", Actor::Item, {16, 32}},     {"pay", Actor::Pay, {16, 16}},
};

// The row for an object with these properties, or null when it marks no actor.
template <class HasKey>
constexpr const MissionObject* missionObjectOf(HasKey has) {
    for (const MissionObject& row : kMissionObjects)
        if (has(row.key)) return &row;
    return nullptr;
}

struct Mission {
    const char* type;  // the mission group's "type"
    StateMission state;
    const char* logLine;  // logged when a level of this mission loads
};

// A type the game does not know plays as the last row; the checker refuses it.
constexpr Mission kMissions[] = {
    {"Killing", MISSION_KILLING, "MISSION: KILLING"},
    {"Hole", MISSION_ANTI_HOLE, "MISSION: ANTI HOLE"},
    {"Item", MISSION_FIND_ITEM, "MISSION: FIND ITEM"},
};

// The row of a mission type, or null for a type no level has.
constexpr const Mission* missionNamed(std::string_view type) {
    for (const Mission& mission : kMissions)
        if (type == mission.type) return &mission;
    return nullptr;
}

}  // namespace MapFormat
