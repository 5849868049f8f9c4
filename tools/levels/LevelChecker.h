#pragma once
// Checks one level map against what the game's loader expects and what makes a level
// playable: groups, mission type, actors and their properties, walls, reachability. With the
// screen rules (the default) also what a level of the campaign owes the phone's screen: wide
// enough to fill the widest one, nothing that matters starting under the HUD when the view rests
// (HudCover), a layout family named in the map's "layout" property, health enough for the
// aliens (one VIP box per kAliensPerHealth) and aliens that do not stand in ranks (no lattice).
#include <string>
#include <vector>

#include "WalkGrid.h"
#include "engine/tilemap/TmxMapData.h"
#include "game/data/MapFormat.h"

namespace sklevels {

struct Problem {
    int objectId = 0;  // 0: the map as a whole
    std::string reason;
};

// What the map is, for the report: its layout family and how crowded it is.
struct MapSummary {
    std::string layout;
    int aliens = 0;  // placed by the map; holes spawn more
    int holes = 0;
    int floorTiles = 0;     // tiles no wall rectangle covers
    int healthBoxes = 0;    // VIP boxes
    int threat = 0;         // aliens placed plus one wave of each hole
    int coins = 0;          // the gold the map's own boxes of coins hold together
    double regularity = 0;  // share of aliens whose nearest neighbour is at the commonest offset
    double density() const { return floorTiles > 0 ? 100.0 * aliens / floorTiles : 0; }
};

class LevelChecker {
public:
    // The marine's body is a square of this many pixels unless told otherwise.
    static constexpr int kDefaultMarineSize = 40;
    // Largest map whose reach is checked, in tiles per side: bounds the memory a check may take.
    static constexpr int kMaxSide = 512;
    // A level of the campaign holds at least one VIP box (the only health on a map) for every
    // this many aliens: those it places and one wave of each of its holes.
    static constexpr int kAliensPerHealth = 15;
    // No lattice: with at least kLatticeFrom aliens, at most this share of them may have their
    // nearest neighbour at the one offset most of them share (aliens in ranks and files share
    // one; aliens in huddles, each where it stands, do not).
    static constexpr int kLatticeFrom = 10;
    static constexpr double kMostRegular = 0.35;
    // The layout families a level of the campaign is drawn in.
    static constexpr const char* kLayouts[] = {"rooms", "caves", "arenas", "corridors"};

    // The map as the game's reader delivers it, kept by reference for the checker's lifetime.
    LevelChecker(const eng::TmxMapData& map, int marineSize, bool screenRules = true);

    std::vector<Problem> run();
    // Filled in by run().
    const MapSummary& summary() const { return summary_; }

private:
    enum class Kind { Alien, Marine, Hole, Item, Pay, Box };
    struct Actor {
        Kind kind;
        int id;
        double x, y;             // where the game puts it, bottom-left frame
        bool misplaced = false;  // outside the map or in a wall: already reported
        bool vip = false;        // a box that may hold health
        int gold = 0;            // a box of the map's own coins: what it holds
        int wave = 0;            // a hole's aliens a wave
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
    void readHole(const eng::TmxObject& object, Actor& hole);
    void checkMissionCanBeWon(const std::string& type);
    void checkPlacement();
    void checkReach();
    void checkScreen();
    void checkHealth();
    void checkLattice();
    void summarise();
    double regularity() const;

    const Wall* wallAt(double x, double y) const;
    bool readInt(const eng::TmxObject& object, const std::string& key, const std::string& what, int& value);
    void report(int objectId, const std::string& reason);
    static const char* label(Kind kind);
    static Kind kindOf(MapFormat::Actor actor);
    static std::string where(const Actor& actor);

    const eng::TmxMapData& map_;
    int marineSize_;
    bool screenRules_;
    MapSummary summary_;
    std::vector<Problem> problems_;
    std::vector<Wall> walls_;
    std::vector<Actor> actors_;
};

}  // namespace sklevels
