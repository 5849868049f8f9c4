// Loading level maps into the play layer: what each object group makes, the tags and the mission.
#include <climits>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "PlayFixture.h"
#include "engine/atlas/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TileMap.h"
#include "game/actors/BoxSprite.h"
#include "game/actors/ItemSprite.h"
#include "game/actors/MarineSprite.h"
#include "game/actors/MonsterSprite.h"
#include "game/data/GameRules.h"
#include "game/data/PhysicsCode.h"
#include "game/hud/BarTopSprite.h"
#include "game/hud/Joystick.h"

namespace {

using M = FixtureMap;

// Loads maps into a real play layer and compares what comes out with what the map says. Most tests
// call useFixtureMaps, write a map with writeMap and run start(), then look at the map's children,
// their physics bodies, the layer's lists and the log. Others load the shipped maps, or push the
// scene over another one to see a bad map send the player back. Tests that load in a loop clear
// the log before each load, so that a line from an earlier case cannot satisfy a later one.
class PlayLevelLoadTest : public PlayFixture {
protected:
    // One map with each kind of object. The order of the mission group matters, because tags are
    // handed out in that order and the expected tags depend on it.
    FixtureMap everything() {
        FixtureMap map;
        map.rects = {M::wall(100, 50, 31, 64)};
        map.gifts = {M::box(200, 200), M::box(260, 200, "true"), M::box(320, 200, "TRUE")};
        // Carries both markers, to show which of the two wins.
        MapObject both = M::alien(700, 300, 2);
        both.properties.push_back({"marine", "1"});
        MapObject unmarked{760, 300, 32, 32, {{"colour", "red"}}};
        map.mission = {M::alien(400, 300, 0),
                       M::marine(150, 150),
                       M::hole(500, 100, 20, 2, 3, 1, 0, 50),
                       M::item(600, 100),
                       M::pay(650, 100),
                       both,
                       unmarked,
                       M::alien(100, 400, 1)};
        return map;
    }
};

TEST_F(PlayLevelLoadTest, FixtureMapGivesWallsBoxesActorsTagsAndMission) {
    useFixtureMaps();
    writeMap(3, everything());
    ASSERT_NE(start(3), nullptr);
    ASSERT_NE(play->_tileMap, nullptr);
    EXPECT_EQ(play->getChildByName("MainNode"), play->_tileMap);

    // The wall covers (100, 50) to (131, 114): its centre is 15 and 32 from the node.
    std::vector<eng::Node*> walls = mapChildrenWithCode(PhysicsCode::kWall);
    ASSERT_EQ(walls.size(), 1u);
    eng::PhysicsBody* wall = eng::PhysicsBody::of(walls[0]);
    EXPECT_EQ(walls[0]->position(), eng::Vec2(100, 50));
    EXPECT_EQ(wall->size(), eng::Size(31, 64));
    // The odd width shows that halves are cut to whole numbers: 31 / 2 gives 15, not 15.5.
    EXPECT_EQ(wall->offset(), eng::Vec2(15, 32));
    EXPECT_FALSE(wall->isDynamic());

    // Only the exact text "true" makes a VIP box.
    std::vector<eng::Node*> boxes = mapChildrenWithCode(PhysicsCode::kBox);
    ASSERT_EQ(boxes.size(), 3u);
    // The third box says "TRUE", which does not count.
    const bool vip[] = {false, true, false};
    for (size_t i = 0; i < 3; ++i) {
        auto* box = dynamic_cast<BoxSprite*>(boxes[i]);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getIsVip(), vip[i]) << i;
        // A box stands 16 right of and 48 above its object's corner: (200, 200) becomes (216,
        // 248), and the next two follow 60 apart.
        EXPECT_EQ(box->position(), eng::Vec2(216.0f + 60.0f * static_cast<float>(i), 248)) << i;
        EXPECT_EQ(box->localZOrder(), 1);
    }

