/*
 * Checks one parsed level map against the rules of the game and gathers everything found wrong as
 * a list of problems, each tied to an object's id or to 0 for the map as a whole. Walls are read
 * first, then boxes and mission objects become one list of actors, and the later checks work on
 * those two lists instead of the map's raw objects. The order in run() matters: holes are measured
 * against the walls, placement marks the actors that later checks skip, and the screen rules use
 * the finished summary.
 */
#include "LevelChecker.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <map>
#include "HudCover.h"
#include "game/data/GameRules.h"
#include "game/data/MapFormat.h"

namespace sklevels {

namespace {

const char* const kGroups[] = {MapFormat::kWallsGroup, MapFormat::kBoxesGroup, MapFormat::kMissionGroup};
const char* const kHoleProperties[] = {"heath", "loop", "num", "max", "min", "radius"};
// The marine counts as at a target once its centre can come this close to it.
constexpr double kReach = 16;

// The fraction is dropped towards zero, so an actor at x = -0.5 is reported as outside the map yet
// shown at 0.
std::string number(double v) { return std::to_string(int(v)); }

std::string tiles(int n) { return std::to_string(n) + (n == 1 ? " tile" : " tiles"); }

// "Killing, Hole or Item": the mission types of the map format.
std::string missionTypes() {
    std::string list;
    const size_t count = std::size(MapFormat::kMissions);
    for (size_t i = 0; i < count; ++i)
        list += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + MapFormat::kMissions[i].type;
    return list;
}

// "monster, marine, hole, item, pay": the keys that mark an actor.
std::string actorKeys() {
    std::string list;
    for (const MapFormat::MissionObject& row : MapFormat::kMissionObjects)
        list += std::string(list.empty() ? "" : ", ") + row.key;
    return list;
}

// On each axis at most one of the two differences is positive, and 0 wins when the point is level
// with the rectangle, so a point inside has distance 0. For a rectangle from x = 100 to 150 and a
// point at 170, dx is max(-70, 0, 20) = 20.
double distanceToRect(double x, double y, const Rect& r) {
    const double dx = std::max({r.x - x, 0.0, x - (r.x + r.width)});
    const double dy = std::max({r.y - y, 0.0, y - (r.y + r.height)});
    return std::sqrt(dx * dx + dy * dy);
}

// Accepts a property stored as a number or as text, and leaves value untouched when it returns
// false.
bool parseInt(const eng::Value& number, int& value) {
    if (number.type() == eng::Value::Type::Number) {
        const double v = number.asDouble();
        // A number must be whole, so 3.0 passes and 3.5 does not; NaN fails too, since it differs
        // from itself. The range is tested before the cast because converting a double that does
        // not fit an int is undefined.
        if (v != std::trunc(v) || v < INT_MIN || v > INT_MAX) return false;
        value = int(v);
        return true;
    }
    const std::string text = number.asString();
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Anything left after the digits fails the whole text, so "12a" is refused instead of read as
    // 12. The int limits matter where long is wider than int; where it is not, ERANGE catches the
    // overflow.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = int(v);
    return true;
}

}  // namespace

LevelChecker::LevelChecker(const eng::TmxMapData& map, int marineSize, bool screenRules)
    : map_(map), marineSize_(marineSize), screenRules_(screenRules) {}

// Starts from empty lists each time, so a second run does not add to the first one's results. A
// failed check does not stop the others: the caller gets all the problems of one pass.
std::vector<Problem> LevelChecker::run() {
    problems_.clear();
    summary_ = MapSummary{};
    walls_.clear();
    actors_.clear();
    checkMapShape();
    checkTiles();
    // Reachability is judged only when all the groups are there: without the wall rectangles, for
    // one, every place would look open.
    bool complete = true;
    for (const char* name : kGroups) {
        if (!map_.objectGroup(name)) {
            report(0, std::string("missing object group \"") + name + "\"");
            complete = false;
        }
    }
    // Has to come before readMission, whose holes compare their spawn radius with walls_.
    if (const eng::TmxObjectGroup* rects = map_.objectGroup("rects")) readWalls(*rects);
    if (const eng::TmxTileLayer* walls = map_.layer("walls"); walls && map_.objectGroup("rects"))
        checkWallsAgainstTiles(*walls);
    if (const eng::TmxObjectGroup* gift = map_.objectGroup("gift")) readBoxes(*gift);
    if (const eng::TmxObjectGroup* mission = map_.objectGroup("mission")) readMission(*mission);
    checkPlacement();
    // The side limit also bounds the grid that checkReach builds, which is sized from the map; a
    // larger map has already been reported by checkMapShape.
    if (complete && map_.width <= kMaxSide && map_.height <= kMaxSide) checkReach();
    summarise();
    if (screenRules_) {
        checkScreen();
        checkHealth();
        checkLattice();
    }
    return problems_;
}

LevelChecker::Kind LevelChecker::kindOf(MapFormat::Actor actor) {
    switch (actor) {
        case MapFormat::Actor::Alien: return LevelChecker::Kind::Alien;
        case MapFormat::Actor::Marine: return LevelChecker::Kind::Marine;
        case MapFormat::Actor::Hole: return LevelChecker::Kind::Hole;
        case MapFormat::Actor::Item: return LevelChecker::Kind::Item;
        case MapFormat::Actor::Pay: return LevelChecker::Kind::Pay;
    }
    return LevelChecker::Kind::Alien;
}

void LevelChecker::report(int objectId, const std::string& reason) { problems_.push_back({objectId, reason}); }

const char* LevelChecker::label(Kind kind) {
    switch (kind) {
        case Kind::Alien: return "alien";
        case Kind::Marine: return "marine start";
        case Kind::Hole: return "hole";
        case Kind::Item: return "item";
        case Kind::Pay: return "pay point";
        case Kind::Box: return "box";
    }
    return "object";
}

std::string LevelChecker::where(const Actor& actor) {
    return std::string(label(actor.kind)) + " at (" + number(actor.x) + ", " + number(actor.y) + ")";
}

// The left and bottom edges belong to a wall and the right and top ones do not, so a point on the
// line between two adjoining walls falls in just one. Where walls overlap, the first one read is
// returned. The pointer is into walls_ and holds only while that list is unchanged.
const LevelChecker::Wall* LevelChecker::wallAt(double x, double y) const {
    for (const Wall& wall : walls_) {
        const Rect& r = wall.rect;
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return &wall;
    }
    return nullptr;
}

// Reports text that is no whole number itself, so a caller that gets false should skip its own
// range check, or one mistake would be reported twice.
bool LevelChecker::readInt(const eng::TmxObject& object, const std::string& key, const std::string& what, int& value) {
    if (!parseInt(object.property(key), value)) {
        report(object.id, what + " \"" + object.property(key).asString() + "\" is not a whole number");
        return false;
    }
    return true;
}

void LevelChecker::checkMapShape() {
    if (map_.orientation != "orthogonal") report(0, "the map is \"" + map_.orientation + "\", not orthogonal");
    if (map_.tileWidth != 32 || map_.tileHeight != 32)
        report(0, "tiles are " + std::to_string(map_.tileWidth) + " x " + std::to_string(map_.tileHeight) +
                      ", not 32 x 32");
    if (map_.width > kMaxSide || map_.height > kMaxSide)
        report(0, "the map is " + std::to_string(map_.width) + " x " + std::to_string(map_.height) +
                      " tiles, more than the " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
                      " a level may have");
}

void LevelChecker::checkTiles() {
    if (map_.tilesets.empty()) report(0, "the map names no tileset");
    for (const char* name : {"floor", "walls"})
        if (!map_.layer(name)) report(0, std::string("missing tile layer \"") + name + "\"");
    for (const eng::TmxTileLayer& layer : map_.layers) {
        if (layer.width != map_.width || layer.height != map_.height)
            report(0, "tile layer \"" + layer.name + "\" is " + std::to_string(layer.width) + " x " +
                          std::to_string(layer.height) + " tiles, not the map's " + std::to_string(map_.width) + " x " +
                          std::to_string(map_.height));
        // Bad tiles are counted per layer and reported once, with the place of the first, so a
        // layer drawn with a lost tileset does not give one problem per tile.
        size_t bad = 0, first = 0;
        for (size_t i = 0; i < layer.gids.size(); ++i) {
            // TMX keeps flip flags in the high bits of a gid; they have to go before the number is
            // compared with 0, the empty tile, or looked up in a tileset.
            const uint32_t gid = layer.gids[i] & eng::kTileGidMask;
            if (gid == 0) continue;
            const eng::TmxTileset* tileset = map_.tilesetFor(gid);
            if ((!tileset || !tileset->holds(gid)) && bad++ == 0) first = i;
        }
        // The index runs row by row, so in a layer 20 tiles wide index 45 is column 45 % 20 = 5,
        // row 45 / 20 = 2.
        if (bad > 0)
            report(0, "tile layer \"" + layer.name + "\": " + tiles(int(bad)) + " in no tileset (first gid " +
                          std::to_string(layer.gids[first] & eng::kTileGidMask) + " at column " +
                          std::to_string(first % size_t(layer.width)) + ", row " +
                          std::to_string(first / size_t(layer.width)) + ")");
    }
}

void LevelChecker::readWalls(const eng::TmxObjectGroup& rects) {
    for (const eng::TmxObject& object : rects.objects) {
        const Rect r = gameRect(object);
        if (object.width <= 0 || object.height <= 0) {
            report(object.id, "wall rectangle has no area");
            continue;
        }
        // Such a wall is reported but still kept, so placement and reach see it; only rectangles
        // without area are left out of walls_.
        if (r.x < 0 || r.y < 0 || r.x + r.width > map_.pixelWidth() || r.y + r.height > map_.pixelHeight())
            report(object.id, "wall rectangle lies outside the map");
        walls_.push_back({object.id, r});
    }
}

// Compares the drawn walls with the rectangles both ways: rectangles lying over tiles with no wall
// drawn, then drawn walls that no rectangle fills. The caller must have made sure that the "rects"
// group exists, as it is used here without a test.
void LevelChecker::checkWallsAgainstTiles(const eng::TmxTileLayer& layer) {
    if (layer.width != map_.width || layer.height != map_.height) return;  // reported with the tiles
    const int tw = map_.tileWidth, th = map_.tileHeight;
    // One flag per tile, row by row. The size test above is what allows map_.width to serve as the
    // row length here as well as in the layer.
    std::vector<uint8_t> covered(layer.gids.size(), 0);
    auto isWall = [&](int c, int r) { return layer.gidAt(c, r) != 0; };
    for (const eng::TmxObject& object : map_.objectGroup("rects")->objects) {
        if (object.width <= 0 || object.height <= 0) continue;
        // Tile rows count from the top, as the editor shows them: turn the wall the game builds
        // back into that frame.
        const Rect wall = gameRect(object);
        // The game counts y upwards from the bottom. On a map 480 high, a wall at y = 64 and 32
        // high has its top 480 - 64 - 32 = 384 below the upper edge, which is row 12.
        const double top = map_.pixelHeight() - wall.y - wall.height;
        // The range takes in every tile the wall touches, even in part, and is cut to the map, so
        // a wall reaching outside cannot index beyond covered.
        const int c0 = std::max(0, int(std::floor(wall.x / tw)));
        const int r0 = std::max(0, int(std::floor(top / th)));
        const int c1 = std::min(map_.width, int(std::ceil((wall.x + wall.width) / tw)));
        const int r1 = std::min(map_.height, int(std::ceil((top + wall.height) / th)));
        int open = 0, firstC = 0, firstR = 0;
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) {
                // Touching a tile is enough to need a wall drawn there, but only a tile wholly
                // inside this one rectangle counts as covered. With 32-pixel tiles a wall from x =
                // 40 to 100 touches columns 1 to 3 and fills only column 2, from 64 to 96.
                const bool full = c * tw >= wall.x && (c + 1) * tw <= wall.x + wall.width && r * th >= top &&
                                  (r + 1) * th <= top + wall.height;
                if (full) covered[size_t(r) * size_t(map_.width) + size_t(c)] = 1;
                if (!isWall(c, r) && open++ == 0) {
                    firstC = c;
                    firstR = r;
                }
            }
        }
        if (open > 0)
            report(object.id, "wall rectangle covers " + tiles(open) + " with no wall drawn (first at column " +
                                  std::to_string(firstC) + ", row " + std::to_string(firstR) + ")");
    }
    // Needs the finished flags of all rectangles, so it runs after the loop above.
    int bare = 0, firstC = 0, firstR = 0;
    for (int r = 0; r < map_.height; ++r)
        for (int c = 0; c < map_.width; ++c)
            if (isWall(c, r) && !covered[size_t(r) * size_t(map_.width) + size_t(c)] && bare++ == 0) {
                firstC = c;
                firstR = r;
            }
    if (bare > 0)
        report(0, tiles(bare) + " of wall with no wall rectangle (first at column " + std::to_string(firstC) +
                      ", row " + std::to_string(firstR) + ")");
}

