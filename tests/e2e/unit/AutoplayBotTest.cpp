// The bot's parts on a small made-up level: a 320 x 224 room cut in two by a wall with one door.
// Its grid keeps the marine clear of walls, its paths go through the door, its shots never go
// through a wall, its thumbs touch the sticks where a player would, and it reports in one line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/tilemap/TileMap.h"
#include "game/hud/StickLayout.h"
#include "runner/autoplay/AutoplayBot.h"
#include "runner/autoplay/BotPlanner.h"
#include "runner/autoplay/BoundsMemo.h"
#include "runner/autoplay/CellCosts.h"
#include "runner/autoplay/HumanHandicap.h"
#include "runner/autoplay/NavGrid.h"
#include "runner/autoplay/PathField.h"
#include "runner/autoplay/StickDriver.h"
#include "support/Harness.h"

namespace {

using eng::Rect;
using eng::Vec2;

// The wall runs across y 96..128; the door is x 128..224.
const std::vector<Rect> kWalls = {{0, 96, 128, 32}, {224, 96, 96, 32}};
const Rect kDoor{128, 96, 96, 32};

float distanceToWalls(Vec2 p) {
    float best = 1e9f;
    for (const Rect& r : kWalls) {
        float dx = std::max({r.minX() - p.x, 0.0f, p.x - r.maxX()});
        float dy = std::max({r.minY() - p.y, 0.0f, p.y - r.maxY()});
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
    }
    return best;
}

float angleBetween(Vec2 a, Vec2 b) {
    return std::fabs(std::remainder(std::atan2(a.y, a.x) - std::atan2(b.y, b.x), 6.2831853f));
}

TEST(NavGrid, PathsGoThroughTheDoorKeepingClearOfWallsAndAClosedWallLeavesNoWay) {
    NavGrid grid(320, 224, kWalls);
    PathField field;
    const auto nothing = [](int) { return 0.0f; };
    field.start(grid, grid.cellOf({40, 40}), nothing);
    int goal = grid.cellOf({280, 180});
    ASSERT_TRUE(field.reached(goal));
    std::vector<int> path = field.pathTo(goal);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), goal);
    bool throughDoor = false;
    for (int cell : path) {
        Vec2 c = grid.centreOf(cell);
        EXPECT_GE(distanceToWalls(c), NavGrid::kClearance) << c.x << "," << c.y;
        if (c.y > kDoor.minY() && c.y < kDoor.maxY()) throughDoor = kDoor.containsPoint(c);
    }
    EXPECT_TRUE(throughDoor);
    // Cost is at least the straight distance, and not much more than the way round by the door.
    EXPECT_GE(field.cost(goal), Vec2(40, 40).distance({280, 180}) - NavGrid::kCell);
    EXPECT_LT(field.cost(goal), 400);

    NavGrid closed(320, 224, {{0, 96, 320, 32}});
    PathField none;
    none.start(closed, closed.cellOf({40, 40}), nothing);
    EXPECT_FALSE(none.reached(closed.cellOf({280, 180})));
    EXPECT_TRUE(none.pathTo(closed.cellOf({280, 180})).empty());

    // A barred cell is walked round.
    PathField barred;
    int door = grid.cellOf({176, 112});
    barred.start(grid, grid.cellOf({40, 40}), [door](int cell) { return cell == door ? -1.0f : 0.0f; });
    for (int cell : barred.pathTo(goal)) EXPECT_NE(cell, door);

    // A field searched again from elsewhere knows nothing of its last search.
    barred.start(grid, grid.cellOf({280, 40}), nothing);
    PathField fresh;
    fresh.start(grid, grid.cellOf({280, 40}), nothing);
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        EXPECT_EQ(barred.cost(cell), fresh.cost(cell)) << cell;
        EXPECT_EQ(barred.pathTo(cell), fresh.pathTo(cell)) << cell;
    }
}