    // One tag per mission object, whatever it is; an alien takes one more of its own. The object
    // marked both alien and marine is only an alien; the unmarked one still uses up a tag.
    ASSERT_EQ(play->_lstMonster.size(), 3u);
    // Counting starts from 5000. The first alien's object takes 5001 and the alien 5002; marine,
    // hole, item and pay point take 5003 to 5006; the doubly marked object takes 5007 and its
    // alien 5008; the unmarked one takes 5009; the last object takes 5010 and its alien 5011.
    const int alienTags[] = {5002, 5008, 5011};
    // Aliens stand 20 right of and 44 above the object's corner, so (400, 300) gives (420, 344).
    const eng::Vec2 alienPositions[] = {{420, 344}, {720, 344}, {120, 444}};
    for (size_t i = 0; i < 3; ++i) {
        MonsterSprite* alien = play->_lstMonster.at(i);
        EXPECT_EQ(alien->tag(), alienTags[i]);
        EXPECT_EQ(mapChild(alienTags[i]), alien);
        EXPECT_EQ(alien->position(), alienPositions[i]);
        eng::PhysicsBody* body = eng::PhysicsBody::of(alien);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->tag(), alienTags[i]);
        EXPECT_EQ(body->contactTestBitmask(), PhysicsCode::kAlien);
        EXPECT_TRUE(body->isDynamic());
        EXPECT_EQ(alien->localZOrder(), 50);
    }
    // The second alien comes from the doubly marked object, which asked for kind 2.
    EXPECT_EQ(play->_lstMonster.at(1)->_indexMonster, 2);

    // Items in map order: hole, mission item, pay point; only the hole has a body.
    ASSERT_EQ(_lstItem->size(), 3u);
    const TypeOfItem kinds[] = {ITEM_HOLE, ITEM_NORMAL, ITEM_PAY};
    const int itemTags[] = {5004, 5005, 5006};
    // Holes and pay points sit 16 up from the corner, the mission item 32; all three are 16 to the
    // right.
    const eng::Vec2 itemPositions[] = {{516, 116}, {616, 132}, {666, 116}};
    for (size_t i = 0; i < 3; ++i) {
        ItemSprite* entry = _lstItem->at(i);
        EXPECT_EQ(entry->_typeItem, kinds[i]);
        EXPECT_EQ(entry->tag(), itemTags[i]);
        EXPECT_EQ(entry->position(), itemPositions[i]);
        EXPECT_EQ(entry->localZOrder(), 15);
        EXPECT_EQ(eng::PhysicsBody::of(entry) != nullptr, i == 0);
    }
    eng::PhysicsBody* hole = eng::PhysicsBody::of(_lstItem->at(0));
    EXPECT_EQ(hole->contactTestBitmask(), PhysicsCode::kHole);
    // The body carries the same tag as its node, as with the aliens.
    EXPECT_EQ(hole->tag(), 5004);
    EXPECT_FALSE(hole->isDynamic());
    EXPECT_EQ(_lstItem->at(0)->_heath, 20);
    EXPECT_EQ(_lstItem->at(0)->_delegate, play);

    // The marine starts at its object, on the map, with its own body.
    EXPECT_EQ(play->_marine->position(), eng::Vec2(166, 166));
    EXPECT_EQ(play->_marine->parent(), play->_tileMap);
    EXPECT_EQ(eng::PhysicsBody::of(play->_marine)->contactTestBitmask(), PhysicsCode::kMarine);

    EXPECT_EQ(play->_stateMission, MISSION_KILLING);
    // The counter holds the last tag given out: 5000 plus eight objects plus three aliens.
    EXPECT_EQ(play->_tagObject, 5011);
    EXPECT_EQ(play->_tagBullet, 1000);
    EXPECT_EQ(play->_tagBulletMonster, 2000);
    for (const char* line : {"MISSION: KILLING", "STARTING ADD OBJECTS FROM MAP", "MARINE HERE", "NUMBER OF MONSTER: 3",
                             "RELOAD LEVEL: 3"})
        EXPECT_TRUE(h->logContains(line)) << line;
}