// Each box becomes an actor even when its properties are bad, so that its place is still checked.
// A gold key clears vip even if its worth cannot be read, and the box then does not count towards
// health.
void LevelChecker::readBoxes(const eng::TmxObjectGroup& gift) {
    for (const eng::TmxObject& object : gift.objects) {
        const Rect r = gameRect(object);
        actors_.push_back({Kind::Box, object.id, r.x + MapFormat::kBoxOffset.x, r.y + MapFormat::kBoxOffset.y});
        if (object.has(MapFormat::kVipKey)) {
            const std::string vip = object.property(MapFormat::kVipKey).asString();
            if (vip != "true" && vip != "false")
                report(object.id, "vip \"" + vip + "\" is neither \"true\" nor \"false\"");
            actors_.back().vip = vip == "true";
        }
        // The map's own coins: the game keeps a worth out of range to the nearest end, so a map
        // that asks for one is wrong whatever it gets.
        if (object.has(MapFormat::kGoldKey)) {
            int gold = 0;
            if (readInt(object, MapFormat::kGoldKey, "box gold", gold)) {
                // Only a worth within the limits is stored, so a rejected one does not enter the
                // coins that summarise() adds up.
                if (gold < GameRules::kMinBoxGold || gold > GameRules::kMaxBoxGold)
                    report(object.id, "box gold " + std::to_string(gold) + " is outside " +
                                          std::to_string(GameRules::kMinBoxGold) + "-" +
                                          std::to_string(GameRules::kMaxBoxGold));
                else
                    actors_.back().gold = gold;
            }
            // Its gift is the gold, never health.
            actors_.back().vip = false;
        }
    }
}

