// Every level map, as copied into the content pack, renders with the standard editor's
// rasterizer, tiles and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <pugixml.hpp>

#include "ProgramRun.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kTileset = std::string(SKARNOX_CONTENT_DIR) + "/resources/tileset";

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// can't be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The parameter is the level number.
class MapRender : public ::testing::TestWithParam<int> {};

TEST_P(MapRender, ContentPackCopyMatchesTheSource) {
    const std::string name = "map" + std::to_string(GetParam()) + ".tmx";
    const std::string copy = kTileset + "/" + name;
    // Needed before the comparison, because two unreadable files would both read as empty and
    // compare equal.
    ASSERT_TRUE(fs::exists(copy)) << copy;
    EXPECT_EQ(readAll(copy), readAll(std::string(SKARNOX_SOURCE_DIR) + "/content/maps/" + name));
    EXPECT_EQ(readAll(kTileset + "/tileset.tsx"),
              readAll(std::string(SKARNOX_SOURCE_DIR) + "/content/maps/tileset.tsx"));
}

TEST_P(MapRender, RasterizerDrawsTheTiles) {
    // Missing tools or pictures skip the test instead of failing it, so the suite also runs on
    // machines without the rasterizer.
    if (std::string(TMXRASTERIZER_PROGRAM).empty()) GTEST_SKIP() << "tmxrasterizer is not installed";
    if (!fs::exists(kTileset + "/tileset.png")) GTEST_SKIP() << "no tileset picture in the content pack";

    const std::string map = kTileset + "/map" + std::to_string(GetParam()) + ".tmx";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(map.c_str()));
    // The size in tiles comes from the map itself, so the expected picture size follows each
    // level.
    const int width = doc.child("map").attribute("width").as_int();
    const int height = doc.child("map").attribute("height").as_int();

    // Holds the picture and also serves as the runtime directory given to the rasterizer.
    sktest::TempDir dir;
    const std::string picture = dir.file("map.png");
    // A quarter scale keeps it quick: each tile becomes 8 x 8 pixels.
    const sktest::ProgramRun run =
        sktest::ProgramRun::run(TMXRASTERIZER_PROGRAM,
                                {"--scale", "0.25", "--no-smoothing", "--hide-layer", "rects", "--hide-layer", "gift",
                                 "--hide-layer", "mission", map, picture},
                                "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + dir.path() + " ");
    ASSERT_EQ(run.status, 0) << run.err;

    sktest::PngImage image;
    std::string error;
    ASSERT_TRUE(image.load(picture, error)) << error;
    // 8 pixels a tile at quarter scale implies tiles of 32 pixels; another tile size would fail
    // here.
    EXPECT_EQ(image.width(), width * 8);
    EXPECT_EQ(image.height(), height * 8);
    // Floor covers every tile, so every tile centre is painted, none left transparent.
    int bare = 0;
    // Samples one pixel in the middle of each tile, away from the seams: column 2, row 1 is read
    // at (20, 12). Counting the bare ones first gives one failure with a total, not one per tile.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) bare += image.at(c * 8 + 4, r * 8 + 4).a == 0;
    EXPECT_EQ(bare, 0);
}

// Range leaves out its end, so this covers levels 1 to 26.
INSTANTIATE_TEST_SUITE_P(Levels, MapRender, ::testing::Range(1, 27),
                         [](const ::testing::TestParamInfo<int>& test) { return "map" + std::to_string(test.param); });

}  // namespace