TEST(NavGrid, ShotsAndStraightWalksStopAtWalls) {
    NavGrid grid(320, 224, kWalls);
    struct Case {
        Vec2 from, to;
        bool shot, walk;
    };
    const Case cases[] = {
        {{176, 40}, {176, 180}, true, true},   // straight through the middle of the door
        {{60, 40}, {60, 180}, false, false},   // through the wall
        {{140, 40}, {140, 180}, true, false},  // through the door, but too near its post to walk
        {{40, 40}, {280, 40}, true, true},     // along the room, away from the wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " -> " + std::to_string(c.to.x));
        EXPECT_EQ(grid.shotClear(c.from, c.to), c.shot);
        EXPECT_EQ(grid.walkClear(c.from, c.to), c.walk);
    }
}

// Costs kept from plan to plan must be exactly what they would be worked out afresh, whatever
// moved, came, went or changed places in the lists since (a float sum depends on its order), and
// an update says whether a cost asked for before is lost (a search that read it is out of date).
TEST(CellCosts, KeptCostsAreThoseWorkedOutAfreshAfterEveryChange) {
    NavGrid grid(1600, 960, {{600, 300, 40, 400}});
    const CellCosts::Weights weights{60, 24, 380};
    struct Step {
        const char* what;
        std::vector<Rect> boxes;
        std::vector<Vec2> aliens;
        bool forgets;
    };
    const Rect box{300.5f, 420, 32, 32};
    const Vec2 a{200.3f, 180.7f}, b{420.1f, 510.9f}, c{1210.6f, 300.2f}, d{515.5f, 490.25f};
    const Step steps[] = {
        {"first plan", {box}, {a, b, c}, false},
        {"nothing moved", {box}, {a, b, c}, false},
        {"one moved", {box}, {a, b + Vec2(3, -1), c}, true},
        {"the first went", {box}, {b + Vec2(3, -1), c}, true},
        {"one came", {box}, {b + Vec2(3, -1), c, d}, true},
        {"two changed places", {box}, {d, c, b + Vec2(3, -1)}, true},
        {"the box broke", {}, {d, c, b + Vec2(3, -1)}, true},
        {"all gone", {}, {}, true},
    };
    CellCosts kept(grid, weights);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(kept.update(step.boxes, step.aliens), step.forgets);
        CellCosts fresh(grid, weights);
        EXPECT_FALSE(fresh.update(step.boxes, step.aliens));
        int wrong = 0;
        for (int cell = 0; cell < grid.cellCount(); ++cell) wrong += kept.at(cell) != fresh.at(cell);
        EXPECT_EQ(wrong, 0);
    }

    // What a cost is made of: the wall's comfort, each box the cell is too near, each alien near it.
    CellCosts costs(grid, weights);
    EXPECT_FALSE(costs.update({box}, {a, d}));
    const int cell = grid.cellOf({316, 436});
    const Vec2 centre = grid.centreOf(cell);
    const float comfort = std::max(0.0f, NavGrid::kComfort - grid.clearance(cell));
    const float expected = comfort + 60 + 24 * (1 - centre.distance(a) / 380) + 24 * (1 - centre.distance(d) / 380);
    EXPECT_NEAR(costs.at(cell), expected, 1e-3);
    // Only costs asked for count: far from this cell an alien may move, near it it may not.
    CellCosts far(grid, weights);
    EXPECT_FALSE(far.update({}, {a}));
    EXPECT_EQ(far.at(grid.cellOf({1500, 900})), 0) << "far from everything";
    EXPECT_FALSE(far.update({}, {a + Vec2(40, 0)}));
    EXPECT_TRUE(far.update({}, {Vec2(1300, 800)}));
}