void LevelChecker::readMission(const eng::TmxObjectGroup& mission) {
    // Stays empty when the map gives no type; checkMissionCanBeWon then matches none of its cases
    // and adds nothing to the report below.
    std::string type;
    const auto found = mission.properties.find(MapFormat::kMissionTypeKey);
    if (found == mission.properties.end()) {
        report(0, "mission group has no \"type\" property");
    } else {
        type = found->second.asString();
        if (!MapFormat::missionNamed(type))
            report(0, "unknown mission type \"" + type + "\" (expected " + missionTypes() + ")");
    }
    int firstMarine = 0;
    for (const eng::TmxObject& object : mission.objects) {
        const Rect r = gameRect(object);
        // The game takes the first marking property present, in the map format's order.
        const MapFormat::MissionObject* row =
            MapFormat::missionObjectOf([&](const char* key) { return object.has(key); });
        if (!row) {
            report(object.id, "object marks no actor: it has none of " + actorKeys());
            continue;
        }
        const eng::Vec2 at = row->standsAt();
        // Added before its properties are read: readHole fills in this very entry through back(),
        // and an actor with a bad property still gets its placement and reach checked.
        actors_.push_back({kindOf(row->actor), object.id, r.x + at.x, r.y + at.y});
        switch (row->actor) {
            case MapFormat::Actor::Alien: {
                int kind = 0;
                if (readInt(object, row->key, "alien kind", kind) && (kind < 0 || kind >= GameRules::kAlienKinds))
                    report(object.id, "alien kind " + std::to_string(kind) + " is outside 0-9");
                break;
            }
            case MapFormat::Actor::Marine:
                // 0 means that no start has been seen yet. A further start is reported but stays
                // in actors_; checkReach and checkScreen both use the first.
                if (firstMarine != 0)
                    report(object.id,
                           "more than one marine start (the first is object " + std::to_string(firstMarine) + ")");
                else
                    firstMarine = object.id;
                break;
            case MapFormat::Actor::Hole: readHole(object, actors_.back()); break;
            case MapFormat::Actor::Item:
            case MapFormat::Actor::Pay: break;
        }
    }
    if (firstMarine == 0) report(0, "no marine start");
    // Has to wait until every object is read, since it judges by the counts of aliens, holes,
    // items and pay points.
    checkMissionCanBeWon(type);
}

