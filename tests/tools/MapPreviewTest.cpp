// skarnox-levels --render against the map editor's own rasterizer: our level maps and the
// orthogonal example maps that ship with the editor (tile sizes and tilesets ours never use),
// drawn by both, must give the same picture within a small tolerance.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ProgramRun.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sktest::ProgramRun;

const std::string kLevels = std::string(SKARNOX_CONTENT_DIR) + "/resources/tileset/";
const std::string kExamples = TILED_EXAMPLES_DIR;

// A gzipped example is unpacked beside copies of the pictures its tilesets name.
std::string unpacked(const std::string& gz, const sktest::TempDir& dir) {
    gzFile in = gzopen(gz.c_str(), "rb");
    if (!in) return "";
    std::string xml;
    char buffer[1 << 16];
    for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;) xml.append(buffer, static_cast<size_t>(n));
    gzclose(in);
    const std::string map = dir.write(fs::path(gz).stem().string(), xml);
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    for (const pugi::xpath_node& image : doc.select_nodes("//tileset/image")) {
        const std::string source = image.node().attribute("source").value();
        fs::copy_file(fs::path(gz).parent_path() / source, dir.file(source));
    }
    return map;
}

// How far apart two pictures are: the share of pixels whose colour (weighted by its alpha) or
// alpha differs by more than a rounding step.
double differingShare(const sktest::PngImage& a, const sktest::PngImage& b) {
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const eng::Color4 p = a.at(x, y), q = b.at(x, y);
            auto weighted = [](uint8_t c, uint8_t alpha) { return c * alpha / 255; };
            const int d = std::max({std::abs(weighted(p.r, p.a) - weighted(q.r, q.a)),
                                    std::abs(weighted(p.g, p.a) - weighted(q.g, q.a)),
                                    std::abs(weighted(p.b, p.a) - weighted(q.b, q.a)), std::abs(p.a - q.a)});
            differing += d > 8;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

class MapPreview : public ::testing::TestWithParam<std::string> {};

TEST_P(MapPreview, DrawsTheTileLayersAsTheEditorsRasterizerDoes) {
    if (std::string(TMXRASTERIZER_PROGRAM).empty()) GTEST_SKIP() << "tmxrasterizer is not installed";
    const std::string& name = GetParam();
    const bool level = name.rfind("map", 0) == 0;
    std::string map = (level ? kLevels : kExamples + "/") + name;
    if (!fs::exists(map)) GTEST_SKIP() << map << " is not there";
    sktest::TempDir dir;
    if (map.ends_with(".gz")) map = unpacked(map, dir);
    ASSERT_FALSE(map.empty());

    const ProgramRun ours = ProgramRun::run(SKARNOX_LEVELS_BIN, {"--render", map, dir.file("ours.png")});
    ASSERT_EQ(ours.status, 0) << ours.err;
    EXPECT_EQ(ours.err, "");

    // The rasterizer also draws object groups, which are no tiles: leave them out.
    std::vector<std::string> args = {"--no-smoothing"};
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(map.c_str()));
    for (const pugi::xpath_node& group : doc.select_nodes("//objectgroup"))
        args.insert(args.end(), {"--hide-layer", group.node().attribute("name").value()});
    args.insert(args.end(), {map, dir.file("editor.png")});
    fs::create_directories(dir.file("runtime"));
    fs::permissions(dir.file("runtime"), fs::perms::owner_all);
    const ProgramRun editor = ProgramRun::run(TMXRASTERIZER_PROGRAM, args,
                                              "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + dir.file("runtime") + " ");
    ASSERT_EQ(editor.status, 0) << editor.err;

    sktest::PngImage a, b;
    std::string error;
    ASSERT_TRUE(a.load(dir.file("ours.png"), error)) << error;
    ASSERT_TRUE(b.load(dir.file("editor.png"), error)) << error;
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    EXPECT_LE(differingShare(a, b), 0.001);
}

std::vector<std::string> previewMaps() {
    std::vector<std::string> maps;
    for (int level = 1; level <= 26; ++level) maps.push_back("map" + std::to_string(level) + ".tmx");
    // 32 x 32 tiles with spacing and margin, 16 x 16, 24 x 24 with a half-opaque layer, 31 x 31
    // with tiles taller than the grid, and a gzipped one.
    for (const char* example :
         {"desert.tmx", "rpg/island.tmx", "sewers.tmx", "perspective_walls.tmx", "orthogonal-outside.tmx.gz"})
        maps.push_back(example);
    return maps;
}

INSTANTIATE_TEST_SUITE_P(Maps, MapPreview, ::testing::ValuesIn(previewMaps()),
                         [](const ::testing::TestParamInfo<std::string>& test) {
                             std::string name = fs::path(test.param).filename().string();
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The contact sheet: the maps side by side in the order given, each shrunk six times into a cell
// as large as the largest map needs, with every actor marked in its colour, under a caption
// naming its level, family and landmarks.
TEST(MapPreview, ContactSheetShowsTheMapsSideBySideWithTheirActorsMarked) {
    sktest::TempDir dir;
    const std::string out = dir.file("sheet.png");
    const ProgramRun run =
        ProgramRun::run(SKARNOX_LEVELS_BIN, {"--sheet", out, kLevels + "map1.tmx", kLevels + "map2.tmx"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 maps drawn to " + out + "\n");
    sktest::PngImage sheet;
    std::string error;
    ASSERT_TRUE(sheet.load(out, error)) << error;
    // Level 2 (36 x 27 tiles) is the larger: 1152 / 6 + 8 by 864 / 6 + 8 and the caption's 18 + 14.
    EXPECT_EQ(sheet.width(), 2 * 200);
    EXPECT_EQ(sheet.height(), 152 + 32);
    auto count = [&](eng::Color4 colour, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = x0; x < x1; ++x) n += sheet.at(x, y) == colour;
        return n;
    };
    const eng::Color4 marine{60, 255, 90, 255}, alien{230, 40, 40, 255};
    for (int cell = 0; cell < 2; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(count(marine, cell * 200, cell * 200 + 200), 16) << "one 4 x 4 mark for the marine";
        EXPECT_GE(count(alien, cell * 200, cell * 200 + 200), 3 * 16) << "a mark for each alien";
    }
    // The captions: text on the two lines above each map ("level 1  rooms" and its landmarks),
    // different for the two maps.
    const eng::Color4 background{16, 16, 20, 255};
    std::vector<eng::Color4> captions[2];
    for (int cell = 0; cell < 2; ++cell) {
        int ink = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = cell * 200; x < cell * 200 + 200; ++x) {
                captions[cell].push_back(sheet.at(x, y));
                ink += sheet.at(x, y) != background;
            }
        EXPECT_GT(ink, 400) << "cell " << cell << ": a caption";
    }
    EXPECT_NE(captions[0], captions[1]);

    const ProgramRun missing = ProgramRun::run(SKARNOX_LEVELS_BIN, {"--sheet", out, dir.file("none.tmx")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("skarnox-levels: cannot draw the contact sheet: " + dir.file("none.tmx") + ": ", 0), 0u)
        << missing.err;
    EXPECT_EQ(ProgramRun::run(SKARNOX_LEVELS_BIN, {"--sheet", out}).status, 2);
}

TEST(MapPreview, OtherOrientationsAreRefusedWithOneLine) {
    sktest::TempDir dir;
    for (const char* orientation : {"isometric", "staggered", "hexagonal"}) {
        SCOPED_TRACE(orientation);
        const std::string map =
            dir.write("m.tmx", std::string("<map orientation=\"") + orientation +
                                   "\" width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"16\"/>");
        const ProgramRun run = ProgramRun::run(SKARNOX_LEVELS_BIN, {"--render", map, dir.file("out.png")});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "skarnox-levels: " + map + ": cannot render: orientation '" + orientation + "' is not supported\n");
        EXPECT_FALSE(fs::exists(dir.file("out.png")));
    }
}

}  // namespace