TEST_F(PlayLevelLoadTest, MissionTypeChoosesMissionLogLineAndIntro) {
    struct Case {
        const char* type;
        StateMission mission;
        const char* log;
        const char* intro;
    };
    // The type is matched with its exact case, so "killing" is not "Killing". Whatever is not
    // recognised, and a group with no type at all, becomes the find-item mission.
    const Case cases[] = {
        {"Killing", MISSION_KILLING, "MISSION: KILLING", "KILL ALL ALIEN"},
        {"Hole", MISSION_ANTI_HOLE, "MISSION: ANTI HOLE", "ANTI ALL ALIEN HOLE"},
        {"killing", MISSION_FIND_ITEM, "MISSION: FIND ITEM", "FIND ITEM"},
        {"Item", MISSION_FIND_ITEM, "MISSION: FIND ITEM", "FIND ITEM"},
        {"", MISSION_FIND_ITEM, "MISSION: FIND ITEM", "FIND ITEM"},
    };
    useFixtureMaps();
    // Each case has a level number of its own, 1 to 5, so none reads the map of another.
    int level = 1;
    for (const Case& c : cases) {
        FixtureMap map;
        map.missionType = c.type;
        map.mission = {M::marine(100, 100)};
        writeMap(level, map);
        // Three cases expect the same log line, so without this the later two could pass on the
        // line of the first.
        h->clearLog();
        ASSERT_NE(start(level), nullptr) << c.type;
        EXPECT_EQ(play->_stateMission, c.mission) << c.type;
        EXPECT_TRUE(h->logContains(c.log)) << c.type;
        // The cast gives null both for a missing child and for one that is not a label, and the
        // check below catches either.
        auto* intro = dynamic_cast<eng::Label*>(play->getChildByName("TEXT_INTRO"));
        ASSERT_NE(intro, nullptr) << c.type;
        EXPECT_EQ(intro->string(), c.intro);
        ++level;
    }
}

