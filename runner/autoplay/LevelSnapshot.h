#pragma once
// What the bot knows of the level being played, read fresh each frame from the play layer through
// the game's public state: where the marine stands and how it is, the aliens, the map items, the
// gifts and boxes, and whether the level has ended and how. Positions are map pixels (origin at the
// map's bottom-left corner, y up), the frame every actor of a level lives in.
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/StateMission.h"
#include "runner/autoplay/BoundsMemo.h"

class PlayScene;

namespace eng {
class Director;
class TileMap;
}  // namespace eng

struct LevelSnapshot {
    struct Alien {
        eng::Vec2 position;
        // What wakes it: its bounding box, which grows as the alien turns.
        eng::Rect box;
        // What a bullet surely meets, however it has turned: the square inside its body.
        eng::Rect core;
        bool fires = false;
    };
    struct Item {
        enum class Kind { Item, Pay, Hole };
        Kind kind = Kind::Item;
        eng::Vec2 position;
        eng::Rect box;
    };
    struct Gift {
        eng::Vec2 position;
        bool heals = false;
    };
    struct Result {
        bool completed = false;
        int rating = 0;
        int seconds = 0;
        int kills = 0;
        // The marine's health when the level ended, whole points.
        int health = 0;
    };

    int level = 0;
    // The map the level is played on; a new one means a new level (or a restart).
    const eng::TileMap* map = nullptr;
    StateMission mission = MISSION_KILLING;
    eng::Vec2 marine;
    float health = 0;
    int maxHealth = 0;
    std::vector<Alien> aliens;
    std::vector<Item> items;
    std::vector<Gift> gifts;
    std::vector<eng::Rect> boxes;
    // The part of the map the screen shows (the map scrolls to keep the marine in the middle,
    // stopping at the map's edges).
    eng::Rect screen;
    // Health left in everything that can be shot (aliens, holes, boxes): it falls when shots land.
    int targetHealth = 0;
    // Set once the level has ended and its result dialog is up.
    std::optional<Result> result;

    // What reading keeps from one frame to the next: the boxes of the aliens, the items and the
    // crates, which mostly stand still.
    struct Memory {
        BoundsMemo aliens, items, boxes;
    };

    // The play layer of the running scene, if a level is on screen.
    static PlayScene* playLayer(const eng::Director& director);
    static LevelSnapshot read(const PlayScene& play, Memory& memory);
};