// A remembered box is the node's own after any change of what the box is made from, and a slot
// taken by another node gives that node's box.
TEST(BoundsMemo, GivesTheNodesOwnBoxAfterEveryChange) {
    sktest::Harness harness;
    eng::RefPtr<eng::Node> node = eng::Node::create(), other = eng::Node::create();
    node->setContentSize({40, 24});
    node->setAnchorPoint({0.5f, 0.5f});
    other->setContentSize({10, 10});
    other->setPosition(500, 20);
    struct Change {
        const char* what;
        void (*apply)(eng::Node&);
    };
    const Change changes[] = {
        {"as made", [](eng::Node&) {}},
        {"moved", [](eng::Node& n) { n.setPosition(120.25f, 80.5f); }},
        {"turned", [](eng::Node& n) { n.setRotation(33.75f); }},
        {"turned by -0", [](eng::Node& n) { n.setRotation(-0.0f); }},
        {"scaled", [](eng::Node& n) { n.setScaleX(1.5f); }},
        {"anchored",
         [](eng::Node& n) {
             n.setAnchorPoint({0, 1});
         }},
        {"resized",
         [](eng::Node& n) {
             n.setContentSize({18, 30});
         }},
    };
    auto sameBits = [](const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; };
    BoundsMemo memo;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(*node);
        EXPECT_TRUE(sameBits(memo.boundsOf(0, *node), node->boundingBox()));
        EXPECT_TRUE(sameBits(memo.boundsOf(0, *node), node->boundingBox())) << "asked again";
        EXPECT_TRUE(sameBits(memo.boundsOf(1, *other), other->boundingBox()));
    }
    EXPECT_TRUE(sameBits(memo.boundsOf(0, *other), other->boundingBox())) << "another node in the slot";
}

// A level in the made-up room, with its wall rectangles in the map's "rects" group.
class Planner : public ::testing::Test {
protected:
    sktest::Harness harness;
    eng::RefPtr<eng::TileMap> map;

    void SetUp() override {
        eng::TmxMapData data;
        data.orientation = "orthogonal";
        data.width = 10;
        data.height = 7;
        data.tileWidth = 32;
        data.tileHeight = 32;
        eng::TmxObjectGroup rects;
        rects.name = "rects";
        for (const Rect& r : kWalls) {
            eng::TmxObject wall;
            wall.x = r.minX();
            wall.y = r.minY();
            wall.width = r.size.width;
            wall.height = r.size.height;
            rects.objects.push_back(wall);
        }
        data.objectGroups.push_back(rects);
        map = eng::TileMap::createWithData(data);
        ASSERT_TRUE(map);
    }

    LevelSnapshot level(Vec2 marine, Vec2 alien) const {
        LevelSnapshot s;
        s.level = 1;
        s.map = map.get();
        s.mission = MISSION_KILLING;
        s.marine = marine;
        s.health = s.maxHealth = 250;
        Rect box{alien.x - 20, alien.y - 20, 40, 40};
        s.aliens.push_back({alien, box, box, true});
        s.targetHealth = 30;
        return s;
    }
};

TEST_F(Planner, ShootsAnAlienInSightAndInReachButNeverThroughAWall) {
    BotPlanner planner;
    BotOrders inSight = planner.plan(level({40, 40}, {250, 40}));
    ASSERT_TRUE(inSight.aim);
    EXPECT_LT(angleBetween(*inSight.aim, {1, 0}), 0.01f);

    BotPlanner behindWall;
    BotOrders hidden = behindWall.plan(level({60, 40}, {60, 180}));
    EXPECT_FALSE(hidden.aim);
    // It sets off toward the door to find a line of fire.
    ASSERT_GT(hidden.move.length(), 0);
    EXPECT_GT(hidden.move.x, 0);
}

TEST_F(Planner, BacksOffFromAnAlienTooCloseWhileShootingIt) {
    BotPlanner planner;
    Vec2 marine{160, 40}, alien{240, 40};
    BotOrders orders = planner.plan(level(marine, alien));
    ASSERT_TRUE(orders.aim);
    EXPECT_LT(angleBetween(*orders.aim, alien - marine), 0.01f);
    ASSERT_GT(orders.move.length(), 0);
    EXPECT_LT(orders.move.dot(alien - marine), 0) << "moves away to stand off";
}

// An alien no path of the grid reaches and no shot sees (here, one stuck in the wall) still leaves
// the level undone: the marine sets off toward it rather than stand still for good.
TEST_F(Planner, HeadsForWhatNoPathReachesRatherThanStandStill) {
    BotPlanner planner;
    const Vec2 marine{200, 40}, alien{60, 112};
    for (int frame = 0; frame < 30; ++frame) {
        BotOrders orders = planner.plan(level(marine, alien));
        EXPECT_FALSE(orders.aim);
        ASSERT_GT(orders.move.length(), 0) << "frame " << frame;
        EXPECT_GT(orders.move.dot(alien - marine), 0) << "frame " << frame;
    }
}

