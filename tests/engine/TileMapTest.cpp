#include <gtest/gtest.h>

#include <string>

#include "TestPicture.h"
#include "engine/app/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/tilemap/TileMap.h"
#include "support/Harness.h"
#include "support/PngImage.h"

using eng::Color4;

namespace {

constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kGreen{0, 255, 0, 255};

// Tileset with margin 1 and spacing 2 on a green background: tile 1 red, tile 2 blue, tile 3 red
// on its left half and blue on its right.
void writeTileset(const std::string& path) {
    writePicture(path, 102, 34,
                 {{0, 0, 102, 34, kGreen}, {1, 1, 32, 32, kRed}, {35, 1, 32, 32, kBlue}, {69, 1, 16, 32, kRed},
                  {85, 1, 16, 32, kBlue}});
}

// A w x h map of 32 px tiles, every gid 1, except the ones given, which are row-major from the top.
std::string mapXml(int w, int h, const std::vector<std::pair<int, uint32_t>>& special) {
    std::vector<uint32_t> gids(static_cast<size_t>(w * h), 1);
    for (auto [i, g] : special) gids[static_cast<size_t>(i)] = g;
    std::string csv;
    for (size_t i = 0; i < gids.size(); ++i) csv += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "");
    return "<map orientation=\"orthogonal\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" tilewidth=\"32\" tileheight=\"32\">"
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" margin=\"1\">"
           "<image source=\"tiles.png\" width=\"102\" height=\"34\"/></tileset>"
           "<layer name=\"floor\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><data encoding=\"csv\">" + csv + "</data></layer>"
           "<objectgroup name=\"rects\"><properties><property name=\"type\" value=\"Hole\"/></properties>"
           "<object x=\"100\" y=\"100\" width=\"31\" height=\"64\"/></objectgroup></map>";
}

}  // namespace

TEST(TileMap, DrawsTilesInPlaceWithFlips) {
    sktest::Harness harness;
    writeTileset(harness.tempDir().file("tiles.png"));
    // 4 x 3 map: bottom row (row 2 from the top) holds tile 3 plain, flipped, diagonal, and tile 2.
    std::string file = harness.tempDir().write(
        "m.tmx", mapXml(4, 3, {{8, 3}, {9, 3u | eng::kTileFlipHorizontal}, {10, 3u | eng::kTileFlipDiagonal}, {11, 2}}));
    eng::TileMap* map = eng::TileMap::create(file);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mapSize(), eng::Size(4, 3));
    EXPECT_EQ(map->tileSize(), eng::Size(32, 32));
    EXPECT_EQ(map->contentSize(), eng::Size(128, 96));
    ASSERT_NE(map->objectGroup("rects"), nullptr);
    EXPECT_EQ(eng::valueAt(map->objectGroup("rects")->properties, "type").asString(), "Hole");
    EXPECT_EQ(map->objectGroup("rects")->objects[0].y, 96 - 100 - 64);

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(map);
    harness.runScene(scene);
    harness.step();
    sktest::PngImage shot = harness.screenshot();
    ASSERT_EQ(shot.width(), 800);
    // Screen rows 448..479 are the map's bottom row.
    EXPECT_EQ(shot.at(8, 464), kRed);     // tile 3: red left
    EXPECT_EQ(shot.at(24, 464), kBlue);   //         blue right
    EXPECT_EQ(shot.at(40, 464), kBlue);   // flipped: blue left
    EXPECT_EQ(shot.at(56, 464), kRed);
    EXPECT_EQ(shot.at(80, 452), kRed);    // diagonal: red on top
    EXPECT_EQ(shot.at(80, 476), kBlue);   //           blue below
    EXPECT_EQ(shot.at(110, 464), kBlue);  // tile 2
    EXPECT_EQ(shot.at(16, 400), kRed);    // tile 1 above
    EXPECT_EQ(shot.at(16, 385), kRed);    // row 1 of 3 too: no green gap from spacing or margin
    EXPECT_EQ(shot.at(200, 400), (Color4{0, 0, 0, 255}));  // beyond the map
}

TEST(TileMap, DrawsOnlyTheTilesOnScreen) {
    sktest::Harness harness;
    writeTileset(harness.tempDir().file("tiles.png"));
    eng::TileMap* map = eng::TileMap::create(harness.tempDir().write("big.tmx", mapXml(100, 100, {})));
    ASSERT_NE(map, nullptr);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(map);
    harness.runScene(scene);
    for (eng::Vec2 at : {eng::Vec2(0, 0), eng::Vec2(-1000.5f, -517.25f), eng::Vec2(-2400, -2720), eng::Vec2(700, 400)}) {
        SCOPED_TRACE(at.x);
        map->setPosition(at);
        harness.step();
        harness.director().drawFrame();
        const eng::Renderer& r = harness.director().view()->renderer();
        // 800 x 480 of 32 px tiles is at most 26 x 16 tiles, partly cut ones included.
        EXPECT_LE(r.drawCalls(), 26 * 16);
        EXPECT_GT(r.drawCalls(), 0);
        EXPECT_LE(r.culled(), 26 + 16);  // only the row and column touching the edge, if any
    }
    EXPECT_EQ(eng::TileMap::create(harness.tempDir().file("none.tmx")), nullptr);
}
