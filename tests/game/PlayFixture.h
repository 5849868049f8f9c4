#pragma once
// A real play layer headless: the engine harness, a real settings file, the generated atlases and
// named animations, and either the real level maps or small fixture maps written for one test into
// a content folder of its own (the rest of the content is linked in from the real pack).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/play/PlayScene.h"
#include "support/Harness.h"

namespace eng {
class Node;
class PhysicsBody;
class Scene;
}  // namespace eng

// One object of a fixture map, placed as the game sees it: (x, y) the bottom-left corner, y up.
struct MapObject {
    float x = 0, y = 0, width = 32, height = 32;
    std::vector<std::pair<std::string, std::string>> properties;
};

struct FixtureMap {
    int width = 40;  // tiles of 32 x 32
    int height = 30;
    // Empty means the mission group has no "type" property.
    std::string missionType = "Killing";
    std::vector<MapObject> rects, gifts, mission;
    // Groups to leave out of the file altogether.
    std::vector<std::string> leftOut;

    std::string tmx() const;

    static MapObject wall(float x, float y, float w, float h) { return {x, y, w, h, {}}; }
    static MapObject box(float x, float y, const char* vip = nullptr);
    static MapObject marine(float x, float y) { return {x, y, 32, 32, {{"marine", "1"}}}; }
    static MapObject alien(float x, float y, int kind);
    static MapObject item(float x, float y) { return {x, y, 32, 32, {{"item", "1"}}}; }
    static MapObject pay(float x, float y) { return {x, y, 32, 32, {{"pay", "1"}}}; }
    static MapObject hole(float x, float y, int heath, int loop, int num, int max, int min, int radius);
};

class PlayFixture : public ::testing::Test {
protected:
    std::unique_ptr<sktest::Harness> h;
    PlayScene* play = nullptr;

    void SetUp() override;
    void TearDown() override;
    // A fresh harness and profile on a screen of this size in pixels (SetUp opens 800 x 480), with
    // the horizontal layout factor the game sets at launch.
    void openScreen(int width, int height);

    // Level maps are read from a folder of this test, where writeMap puts them.
    void useFixtureMaps();
    void writeMap(int level, const FixtureMap& map);
    // Pushes nothing: runs createScene(level) as the running scene. Null play when the layer failed.
    PlayScene* start(int level);
    // As the level selection does: a scene below, the play scene pushed on it. Returns the one below.
    eng::Scene* startAbove(int level);
    // Lets the intro text cross the screen so the level's timers run.
    void finishIntro() { h->stepSeconds(2.1); }

    // The profile as the upgrade dialog leaves it, then the marine table read again.
    void ownMarines(const std::vector<int>& kinds, int selected);

    // Touches on the two sticks, in view coordinates (origin top left).
    eng::Vec2 moveStickCentre() const;
    eng::Vec2 fireStickCentre() const;

    // Sound files the game loaded since the last call (each effect is loaded on its first play).
    std::vector<std::string> takeSounds();

    eng::Node* mapChild(int tag) const;
    std::vector<eng::Node*> mapChildrenWithCode(uint32_t code) const;
    std::string root_;
};