// The human-like planner aims only at what the screen shows; the plain one at whatever it can hit.
TEST_F(Planner, AsAPersonItShootsOnlyAtWhatIsOnTheScreen) {
    const Vec2 marine{40, 40}, alien{250, 40};
    for (const Rect& screen : {Rect{0, 0, 320, 224}, Rect{0, 0, 200, 224}}) {
        const bool shown = screen.containsPoint(alien);
        SCOPED_TRACE(shown ? "on the screen" : "off the screen");
        LevelSnapshot s = level(marine, alien);
        s.screen = screen;
        BotPlanner human(BotPlanner::Style::Human), plain;
        EXPECT_EQ(human.plan(s).aim.has_value(), shown);
        EXPECT_TRUE(plain.plan(s).aim.has_value());
    }
}

// Near the map's edges the view stops scrolling: what a person sees from a spot there is judged
// from where the view's middle then is, not from the marine (the made-up room is 320 x 224).
TEST_F(Planner, TheViewFromASpotStopsAtTheMapsEdges) {
    LevelSnapshot s = level({40, 40}, {250, 40});
    s.screen = Rect{0, 0, 200, 120};
    const struct {
        Vec2 marine, centre;
    } cases[] = {{{40, 40}, {100, 60}}, {{160, 112}, {160, 112}}, {{300, 200}, {220, 164}}, {{300, 20}, {220, 60}}};
    for (const auto& c : cases) EXPECT_EQ(BotPlanner::viewCentreAt(s, c.marine), c.centre) << c.marine.x;
}

// The fire stick follows the planner a quarter of a second late and a few degrees off, the same
// way for the same seed; the walk is the planner's own.
TEST(HumanHandicap, AimsLateAndAFewDegreesOffTheSameWayForTheSameSeed) {
    auto run = [](uint64_t seed) {
        HumanHandicap hand(seed);
        std::vector<BotOrders> out;
        for (int frame = 0; frame < 120; ++frame) {
            BotOrders planned;
            planned.move = {0, 1};
            if (frame >= 10) planned.aim = Vec2(1, 0);
            out.push_back(hand.apply(planned));
        }
        return out;
    };
    const std::vector<BotOrders> a = run(7), again = run(7), other = run(8);
    bool differs = false, anyError = false;
    for (size_t frame = 0; frame < a.size(); ++frame) {
        EXPECT_EQ(a[frame].move.y, 1.0f);
        EXPECT_EQ(a[frame].aim.has_value(), frame >= 10 + HumanHandicap::kReactionFrames) << "frame " << frame;
        if (!a[frame].aim) continue;
        const float degrees = angleBetween(*a[frame].aim, {1, 0}) * 180 / 3.14159265f;
        EXPECT_LE(degrees, HumanHandicap::kAimErrorDegrees + 0.01f);
        anyError = anyError || degrees > 0.1f;
        EXPECT_EQ(a[frame].aim->x, again[frame].aim->x);
        EXPECT_EQ(a[frame].aim->y, again[frame].aim->y);
        differs = differs || a[frame].aim->y != other[frame].aim->y;
    }
    EXPECT_TRUE(anyError);
    EXPECT_TRUE(differs) << "another seed, other errors";
}

eng::ScreenMapping screen() {
    eng::ScreenMapping s;
    s.moveStick = StickLayout::moveCentre();
    s.fireStick = StickLayout::fireCentre(800);
    return s;
}

TEST(StickDriver, HeadingsAreHeldUntilTheWantedWayHasClearlyLeftThem) {
    struct Case {
        Vec2 direction;
        int headings, current, expected;
    };
    const Case cases[] = {
        {{1, 0}, 32, -1, 0},
        {{0, 1}, 32, -1, 8},
        {{0, -1}, 32, -1, 24},
        {{-1, 0}, 32, -1, 16},
        // A step is 0.196 rad: 0.12 rad is nearer heading 1, but within 0.75 of a step of heading 0.
        {{std::cos(0.12f), std::sin(0.12f)}, 32, 0, 0},
        {{std::cos(0.12f), std::sin(0.12f)}, 32, -1, 1},
        {{std::cos(0.3f), std::sin(0.3f)}, 32, 0, 2},
        {{1, -0.001f}, 720, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction.x) + "," + std::to_string(c.direction.y));
        EXPECT_EQ(StickDriver::heading(c.direction, c.headings, c.current), c.expected);
    }
}

