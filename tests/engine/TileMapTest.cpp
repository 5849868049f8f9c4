#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
                 {{0, 0, 102, 34, kGreen},
                  {1, 1, 32, 32, kRed},
                  {35, 1, 32, 32, kBlue},
                  {69, 1, 16, 32, kRed},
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
           "<layer name=\"floor\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"><data encoding=\"csv\">" + csv +
           "</data></layer>"
           "<objectgroup name=\"rects\"><properties><property name=\"type\" value=\"Hole\"/></properties>"
           "<object x=\"100\" y=\"100\" width=\"31\" height=\"64\"/></objectgroup></map>";
}

}  // namespace

TEST(TileMap, DrawsTilesInPlaceWithFlips) {
    sktest::Harness harness;
    writeTileset(harness.tempDir().file("tiles.png"));
    // 4 x 3 map: bottom row (row 2 from the top) holds tile 3 plain, flipped, diagonal, and tile 2.
    std::string file = harness.tempDir().write(
        "m.tmx",
        mapXml(4, 3, {{8, 3}, {9, 3u | eng::kTileFlipHorizontal}, {10, 3u | eng::kTileFlipDiagonal}, {11, 2}}));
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
    EXPECT_EQ(shot.at(8, 464), kRed);    // tile 3: red left
    EXPECT_EQ(shot.at(24, 464), kBlue);  //         blue right
    EXPECT_EQ(shot.at(40, 464), kBlue);  // flipped: blue left
    EXPECT_EQ(shot.at(56, 464), kRed);
    EXPECT_EQ(shot.at(80, 452), kRed);                     // diagonal: red on top
    EXPECT_EQ(shot.at(80, 476), kBlue);                    //           blue below
    EXPECT_EQ(shot.at(110, 464), kBlue);                   // tile 2
    EXPECT_EQ(shot.at(16, 400), kRed);                     // tile 1 above
    EXPECT_EQ(shot.at(16, 385), kRed);                     // row 1 of 3 too: no green gap from spacing or margin
    EXPECT_EQ(shot.at(200, 400), (Color4{0, 0, 0, 255}));  // beyond the map
}

// The tiles' quads are kept from frame to frame: a moved, tinted or faded map (or one under a
// moved parent) is drawn anew.
TEST(TileMap, KeptTilesFollowTheMapsPlaceAndLooks) {
    sktest::Harness harness;
    writeTileset(harness.tempDir().file("tiles.png"));
    eng::TileMap* map = eng::TileMap::create(harness.tempDir().write("m.tmx", mapXml(4, 3, {{9, 2}})));
    ASSERT_NE(map, nullptr);
    eng::Scene* scene = eng::Scene::create();
    eng::Node* parent = eng::Node::create();
    parent->addChild(map);
    scene->addChild(parent);
    harness.runScene(scene);
    struct Step {
        const char* what;
        std::function<void()> change;
        int x;
        Color4 want;
    };
    const Color4 black{0, 0, 0, 255};
    const std::vector<Step> steps = {
        {"as placed", [] {}, 16, kRed},
        {"moved a tile right", [&] { map->setPosition(32, 0); }, 16, black},
        {"moved: its first tile", [] {}, 48, kRed},
        {"parent moved", [&] { parent->setPosition(32, 0); }, 80, kRed},
        {"tinted",
         [&] {
             map->setColor({128, 128, 128});
         },
         80, Color4{128, 0, 0, 255}},
        {"faded out", [&] { map->setOpacity(0); }, 80, black},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        harness.step();
        harness.director().drawFrame();
        sktest::PngImage shot = harness.screenshot();
        ASSERT_EQ(shot.width(), 800);
        EXPECT_EQ(shot.at(step.x, 464), step.want);
    }
}