// Only values that were present and readable enter v, and each rule below first asks has().
// Reading v[key] without that would insert a 0 and make the missing property look present.
void LevelChecker::readHole(const eng::TmxObject& object, Actor& hole) {
    // Each property is judged on its own, so one bad value does not hide the others.
    std::map<std::string, int> v;
    for (const char* key : kHoleProperties) {
        int value = 0;
        if (!object.has(key))
            report(object.id, std::string("hole property \"") + key + "\" is missing");
        else if (readInt(object, key, std::string("hole property \"") + key + "\"", value))
            v[key] = value;
    }
    auto has = [&v](const char* key) { return v.count(key) != 0; };
    // The wave counts towards the threat in summarise(), so a negative number is held at 0 to keep
    // it from lowering the sum; the bad value itself is reported below.
    if (has("num")) hole.wave = std::max(0, v["num"]);
    auto say = [&](const char* key, const std::string& rule) {
        report(object.id, std::string("hole \"") + key + "\" " + std::to_string(v[key]) + " " + rule);
    };
    if (has("heath") && v["heath"] <= 0) say("heath", "must be above 0");
    if (has("loop") && v["loop"] < 1) say("loop", "must be at least 1");
    if (has("num") && v["num"] < 1) say("num", "must be at least 1");
    // Beyond these the game takes the nearest end, with a log line: a map should not rely on it.
    const std::pair<const char*, int> highest[] = {{"heath", GameRules::kMaxHoleHeath},
                                                   {"loop", GameRules::kMaxHoleWaves},
                                                   {"num", GameRules::kMaxWaveAliens},
                                                   {"radius", GameRules::kMaxHoleRadius}};
    for (const auto& [key, most] : highest)
        if (has(key) && v[key] > most) say(key, "is above " + std::to_string(most));
    // These two are the lowest and highest alien kind, so they must lie in the same range as an
    // alien's own kind; that they are in order is a separate rule.
    for (const char* key : {"min", "max"})
        if (has(key) && (v[key] < 0 || v[key] >= GameRules::kAlienKinds)) say(key, "is outside 0-9");
    if (has("min") && has("max") && v["min"] > v["max"]) say("min", "is above \"max\" " + std::to_string(v["max"]));
    if (!has("radius")) return;
    const int radius = v["radius"];
    if (radius < 10) {
        say("radius", "is below 10");
        return;
    }
    // Already reported above as too large; measuring it against the walls would only add a second
    // problem for the same value.
    if (radius > GameRules::kMaxHoleRadius) return;
    // Spawned aliens land up to `radius` from the hole, shifted by their own placement.
    const double cx = hole.x + MapFormat::kAlienPlacement.x, cy = hole.y + MapFormat::kAlienPlacement.y;
    for (const Wall& wall : walls_) {
        // A wall exactly at the radius is allowed: with the nearest wall 40 away, a radius of 40
        // passes and 41 is reported. The search stops at the first wall, so a hole gets at most
        // one such problem.
        if (distanceToRect(cx, cy, wall.rect) < radius) {
            report(object.id, "hole spawn radius " + std::to_string(radius) + " reaches into the wall (object " +
                                  std::to_string(wall.id) + ")");
            break;
        }
    }
}