TEST_F(PlayLevelLoadTest, SetUpPlacesTheLastingPartsAndTheGuideTogglesThePointer) {
    ownMarines({2}, 2);
    useFixtureMaps();
    FixtureMap map;
    map.mission = {M::marine(300, 300), M::alien(900, 800, 0)};
    writeMap(1, map);
    // The second map is for the reload at the end of the test.
    writeMap(2, map);
    ASSERT_NE(start(1), nullptr);
    struct Case {
        const char* name;
        eng::Node* node;
        eng::Vec2 position;
        int z;
    };
    eng::Node* menu = play->getChildByName("MENU");
    ASSERT_NE(menu, nullptr);
    // Positions are for the 800 x 480 screen, y up: the right arrow's 760 is 40 from the right
    // edge, the left one's 610 is 190 from it. The map and the intro text are compared with their
    // own positions, so for them the row checks presence and z-order.
    const Case cases[] = {
        {"top bar", _barTop, {400, 463}, 100},
        {"move stick", _control, {0, 0}, 50},
        {"fire stick", _controlFire, {0, 0}, 50},
        {"MENU", menu, {0, 0}, 30},
        {"FRAME_GUN", play->getChildByName("FRAME_GUN"), {685, 20}, 30},
        {"COMPLETED", play->getChildByName("COMPLETED"), {400, 880}, 60},
        {"PAUSE", play->getChildByName("PAUSE"), {0, 0}, 50},
        {"MainNode", play->getChildByName("MainNode"), play->_tileMap->position(), 0},
        {"TEXT_INTRO", play->getChildByName("TEXT_INTRO"), play->getChildByName("TEXT_INTRO")->position(), 100},
        {"GUIDE_BUTTON", menu->getChildByName("GUIDE_BUTTON"), {765, 190}, 0},
        {"LEFT_GUN", menu->getChildByName("LEFT_GUN"), {610, 30}, 0},
        {"RIGHT_GUN", menu->getChildByName("RIGHT_GUN"), {760, 30}, 0},
        {"IC_GUN", play->_frameGun->getChildByName("IC_GUN"), {38.5f, 15}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.name;
        EXPECT_EQ(c.node->position(), c.position) << c.name;
        EXPECT_EQ(c.node->localZOrder(), c.z) << c.name;
    }
    // The stick nodes stay at the origin; where a stick is drawn and touched is its centre, 115 in
    // from its side of the screen: 800 - 115 = 685 for the fire stick.
    EXPECT_EQ(_control->_center, eng::Vec2(115, 115));
    EXPECT_EQ(_controlFire->_center, eng::Vec2(685, 115));
    EXPECT_EQ(menu->children().at(0)->name(), "GUIDE_BUTTON");
    EXPECT_EQ(menu->children().at(1)->name(), "LEFT_GUN");
    EXPECT_EQ(menu->children().at(2)->name(), "RIGHT_GUN");
    EXPECT_EQ(menu->getChildByName("RIGHT_GUN")->rotation(), 180);
    EXPECT_EQ(menu->getChildByName("LEFT_GUN")->rotation(), 0);
    auto* icon = dynamic_cast<eng::Sprite*>(play->_frameGun->getChildByName("IC_GUN"));
    // The icon's number is one above the gun kind here: kind 2 shows gun3.png.
    EXPECT_EQ(icon->frame(), eng::SpriteFrameCache::instance().frame("gun3.png"));

    // The pointer is on from the start; the guide button turns it off, and it stays off on the
    // next level until pressed again.
    ASSERT_TRUE(play->_marine->_isDirector);
    // The button is at y 190 from the bottom, and taps count from the top, so the touch lands at
    // 290.
    h->tap(7, 765, 480 - 190);
    EXPECT_FALSE(play->_marine->_isDirector);
    EXPECT_FALSE(play->_marine->_cursor->isVisible());
    // reload() loads the level set here into the same layer, so play stays valid and the pointer
    // setting has to survive inside it.
    play->setLevel(2);
    play->reload();
    EXPECT_FALSE(play->_marine->_cursor->isVisible());
    h->tap(7, 765, 480 - 190);
    EXPECT_TRUE(play->_marine->_isDirector);
    EXPECT_TRUE(play->_marine->_cursor->isVisible());
}

TEST_F(PlayLevelLoadTest, CreateSceneLoadsThatLevelAndTheIntroStartsIt) {
    // No fixture folder is set up, so this is the shipped map of level 7.
    ASSERT_NE(start(7), nullptr);
    EXPECT_EQ(PlayScene::_currLevel, 7);
    EXPECT_TRUE(h->logContains("RELOAD LEVEL: 7"));
    // The level's timers wait for the intro; until it is gone, updateGame must not run.
    EXPECT_FALSE(play->isScheduled("updateGame"));
    // 1.9 s is just short of the end of the intro, and the further 0.2 s goes past it: the 2.1 s
    // that finishIntro uses.
    h->stepSeconds(1.9);
    EXPECT_FALSE(h->logContains("DONE SHOWING TEXT"));
    h->stepSeconds(0.2);
    EXPECT_TRUE(h->logContains("DONE SHOWING TEXT"));
    EXPECT_EQ(play->getChildByName("TEXT_INTRO"), nullptr);
    EXPECT_TRUE(play->isScheduled("updateGame"));
    EXPECT_TRUE(play->isScheduled("updateMarine"));
}

// Every shipped level loads with all the aliens its map places.
TEST_F(PlayLevelLoadTest, EveryContentLevelLoads) {
    for (int level = 1; level <= 26; ++level) {
        // The map is read here as plain text, so the expected number of aliens does not come from
        // the loader under test.
        std::ifstream file(std::string(SKARNOX_CONTENT_DIR) + "/resources/tileset/map" + std::to_string(level) +
                           ".tmx");
        ASSERT_TRUE(file) << level;
        std::stringstream text;
        text << file.rdbuf();
        const std::string content = text.str();
        const std::regex monster("name=\"monster\"");
        // The distance between the first match and the end iterator is the number of matches, one
        // for each monster property.
        const auto aliens =
            std::distance(std::sregex_iterator(content.begin(), content.end(), monster), std::sregex_iterator());
        h->clearLog();
        ASSERT_NE(start(level), nullptr) << level;
        EXPECT_TRUE(h->logContains("RELOAD LEVEL: " + std::to_string(level)));
        EXPECT_EQ(static_cast<long>(play->_lstMonster.size()), aliens) << level;
        EXPECT_TRUE(h->logContains("MARINE HERE")) << level;
    }
}

// A level that cannot be played leaves the play scene with one clear line instead of crashing.
TEST_F(PlayLevelLoadTest, MissingOrBrokenMapLeavesThePlayScene) {
    struct Case {
        const char* name;
        const char* fileText;  // null: no file at all
        const char* line;
    };
    // The group is left out altogether, which is not the same as an empty one: an empty group
    // loads.
    FixtureMap noGift;
    noGift.leftOut = {"gift"};
    const std::string noGiftText = noGift.tmx();
    // Hostile maps, as a modder or a damaged install may leave them: far too big, far too many
    // objects, places no number of pixels can hold.
    FixtureMap huge;
    // About 16.8 million tiles (4096 x 4096), where the usual fixture map has 40 x 30 = 1200.
    huge.width = huge.height = 4096;
    FixtureMap crowded;
    crowded.mission.assign(100000, FixtureMap::alien(300, 300, 0));
    std::string farAway = FixtureMap{}.tmx();
    // The searched text includes the closing map tag, so it is found at the last group; replacing
    // 0 characters inserts the object there. 3e9 is past the largest 32-bit int, 2147483647.
    farAway.replace(farAway.find("</objectgroup>\n</map>"), 0, "<object id=\"99\" x=\"3e9\" y=\"inf\"/>");
    FixtureMap noMarine;
    // The map itself reads well and has an alien, so the missing marine is what ends the level,
    // with a line of its own.
    noMarine.mission = {FixtureMap::alien(300, 300, 0)};
    // The cases keep bare pointers into these strings, so the strings need names that outlive the
    // loop; c_str() of a temporary would dangle.
    const std::string hugeText = huge.tmx(), crowdedText = crowded.tmx(), noMarineText = noMarine.tmx();
    const char* broken = "LEVEL MAP resources/tileset/map2.tmx cannot be read: LEAVING THE LEVEL";
    const Case cases[] = {
        {"4096 x 4096 tiles", hugeText.c_str(), broken},
        {"100000 aliens", crowdedText.c_str(), broken},
        {"an object at 3e9, infinity", farAway.c_str(), broken},
        {"no marine", noMarineText.c_str(), "LEVEL MAP resources/tileset/map2.tmx has no marine: LEAVING THE LEVEL"},
        {"missing", nullptr, "LEVEL MAP resources/tileset/map2.tmx cannot be read: LEAVING THE LEVEL"},
        {"not xml", "<map width=", "LEVEL MAP resources/tileset/map2.tmx cannot be read: LEAVING THE LEVEL"},
        {"no gift group", noGiftText.c_str(),
         "LEVEL MAP resources/tileset/map2.tmx has no object group \"gift\": LEAVING THE LEVEL"},
    };
    useFixtureMaps();
    for (const Case& c : cases) {
        // Takes away the previous case's map, or the "missing" case would find the one without a
        // marine. On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(h->tempDir().file("content/resources/tileset/map2.tmx"));
        // Written as raw text, since writeMap takes a FixtureMap and could not produce the broken
        // files.
        if (c.fileText) h->tempDir().write("content/resources/tileset/map2.tmx", c.fileText);
        // Leaving the level needs a scene to go back to, so one is run first and the play scene is
        // pushed on it.
        eng::Scene* below = eng::Scene::create();
        h->runScene(below);
        h->step();
        h->clearLog();
        eng::Scene* scene = PlayScene::createScene(2);
        h->director().pushScene(scene);
        // Gives the director a few frames to bring the pushed scene in and take it off again.
        h->step(3);
        EXPECT_TRUE(h->logContains(c.line)) << c.name;
        EXPECT_EQ(h->runningScene(), below) << c.name;
        // One scene left means the play scene was really popped, not merely covered.
        EXPECT_EQ(h->director().sceneCount(), 1u) << c.name;
    }
}

}  // namespace

