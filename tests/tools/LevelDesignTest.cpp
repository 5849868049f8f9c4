// The shape of the campaign as a whole: missions, layout families, alien kinds, and aliens that
// crowd the maps more and more from level 1 to 26.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace {

// What one map file yields for the campaign checks. A default one has area 0, which lets level 1
// pass the comparison with the level before it.
struct LevelSummary {
    std::string mission;
    std::string layout;
    int area = 0;   // in tiles
    int floor = 0;  // tiles with no wall drawn
    int aliens = 0;
    // Mean of the kind numbers over the placed aliens, and 0 for a map without any.
    double meanKind = 0;
    std::set<int> kinds;  // placed on the map
    int holes = 0;
};

// Returns a value, so the load check has to be an EXPECT, as ASSERT only works in void functions.
// After a failed load pugixml hands out null nodes, and the summary comes back with zero counts
// and empty names.
LevelSummary summarise(int level) {
    const std::string path = std::string(SKARNOX_SOURCE_DIR) + "/content/maps/map" + std::to_string(level) + ".tmx";
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    const pugi::xml_node map = doc.child("map");
    LevelSummary s;
    s.area = map.attribute("width").as_int() * map.attribute("height").as_int();
    s.layout = map.child("properties").find_child_by_attribute("property", "name", "layout").attribute("value").value();
    std::stringstream walls(map.find_child_by_attribute("layer", "name", "walls").child_value("data"));
    // The layer data is comma-separated, row after row. stoi skips leading white space, so the
    // line break before the first number of a row does no harm. A gid of 0 means no wall is drawn
    // there.
    for (std::string gid; std::getline(walls, gid, ',');) s.floor += std::stoi(gid) == 0 ? 1 : 0;
    const pugi::xml_node mission = map.find_child_by_attribute("objectgroup", "name", "mission");
    s.mission =
        mission.child("properties").find_child_by_attribute("property", "name", "type").attribute("value").value();
    int kindSum = 0;
    for (pugi::xml_node object : mission.children("object")) {
        std::map<std::string, int> p;
        for (pugi::xml_node prop : object.child("properties").children("property"))
            p[prop.attribute("name").value()] = prop.attribute("value").as_int();
        // Presence of the property decides, not its value, because 0 is a valid alien kind. An
        // object carrying both properties counts as an alien only.
        if (p.count("monster")) {
            ++s.aliens;
            kindSum += p["monster"];
            s.kinds.insert(p["monster"]);
        } else if (p.count("hole")) {
            ++s.holes;
        }
    }
    s.meanKind = s.aliens ? double(kindSum) / s.aliens : 0;
    return s;
}

// Aliens per floor tile rather than per map tile, so thick walls don't make a map look emptier. A
// map without floor gives 0.
double density(const LevelSummary& s) { return s.floor ? double(s.aliens) / s.floor : 0; }

TEST(LevelDesign, MissionsLayoutsAlienKindsAndDensityGrowAcrossTheCampaign) {
    std::map<std::string, int> missions, layouts;
    std::set<int> kinds;
    LevelSummary previous;
    double early = 0, late = 0, sparse = 0, crowded = 0;
    for (int level = 1; level <= 26; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelSummary s = summarise(level);
        ++missions[s.mission];
        ++layouts[s.layout];
        kinds.insert(s.kinds.begin(), s.kinds.end());
        EXPECT_GE(s.area, previous.area) << "maps only grow";
        if (s.mission == "Hole") {
            EXPECT_GT(s.holes, 0);
        }
        // Each divisor is the number of levels in its window: five for 1 to 5 and for 22 to 26,
        // six for 1 to 6, eight for 19 to 26. The sums are therefore plain means over levels, and
        // a changed bound needs a changed divisor.
        if (level <= 5) early += s.meanKind / 5;
        if (level >= 22) late += s.meanKind / 5;
        if (level <= 6) sparse += density(s) / 6;
        if (level >= 19) crowded += density(s) / 8;
        previous = s;
    }
    // Checked before the lookups below, since operator[] adds a missing name with count 0 and
    // would change the size.
    EXPECT_EQ(missions.size(), 3u);
    for (const char* type : {"Killing", "Hole", "Item"}) EXPECT_GE(missions[type], 6) << type;
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Compares mean kind numbers: an early mean of 1.5 calls for a late mean above 5.5.
    EXPECT_GT(late, early + 4) << "later levels field stronger aliens";
    EXPECT_EQ(layouts.size(), 4u);
    for (const char* layout : {"rooms", "caves", "arenas", "corridors"}) EXPECT_GE(layouts[layout], 6) << layout;
    EXPECT_GT(crowded, 2.5 * sparse) << "the late levels are crowded, not long walks through empty rooms";

    const LevelSummary first = summarise(1), last = summarise(26);
    EXPECT_EQ(first.mission, "Killing");
    EXPECT_EQ(first.kinds, std::set<int>{0}) << "level 1 has only the weakest aliens";
    EXPECT_LE(first.aliens, 4);
    // With 3 aliens on level 1 and a last map of twice the area, the ratio must exceed 6, so level
    // 26 needs more than 18 aliens. The factor 3.0 comes first, which keeps the area ratio out of
    // integer division.
    EXPECT_GT(double(last.aliens) / first.aliens, 3.0 * last.area / first.area) << "aliens grow faster than the maps";
}