TEST(TileMap, DrawsOnlyTheTilesOnScreen) {
    sktest::Harness harness;
    writeTileset(harness.tempDir().file("tiles.png"));
    eng::TileMap* map = eng::TileMap::create(harness.tempDir().write("big.tmx", mapXml(100, 100, {})));
    ASSERT_NE(map, nullptr);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(map);
    harness.runScene(scene);
    for (eng::Vec2 at :
         {eng::Vec2(0, 0), eng::Vec2(-1000.5f, -517.25f), eng::Vec2(-2400, -2720), eng::Vec2(700, 400)}) {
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

namespace {

// Five 32 px tiles in a row: 1 red with a blue top-left quarter, 2 green and blue halves, 3 white
// at alpha 100 with a clear right half, 4 yellow with a clear top, 5 cyan.
void writeLayeredTileset(const std::string& path) {
    writePicture(path, 160, 32,
                 {{0, 0, 32, 32, kRed},
                  {0, 0, 16, 16, kBlue},
                  {32, 0, 16, 32, kGreen},
                  {48, 0, 16, 32, kBlue},
                  {64, 0, 16, 32, {255, 255, 255, 100}},
                  {96, 8, 32, 24, {255, 255, 0, 255}},
                  {128, 0, 32, 32, {0, 255, 255, 255}}});
}

// 40 x 30 cells, three layers of varied, flipped tiles; the floor has a hole of no tiles at
// columns 9..14, rows 3..6 from the top, showing what is below the map.
std::string layeredMapXml() {
    const int w = 40, h = 30;
    std::string layers;
    for (int layer = 0; layer < 3; ++layer) {
        std::string csv;
        for (int i = 0; i < w * h; ++i) {
            const int col = i % w, row = i / w;
            uint32_t gid = 0;
            if (layer == 0 && !(col >= 9 && col <= 14 && row >= 3 && row <= 6)) gid = 1 + (col * 7 + row * 3) % 2;
            if (layer == 1 && (col + 2 * row) % 3 == 0) gid = 3 + (col + row) % 2;
            if (layer == 2 && (col * row) % 7 == 1) gid = 5;
            if (gid != 0 && i % 5 == 1) gid |= eng::kTileFlipHorizontal;
            if (gid != 0 && i % 7 == 2) gid |= eng::kTileFlipVertical;
            if (gid != 0 && i % 11 == 3) gid |= eng::kTileFlipDiagonal;
            csv += std::to_string(gid) + (i + 1 < w * h ? "," : "");
        }
        layers += "<layer name=\"l" + std::to_string(layer) + "\" width=\"40\" height=\"30\"" +
                  (layer == 1 ? " opacity=\"0.8\"" : "") + "><data encoding=\"csv\">" + csv + "</data></layer>";
    }
    return "<map orientation=\"orthogonal\" width=\"40\" height=\"30\" tilewidth=\"32\" tileheight=\"32\">"
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\">"
           "<image source=\"layered.png\" width=\"160\" height=\"32\"/></tileset>" +
           layers + "</map>";
}

int pixelsApart(const sktest::PngImage& a, const sktest::PngImage& b) {
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) apart += a.at(x, y) != b.at(x, y);
    return apart;
}

}  // namespace

// The software renderer draws a map's layers from a cache of chunks: the picture must be the one
// the tiles drawn one by one give, wherever the map stands (cut by the screen's edges, between
// pixels, with chunks that have holes) and at any screen scale. At 1.6 a 32 px tile is cut to 51
// screen pixels, leaving see-through seams: no chunk is opaque, and all are drawn tile by tile.
TEST(TileMap, LayerCacheDrawsWhatTheTilesDraw) {
    struct Screen {
        int w, h;
        bool cached;
    };
    for (auto [w, h, cached] : {Screen{800, 480, true}, Screen{1600, 960, true}, Screen{1024, 768, false}}) {
        SCOPED_TRACE(w);
        eng::GLView::setRendererDriver("software");
        sktest::Harness harness(w, h);
        eng::GLView::setRendererDriver("");
        eng::Renderer& renderer = harness.director().view()->renderer();
        ASSERT_TRUE(renderer.cachesStillLayers());
        writeLayeredTileset(harness.tempDir().file("layered.png"));
        eng::TileMap* map = eng::TileMap::create(harness.tempDir().write("layered.tmx", layeredMapXml()));
        ASSERT_NE(map, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(map);
        harness.runScene(scene);
        for (eng::Vec2 at : {eng::Vec2(0, 0), eng::Vec2(-100.5f, -37.25f), eng::Vec2(-517.75f, -401.6f),
                             eng::Vec2(13.3f, 7.6f), eng::Vec2(-300.2f, -20.9f), eng::Vec2(-480, -480)}) {
            SCOPED_TRACE(at.x);
            map->setPosition(at);
            harness.step();
            renderer.setCachesStillLayers(true);
            sktest::PngImage fromCache = harness.screenshot();
            ASSERT_NE(map->layerCache(), nullptr);
            EXPECT_EQ(map->layerCache()->chunksHeld() > 0, cached);
            // Only the chunks on screen and one ring around it are kept (4 tiles, 128 px a side at scale 1).
            const int chunk = 128 * h / 480;
            const long long ring = (w / chunk + 4LL) * (h / chunk + 4LL) * chunk * chunk;
            EXPECT_LE(map->layerCache()->pixelsHeld(), ring);
            renderer.setCachesStillLayers(false);
            sktest::PngImage plain = harness.screenshot();
            ASSERT_EQ(fromCache.width(), w);
            EXPECT_EQ(pixelsApart(fromCache, plain), 0);
        }
    }
}

// Where a layer's tile is opaque all over (with the texels around it in the picture, which
// filtering mixes in at its edges), the layers below are not drawn there: fewer quads, the same
// picture. A tile with see-through pixels, or an opaque one next to see-through texels in its
// picture, hides nothing. Both renderers, the map on whole pixels and between them.
TEST(TileMap, OpaqueTilesLeaveOutTheLayersTheyHide) {
    const Color4 grey{90, 90, 90, 255};
    // Tiles of 32 px, 2 px apart with a margin of 1: red, blue, and half-transparent green, on an
    // opaque grey background (so every tile's surrounding texels are opaque) or a clear one.
    auto tileset = [&](const std::string& path, bool clearBackground) {
        writePicture(path, 103, 34,
                     {{0, 0, 103, 34, clearBackground ? Color4{0, 0, 0, 0} : grey},
                      {1, 1, 32, 32, kRed},
                      {35, 1, 32, 32, kBlue},
                      {69, 1, 32, 32, {0, 255, 0, 128}}});
    };
    // 4 x 1 cells: the floor red everywhere; above it blue, green, nothing, blue.
    auto map = [](const std::string& picture) {
        return "<map orientation=\"orthogonal\" width=\"4\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">"
               "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" margin=\"1\">"
               "<image source=\"" +
               picture +
               "\" width=\"103\" height=\"34\"/></tileset>"
               "<layer name=\"floor\" width=\"4\" height=\"1\"><data encoding=\"csv\">1,1,1,1</data></layer>"
               "<layer name=\"top\" width=\"4\" height=\"1\"><data encoding=\"csv\">2,3,0,2</data></layer></map>";
    };
    for (const char* driver : {"opengl", "software"}) {
        SCOPED_TRACE(driver);
        eng::GLView::setRendererDriver(driver);
        sktest::Harness harness;
        eng::GLView::setRendererDriver("");
        eng::Renderer& renderer = harness.director().view()->renderer();
        renderer.setCachesStillLayers(false);
        tileset(harness.tempDir().file("hiding.png"), false);
        tileset(harness.tempDir().file("bleeding.png"), true);
        eng::TileMap* hiding = eng::TileMap::create(harness.tempDir().write("hiding.tmx", map("hiding.png")));
        eng::TileMap* bleeding = eng::TileMap::create(harness.tempDir().write("bleeding.tmx", map("bleeding.png")));
        ASSERT_NE(hiding, nullptr);
        ASSERT_NE(bleeding, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(hiding);
        scene->addChild(bleeding);
        harness.runScene(scene);
        auto drawn = [&](eng::TileMap* shown, eng::Vec2 at) {
            hiding->setVisible(shown == hiding);
            bleeding->setVisible(shown == bleeding);
            shown->setPosition(at);
            harness.step();
            harness.director().drawFrame();
            return renderer.drawCalls();
        };
        // The two blue tiles hide the floor below them; the green one and the empty cell do not.
        EXPECT_EQ(drawn(hiding, {0, 0}), 5);
        const sktest::PngImage hidden = harness.screenshot();
        EXPECT_EQ(hidden.at(16, 464), kBlue);
        EXPECT_EQ(hidden.at(80, 464), kRed);
        EXPECT_EQ(hidden.at(112, 464), kBlue);
        // Next to clear texels a blue tile's edge pixels could let the floor through: all drawn.
        EXPECT_EQ(drawn(bleeding, {0, 0}), 7);
        EXPECT_EQ(pixelsApart(hidden, harness.screenshot()), 0);
        // Between pixels, the grey around the tiles is what shows at their edges, never the floor.
        EXPECT_EQ(drawn(hiding, {10.5f, 3.25f}), 5);
        const sktest::PngImage between = harness.screenshot();
        EXPECT_EQ(between.at(27, 461), kBlue);
        // The map faded, no tile hides another.
        hiding->setOpacity(200);
        EXPECT_EQ(drawn(hiding, {0, 0}), 7);
    }
}