// A hole's numbers are kept in range where the map is read, one log line each: a health of
// INT_MIN no longer overflows at the first hit, a wave of INT_MAX aliens no longer runs on
// (for a minute and more) past the level's alien limit.
TEST_F(PlayLevelLoadTest, HoleNumbersOutOfRangeAreKeptInRangeWithOneLineEach) {
    using namespace GameRules;
    // given is what the map says, low and high are the limits named in the log, and kept is the
    // value the hole ends up with. The member pointer lets one loop check a different field in
    // each case.
    struct Case {
        const char* key;
        int given, low, high, kept;
        int ItemSprite::*field;
    };
    const Case cases[] = {
        {"heath", INT_MIN, 0, kMaxHoleHeath, 0, &ItemSprite::_heath},
        {"heath", INT_MAX, 0, kMaxHoleHeath, kMaxHoleHeath, &ItemSprite::_heath},
        {"loop", -1, 0, kMaxHoleWaves, 0, &ItemSprite::_loop},
        {"num", INT_MAX, 0, kMaxWaveAliens, kMaxWaveAliens, &ItemSprite::_numMonster},
        {"max", 99, 0, 9, 9, &ItemSprite::_maxMonster},
        {"min", -3, 0, 9, 0, &ItemSprite::_minMonster},
        {"radius", 0, kMinHoleRadius, kMaxHoleRadius, kMinHoleRadius, &ItemSprite::_radius},
        {"radius", INT_MAX, kMinHoleRadius, kMaxHoleRadius, kMaxHoleRadius, &ItemSprite::_radius},
    };
    useFixtureMaps();
    for (const Case& c : cases) {
        const std::string label = std::string(c.key) + " " + std::to_string(c.given);
        FixtureMap map;
        // Every number here is in range, so the one line logged comes from the property changed
        // below.
        MapObject hole = M::hole(300, 300, 20, 2, 3, 5, 1, 50);
        // The pair is bound by reference; a copy would leave the hole unchanged.
        for (auto& [key, value] : hole.properties)
            if (key == c.key) value = std::to_string(c.given);
        // The hole is the map's second object, which gives the "MAP OBJECT 2" in the expected
        // line.
        map.mission = {M::marine(100, 100), hole};
        writeMap(4, map);
        h->clearLog();
        ASSERT_NE(start(4), nullptr) << label;
        ASSERT_EQ(_lstItem->size(), 1u) << label;
        ItemSprite* loaded = _lstItem->at(0);
        EXPECT_EQ(loaded->*c.field, c.kept) << label;
        std::vector<std::string> said;
        for (const std::string& line : h->logLines())
            if (line.find("OUT OF RANGE") != std::string::npos) said.push_back(line);
        // For the "max" case this reads "MAP OBJECT 2: max 99 OUT OF RANGE 0 TO 9, USING 9".
        const std::string line = "MAP OBJECT 2: " + label + " OUT OF RANGE " + std::to_string(c.low) + " TO " +
                                 std::to_string(c.high) + ", USING " + std::to_string(c.kept);
        // Comparing the whole list also catches a line logged twice or one about another property.
        EXPECT_EQ(said, std::vector<std::string>{line}) << label;
        // The health that would have wrapped round is no health: the first hit destroys the hole.
        if (std::string(c.key) == "heath" && c.given < 0) {
            // Health was kept at 0, so taking 5 leaves none and addHeath reports the hole
            // destroyed; INT_MIN - 5 would have overflowed.
            EXPECT_TRUE(loaded->addHeath(-5));
        }
    }
}