TEST(StickDriver, ThumbsGoDownOnTheStickCentresMoveOnlyWhenTheHeadingChangesAndLift) {
    using Type = eng::InputEvent::Type;
    StickDriver driver;
    std::vector<eng::InputEvent> events;
    driver.drive({0, 5}, Vec2{-1, 0}, screen(), events);
    ASSERT_EQ(events.size(), 4u);
    // Screen pixels, origin top left: the move stick's centre (115, 115) is at (115, 365).
    EXPECT_EQ(events[0].type, Type::TouchDown);
    EXPECT_EQ(events[0].touchId, StickDriver::kMoveFingerId);
    EXPECT_EQ(events[0].viewLocation, Vec2(115, 365));
    EXPECT_EQ(events[1].type, Type::TouchMove);
    EXPECT_NEAR(events[1].viewLocation.x, 115, 1e-3);
    EXPECT_NEAR(events[1].viewLocation.y, 365 - eng::StickFinger::kReach, 1e-3);
    EXPECT_EQ(events[2].type, Type::TouchDown);
    EXPECT_EQ(events[2].touchId, StickDriver::kFireFingerId);
    EXPECT_EQ(events[2].viewLocation, Vec2(685, 365));
    EXPECT_EQ(events[3].type, Type::TouchMove);
    EXPECT_NEAR(events[3].viewLocation.x, 685 - eng::StickFinger::kReach, 1e-3);

    // Nearly the same ways: nothing new to say.
    events.clear();
    driver.drive({0.01f, 1}, Vec2{-1, 0.001f}, screen(), events);
    EXPECT_TRUE(events.empty());

    // Standing still and holding fire lifts only the move thumb; release lifts the other.
    driver.drive({}, Vec2{-1, 0}, screen(), events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::TouchUp);
    EXPECT_EQ(events[0].touchId, StickDriver::kMoveFingerId);
    events.clear();
    driver.release(screen(), events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::TouchUp);
    EXPECT_EQ(events[0].touchId, StickDriver::kFireFingerId);
}

TEST(AutoplayBot, ReportsTheOutcomeInOneLine) {
    LevelSnapshot::Result won{true, 4, 57, 12, 180};
    EXPECT_EQ(AutoplayBot::formatReport(3, won), "AUTOPLAY level 3: COMPLETED rating 4 seconds 57 kills 12 health 180");
    LevelSnapshot::Result lost{false, 1, 200, 0, 0};
    EXPECT_EQ(AutoplayBot::formatReport(26, lost), "AUTOPLAY level 26: LOST rating 1 seconds 200 kills 0 health 0");
    AutoplayBot bot;
    EXPECT_FALSE(bot.finished());
    bot.timeOut(600);
    EXPECT_EQ(bot.exitCode(), AutoplayBot::kTimedOut);
}

// Without --frames a bot that cannot finish its level would play for ever: it stops itself.
TEST(AutoplayBot, GivesUpAfterItsOwnGameMinutesWithATimeoutOfItsOwn) {
    sktest::Harness harness;
    AutoplayBot bot;
    std::vector<eng::InputEvent> events;
    bot.pollFrame(AutoplayBot::kBoundFrames, harness.director(), events);
    EXPECT_FALSE(bot.finished());
    bot.pollFrame(AutoplayBot::kBoundFrames + 1, harness.director(), events);
    ASSERT_TRUE(bot.finished());
    EXPECT_EQ(bot.exitCode(), AutoplayBot::kGaveUp);
    EXPECT_NE(AutoplayBot::kGaveUp, AutoplayBot::kTimedOut);
    const std::string line = bot.report();
    EXPECT_EQ(line.substr(line.find(':')), ": TIMEOUT after 30 game minutes");
    // Once given up, it stays so (the run ends after this frame).
    bot.timeOut(AutoplayBot::kBoundFrames + 1);
    EXPECT_EQ(bot.exitCode(), AutoplayBot::kGaveUp);
}

}  // namespace
