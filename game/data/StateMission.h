#pragma once
// The mission kind of a level, chosen by the level map's "mission" group.
enum StateMission {
    MISSION_KILLING = 0,
    MISSION_ANTI_HOLE = 1,
    MISSION_FIND_ITEM = 2,
};