// A box's gold (the map's own coins) is read as the holes' numbers are: kept in range with one log
// line for a value outside, and a box without it keeps the random gift.
TEST_F(PlayLevelLoadTest, BoxGoldIsKeptInRangeWithOneLine) {
    using namespace GameRules;
    // given is the property's text, null for a box without one; said tells whether a log line is
    // expected.
    struct Case {
        const char* given;
        int kept;
        bool said;
    };
    // Both 250 and the upper limit itself, 10000, pass silently. A written 0 is out of range and
    // is raised to the minimum, so a gold() of 0 means that the map gave none.
    const Case cases[] = {{nullptr, 0, false},      {"250", 250, false},        {"10000", kMaxBoxGold, false},
                          {"0", kMinBoxGold, true}, {"-40", kMinBoxGold, true}, {"2147483647", kMaxBoxGold, true}};
    useFixtureMaps();
    for (const Case& c : cases) {
        const std::string label = c.given ? c.given : "none";
        FixtureMap map;
        map.gifts = {M::box(200, 200)};
        // The property is added just where there is a value, so the first case tests a box with no
        // gold entry at all.
        if (c.given) map.gifts[0].properties.push_back({"gold", c.given});
        // A marine is needed here too, as a map without one is left at once.
        map.mission = {M::marine(100, 100), M::alien(600, 600, 0)};
        writeMap(4, map);
        h->clearLog();
        ASSERT_NE(start(4), nullptr) << label;
        std::vector<eng::Node*> boxes = mapChildrenWithCode(PhysicsCode::kBox);
        ASSERT_EQ(boxes.size(), 1u) << label;
        EXPECT_EQ(dynamic_cast<BoxSprite*>(boxes[0])->gold(), c.kept) << label;
        std::vector<std::string> said;
        for (const std::string& line : h->logLines())
            if (line.find("OUT OF RANGE") != std::string::npos) said.push_back(line);
        // Stays empty where no line is expected, so the comparison below also proves that values
        // in range are not reported.
        std::vector<std::string> wanted;
        if (c.said)
            wanted.push_back("MAP OBJECT 1: gold " + label + " OUT OF RANGE " + std::to_string(kMinBoxGold) + " TO " +
                             std::to_string(kMaxBoxGold) + ", USING " + std::to_string(c.kept));
        EXPECT_EQ(said, wanted) << label;
    }
}