// Tiles of the free-standing wall pieces of a map (cover: touching no edge, under 40 tiles), and
// for each alien its kind and tile.
struct Cover {
    // Tiles as (column, row), all accepted pieces merged into one set.
    std::set<std::pair<int, int>> blocks;
    std::vector<std::pair<int, std::pair<int, int>>> aliens;
};

// Flood-fills each connected piece of wall once and keeps those that are small and clear of the
// map's border.
Cover coverOf(const pugi::xml_node& map) {
    const int w = map.attribute("width").as_int(), h = map.attribute("height").as_int();
    std::vector<bool> wall;
    std::stringstream walls(map.find_child_by_attribute("layer", "name", "walls").child_value("data"));
    for (std::string gid; std::getline(walls, gid, ',');) wall.push_back(std::stoi(gid) != 0);
    // The bounds are tested before the row-major index is formed, so neighbours outside the map
    // simply count as no wall.
    auto isWall = [&](int c, int r) { return c >= 0 && r >= 0 && c < w && r < h && wall[size_t(r * w + c)]; };
    Cover cover;
    std::set<std::pair<int, int>> seen;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            if (!isWall(c, r) || seen.count({c, r})) continue;
            std::vector<std::pair<int, int>> part, open{{c, r}};
            bool edge = false;
            // Tiles are marked when pushed, not when popped, so that no tile enters the stack
            // twice and inflates the size of its piece.
            seen.insert({c, r});
            while (!open.empty()) {
                const auto [cc, rr] = open.back();
                open.pop_back();
                part.push_back({cc, rr});
                // One border tile rules out the whole piece, yet the fill runs on: its remaining
                // tiles must be marked as seen, or they would start a piece of their own.
                edge = edge || cc == 0 || rr == 0 || cc == w - 1 || rr == h - 1;
                // Only the four sides connect. Blocks that touch at a corner are separate pieces,
                // each with its own size.
                for (const auto& [nc, nr] : {std::pair{cc + 1, rr}, {cc - 1, rr}, {cc, rr + 1}, {cc, rr - 1}})
                    if (isWall(nc, nr) && seen.insert({nc, nr}).second) open.push_back({nc, nr});
            }
            // A piece of 39 tiles is still cover, one of 40 is not.
            if (!edge && part.size() < 40) cover.blocks.insert(part.begin(), part.end());
        }
    // Pixel positions are rounded to the nearest tile of 32, then moved up one row: x 98, y 162
    // gives column 3, row 5 and so tile (3, 4).
    for (pugi::xml_node object : map.find_child_by_attribute("objectgroup", "name", "mission").children("object"))
        for (pugi::xml_node prop : object.child("properties").children("property"))
            if (std::string(prop.attribute("name").value()) == "monster")
                // An alien's rectangle stands a tile below its tile, a few pixels off its corner.
                cover.aliens.push_back({prop.attribute("value").as_int(),
                                        {int(std::lround(object.attribute("x").as_double() / 32)),
                                         int(std::lround(object.attribute("y").as_double() / 32)) - 1}});
    return cover;
}

// The kinds that shoot (3 to 9) wait on ledges of cover, right beside free-standing blocks; the
// lunging kinds (0 to 2) wait by the doors, not there. The caves' rock is no cover to hold.
TEST(LevelDesign, ShootersWaitOnLedgesOfCoverAndLungersElsewhere) {
    // Totals over all the levels looked at, so a single map may miss the proportions as long as
    // the campaign keeps them.
    int shooters = 0, shootersOnLedges = 0, lungers = 0, lungersOnLedges = 0;
    for (int level = 1; level <= 26; ++level) {
        const std::string path = std::string(SKARNOX_SOURCE_DIR) + "/content/maps/map" + std::to_string(level) + ".tmx";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str())) << path;
        if (summarise(level).layout == "caves") continue;
        const Cover cover = coverOf(doc.child("map"));
        for (const auto& [kind, at] : cover.aliens) {
            const auto [c, r] = at;
            // A ledge is a tile with cover directly on one of its four sides; a diagonal neighbour
            // doesn't count.
            const bool ledge = cover.blocks.count({c + 1, r}) || cover.blocks.count({c - 1, r}) ||
                               cover.blocks.count({c, r + 1}) || cover.blocks.count({c, r - 1});
            (kind >= 3 ? shooters : lungers) += 1;
            (kind >= 3 ? shootersOnLedges : lungersOnLedges) += ledge ? 1 : 0;
        }
    }
    // Without aliens of both sorts the two proportions below would hold trivially, as 0 against 0.
    ASSERT_GT(shooters, 0);
    ASSERT_GT(lungers, 0);
    // The crowded late levels hold more shooters than their cover has ledges: a third, not all.
    EXPECT_GE(shootersOnLedges * 4, shooters) << shootersOnLedges << " of " << shooters << " shooters on a ledge";
    // Multiplying avoids integer division: of 100 lungers, 10 on ledges pass and 11 fail.
    EXPECT_LE(lungersOnLedges * 10, lungers) << lungersOnLedges << " of " << lungers << " lungers on a ledge";
}

}  // namespace