// Judges only what is on the map, not whether it can be reached. Boxes play no part in any of the
// missions here.
void LevelChecker::checkMissionCanBeWon(const std::string& type) {
    int aliens = 0, holes = 0, pays = 0, firstPay = 0;
    for (const Actor& a : actors_) {
        if (a.kind == Kind::Alien) ++aliens;
        if (a.kind == Kind::Hole) ++holes;
        if (a.kind == Kind::Pay && pays++ == 0) firstPay = a.id;
    }
    // Shooting the last hole ends a level whatever its mission, so holes alone can win it,
    // but only while no item or pay point keeps the list from emptying.
    const bool onlyHoles = std::none_of(actors_.begin(), actors_.end(),
                                        [](const Actor& a) { return a.kind == Kind::Item || a.kind == Kind::Pay; });
    // No aliens is fine for Killing if holes can end the level: two holes alone pass, while two
    // holes and one item are reported.
    if (type == "Killing" && aliens == 0 && !(holes > 0 && onlyHoles))
        report(0, "Killing mission has no aliens to kill");
    if (type == "Hole") {
        if (holes == 0) report(0, "Hole mission has no holes");
        for (const Actor& a : actors_)
            if (a.kind == Kind::Item || a.kind == Kind::Pay)
                report(a.id, std::string(label(a.kind)) + " in a Hole mission can never be cleared");
    }
    if (type == "Item") {
        if (pays == 0) report(0, "Item mission has no pay point");
        // The first pay point read is the one that counts, and each further one is reported under
        // its own id so it can be found in the editor.
        for (const Actor& a : actors_)
            if (a.kind == Kind::Pay && a.id != firstPay)
                report(a.id, "second pay point: the level could never be won (the first is object " +
                                 std::to_string(firstPay) + ")");
    }
}

