#pragma once
// Checks one level map against what the game's loader expects and what makes a level
// playable: groups, mission type, actors and their properties, walls, reachability.
#include <string>
#include <vector>

#include "WalkGrid.h"
#include "engine/tilemap/TmxMapData.h"

namespace sklevels {

struct Problem {
    int objectId = 0;  // 0: the map as a whole
    std::string reason;
};

class LevelChecker {
public:
    // The marine's body is a square of this many pixels unless told otherwise.
    static constexpr int kDefaultMarineSize = 40;
    // Largest map whose reach is checked, in tiles per side: bounds the memory a check may take.
    static constexpr int kMaxSide = 512;

    // The map as the game's reader delivers it, kept by reference for the checker's lifetime.
    LevelChecker(const eng::TmxMapData& map, int marineSize);

    std::vector<Problem> run();

private:
    enum class Kind { Alien, Marine, Hole, Item, Pay, Box };
    struct Actor {
        Kind kind;
        int id;
        double x, y;  // where the game puts it, bottom-left frame
        bool misplaced = false;  // outside the map or in a wall: already reported
    };
    struct Wall {
        int id;
        Rect rect;
    };

    void checkMapShape();
    void checkTiles();
    void checkWallsAgainstTiles(const eng::TmxTileLayer& layer);
    void readWalls(const eng::TmxObjectGroup& rects);
    void readBoxes(const eng::TmxObjectGroup& gift);
    void readMission(const eng::TmxObjectGroup& mission);
    void readHole(const eng::TmxObject& object, const Actor& hole);
    void checkMissionCanBeWon(const std::string& type);
    void checkPlacement();
    void checkReach();

    const Wall* wallAt(double x, double y) const;
    bool readInt(const eng::TmxObject& object, const std::string& key, const std::string& what,
                 int& value);
    void report(int objectId, const std::string& reason);
    static const char* label(Kind kind);
    static std::string where(const Actor& actor);

    const eng::TmxMapData& map_;
    int marineSize_;
    std::vector<Problem> problems_;
    std::vector<Wall> walls_;
    std::vector<Actor> actors_;
};

}  // namespace sklevels
