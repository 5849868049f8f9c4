// The shape of the level series as a whole: missions, alien kinds, growth from 1 to 26.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

namespace {

struct LevelSummary {
    std::string mission;
    int area = 0;  // in tiles
    int aliens = 0;
    double meanKind = 0;
    std::set<int> kinds;  // placed on the map
    int holes = 0;
};

LevelSummary summarise(int level) {
    const std::string path = std::string(SKARNOX_SOURCE_DIR) + "/content/maps/map" + std::to_string(level) + ".tmx";
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    const pugi::xml_node map = doc.child("map");
    LevelSummary s;
    s.area = map.attribute("width").as_int() * map.attribute("height").as_int();
    const pugi::xml_node mission = map.find_child_by_attribute("objectgroup", "name", "mission");
    s.mission = mission.child("properties").find_child_by_attribute("property", "name", "type")
                    .attribute("value").value();
    int kindSum = 0;
    for (pugi::xml_node object : mission.children("object")) {
        std::map<std::string, int> p;
        for (pugi::xml_node prop : object.child("properties").children("property"))
            p[prop.attribute("name").value()] = prop.attribute("value").as_int();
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

TEST(LevelDesign, MissionsAlienKindsAndDifficultyGrowAcrossTheSeries) {
    std::map<std::string, int> missions;
    std::set<int> kinds;
    LevelSummary previous;
    double early = 0, late = 0;
    for (int level = 1; level <= 26; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelSummary s = summarise(level);
        ++missions[s.mission];
        kinds.insert(s.kinds.begin(), s.kinds.end());
        EXPECT_GE(s.area, previous.area) << "maps only grow";
        if (s.mission == "Hole") {
            EXPECT_GT(s.holes, 0);
        }
        if (level <= 5) early += s.meanKind / 5;
        if (level >= 22) late += s.meanKind / 5;
        previous = s;
    }
    EXPECT_EQ(missions.size(), 3u);
    for (const char* type : {"Killing", "Hole", "Item"}) EXPECT_GE(missions[type], 6) << type;
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_GT(late, early + 4) << "later levels field stronger aliens";

    const LevelSummary first = summarise(1);
    EXPECT_EQ(first.mission, "Killing");
    EXPECT_LE(first.area, 26 * 16);
    EXPECT_EQ(first.kinds, std::set<int>{0}) << "level 1 has only the weakest aliens";
    EXPECT_LE(first.aliens, 4);
    EXPECT_GT(summarise(26).area, 4 * first.area);
}

}  // namespace