// Marks an actor that is outside the map or in a wall as misplaced, so checkReach and checkScreen
// do not report the same mistake again. The right and top edges of the map already count as
// outside, matching wallAt.
void LevelChecker::checkPlacement() {
    for (Actor& a : actors_) {
        if (a.x < 0 || a.y < 0 || a.x >= map_.pixelWidth() || a.y >= map_.pixelHeight()) {
            report(a.id, where(a) + " is outside the map");
            a.misplaced = true;
        } else if (const Wall* wall = wallAt(a.x, a.y)) {
            report(a.id, where(a) + " is inside the wall (object " + std::to_string(wall->id) + ")");
            a.misplaced = true;
        }
    }
}

void LevelChecker::checkReach() {
    const auto start =
        std::find_if(actors_.begin(), actors_.end(), [](const Actor& a) { return a.kind == Kind::Marine; });
    // readMission has already reported the missing start.
    if (start == actors_.end()) return;
    WalkGrid grid(map_.pixelWidth(), map_.pixelHeight(), marineSize_);
    // All the walls must be in the grid before the flood, which spreads from the start over the
    // room a marine of this size has.
    for (const Wall& wall : walls_) grid.addWall(wall.rect);
    // Without room at the start nothing could be reached, and every other actor would be reported
    // for this one fault, so the check ends here.
    if (!grid.flood(start->x, start->y)) {
        const std::string size = std::to_string(marineSize_);
        report(start->id, where(*start) + " has no room for a " + size + " x " + size + " marine");
        return;
    }
    for (const Actor& a : actors_) {
        // Boxes are not required to be reachable.
        if (a.kind == Kind::Marine || a.kind == Kind::Box || a.misplaced) continue;
        if (!grid.reaches(a.x, a.y, kReach)) report(a.id, where(a) + " cannot be reached from the marine start");
    }
}

// Threat is the number of aliens plus one wave of each hole: 12 aliens and a hole with waves of 5
// make 17. checkHealth, checkLattice and checkScreen all read these figures, so this must run
// before them.
void LevelChecker::summarise() {
    summary_.layout = eng::valueAt(map_.properties, "layout").asString();
    for (const Actor& a : actors_) {
        if (a.kind == Kind::Alien) ++summary_.aliens;
        if (a.kind == Kind::Hole) ++summary_.holes;
        if (a.kind == Kind::Box && a.vip) ++summary_.healthBoxes;
        if (a.kind == Kind::Box) summary_.coins += a.gold;
        if (a.kind == Kind::Alien) ++summary_.threat;
        if (a.kind == Kind::Hole) summary_.threat += a.wave;
    }
    summary_.regularity = regularity();
    // Every tile is tested against the walls one by one, so an oversized map skips the count and
    // floorTiles keeps its starting value.
    if (map_.width > kMaxSide || map_.height > kMaxSide) return;
    for (int r = 0; r < map_.height; ++r)
        for (int c = 0; c < map_.width; ++c)
            if (!wallAt((c + 0.5) * map_.tileWidth, (r + 0.5) * map_.tileHeight)) ++summary_.floorTiles;
}

// Gives the share of aliens that have the commonest offset to their nearest neighbour, from 0 to
// 1, and 0 when there are fewer than two. Four aliens in a row 64 apart all have the offset (0,
// 64), so the result is 1; if 3 of 5 agree it is 0.6.
double LevelChecker::regularity() const {
    std::vector<const Actor*> aliens;
    for (const Actor& a : actors_)
        if (a.kind == Kind::Alien) aliens.push_back(&a);
    if (aliens.size() < 2) return 0;
    // Each alien's nearest neighbour, as an offset folded by the square's symmetries (which way
    // round does not matter, nor which axis): a rank or file of aliens, or a grid of them, gives
    // most aliens the same offset.
    std::map<std::pair<long, long>, int> offsets;
    for (const Actor* a : aliens) {
        const Actor* nearest = nullptr;
        double best = 0;
        for (const Actor* b : aliens) {
            if (b == a) continue;
            const double d = (b->x - a->x) * (b->x - a->x) + (b->y - a->y) * (b->y - a->y);
            // At equal distance the alien read earlier stays the nearest. With at least two aliens
            // one is always found, so nearest can be used after the loop.
            if (!nearest || d < best) {
                nearest = b;
                best = d;
            }
        }
        // Rounding to whole pixels lets positions that differ by a tiny fraction share an offset.
        // Dropping the sign and sorting the pair turns (-64, 0) and (0, 64) alike into (0, 64).
        const long dx = std::lround(std::abs(nearest->x - a->x)), dy = std::lround(std::abs(nearest->y - a->y));
        ++offsets[{std::min(dx, dy), std::max(dx, dy)}];
    }
    int most = 0;
    for (const auto& [offset, count] : offsets) most = std::max(most, count);
    return double(most) / double(aliens.size());
}

void LevelChecker::checkHealth() {
    // Division rounded up: a threat of 1 already asks for one box, and a threat of 0 for none.
    const int wanted = (summary_.threat + kAliensPerHealth - 1) / kAliensPerHealth;
    if (summary_.healthBoxes < wanted)
        report(0, std::to_string(summary_.healthBoxes) +
                      (summary_.healthBoxes == 1 ? " VIP box for " : " VIP boxes for ") +
                      std::to_string(summary_.threat) + " aliens (and hole waves): at least one per " +
                      std::to_string(kAliensPerHealth) + ", so " + std::to_string(wanted));
}

void LevelChecker::checkLattice() {
    // Small groups are let off because they agree by nature: two aliens are each other's nearest
    // neighbour, so their regularity is always 1. A share exactly at the limit still passes.
    if (summary_.aliens < kLatticeFrom || summary_.regularity <= kMostRegular) return;
    report(0, "aliens stand on a lattice: " + std::to_string(std::lround(summary_.regularity * 100)) +
                  "% of them have their nearest neighbour at the same offset (at most " +
                  std::to_string(std::lround(kMostRegular * 100)) + "%)");
}

// Applies the rules that depend on the visible screen, and reads the layout from the summary.
void LevelChecker::checkScreen() {
    const int widest = HudCover::kWidest;
    if (map_.pixelWidth() < widest || map_.pixelHeight() < HudCover::kViewHeight)
        report(0, "the map is " + std::to_string(map_.pixelWidth()) + " x " + std::to_string(map_.pixelHeight()) +
                      " pixels, smaller than the widest screen's " + std::to_string(widest) + " x " +
                      std::to_string(HudCover::kViewHeight) + ": black bars beside it");
    const std::string& layout = summary_.layout;
    if (std::none_of(std::begin(kLayouts), std::end(kLayouts), [&layout](const char* l) { return layout == l; }))
        report(0, layout.empty() ? std::string("the map has no \"layout\" property (rooms, caves, arenas or corridors)")
                                 : "layout \"" + layout + "\" is not one of rooms, caves, arenas, corridors");
    const auto start =
        std::find_if(actors_.begin(), actors_.end(), [](const Actor& a) { return a.kind == Kind::Marine; });
    // The views depend on where the marine starts, so without a start no actor is tested against
    // the HUD, not even for the corner views.
    if (start == actors_.end()) return;
    const HudCover hud(map_.pixelWidth(), map_.pixelHeight(), start->x, start->y);
    // Boxes and the marine are tested as well. Each actor gets at most one problem, for the first
    // view found to hide it.
    for (const Actor& a : actors_) {
        if (a.misplaced) continue;
        if (const std::optional<std::string> cover = hud.over(a.x, a.y))
            report(a.id, where(a) + " starts under " + *cover);
    }
}

}  // namespace sklevels
