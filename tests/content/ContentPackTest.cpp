/*
 * Checks the generated content pack on disk: every listed file is there under its exact name and
 * holds data, the pictures decode and show something, the tileset keeps its grid, and the
 * generator repeats itself byte for byte. File names come from GameContent and pixel questions go
 * to PngImage. Only the last test runs the generator, into a temporary folder, and sets each file
 * it wrote against the pack.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameContent.h"
#include "game/menus/LevelScene.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened comes back as an empty string, not as an error.
std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ContentPack, EveryFileTheGameOpensIsThereWithItsExactName) {
    // A level map or its tileset the game could not find would not even list its files.
    EXPECT_EQ(sktest::GameContent::mapFiles().size(), static_cast<size_t>(LevelScene::kLevelCount));
    EXPECT_FALSE(sktest::GameContent::tilesetFiles().empty());
    for (const std::string& name : sktest::GameContent::allFiles()) {
        // The exact spelling matters on a case-sensitive file system ("fire1.WAV", "fire3.wav").
        fs::path p = sktest::GameContent::inPack(name);
        // Asking whether the path exists would accept a wrong spelling on a file system that
        // ignores case, so the folder's own entries are compared.
        bool found = false;
        for (const auto& e : fs::directory_iterator(p.parent_path()))
            found = found || e.path().filename() == p.filename();
        EXPECT_TRUE(found) << name;
        // file_size() throws for a missing file; taking 0 instead lets the check fail and the loop
        // go on to the next name.
        EXPECT_GT(fs::exists(p) ? fs::file_size(p) : 0u, 0u) << name;
    }
}

TEST(ContentPack, EveryPictureLoadsAndIsDrawn) {
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(SKARNOX_CONTENT_DIR)) {
        if (e.path().extension() != ".png") continue;
        sktest::PngImage img;
        std::string error;
        ASSERT_TRUE(img.load(e.path().string(), error)) << error;
        EXPECT_GT(img.coverage({0, 0, img.width(), img.height()}), 0.02) << e.path() << " is blank";
        ++checked;
    }
    // Without a lower bound an empty pack would pass, as the loop would have nothing to check.
    EXPECT_GE(checked, 11);
}

TEST(ContentPack, TilesetIsEightByEightTilesOf32WithOverlaysOnTheDecorRows) {
    sktest::PngImage img;
    std::string error;
    ASSERT_TRUE(img.load(sktest::GameContent::inPack("resources/tileset/tileset.png"), error)) << error;
    ASSERT_EQ(img.width(), 256);
    ASSERT_EQ(img.height(), 256);
    for (int id = 0; id < 64; ++id) {
        // Ids run row by row: id 19 is column 3 of row 2, so its square starts at x 96, y 64, and
        // it is tested as an overlay.
        sktest::PixelRect r{(id % 8) * 32, (id / 8) * 32, 32, 32};
        const int row = id / 8;
        if (row == 2 || row == 5) {
            // Floor markings lie over whatever floor is beneath: drawn, but mostly see-through.
            EXPECT_GT(img.coverage(r), 0.03) << "overlay " << id << " is empty";
            EXPECT_LT(img.coverage(r), 0.9) << "overlay " << id << " would hide the floor";
        } else {
            EXPECT_EQ(img.coverage(r), 1.0) << "tile " << id << " has holes";
        }
    }
    // Walls (rows 1, 3 and 7) must read differently from their floors (rows 0 and 4), and the
    // wall styles from each other.
    auto rowColour = [&](int row) {
        // One figure for a whole row, saturation plus brightness: a row at 40 and 100 gives 140,
        // and its counterpart must then be below 130 or above 150.
        return img.saturation({0, row * 32, 256, 32}) + img.brightness({0, row * 32, 256, 32});
    };
    EXPECT_GT(std::abs(rowColour(1) - rowColour(0)), 10);
    EXPECT_GT(std::abs(rowColour(3) - rowColour(1)), 10);
    EXPECT_GT(std::abs(rowColour(7) - rowColour(4)), 10);
    EXPECT_GT(std::abs(rowColour(4) - rowColour(0)), 10) << "caves have a palette of their own";
}

TEST(ContentPack, GeneratingAgainGivesTheSameBytes) {
    sktest::TempDir dir;
    // The quotes keep a path with spaces in one piece when the shell splits the command.
    std::string cmd = std::string("\"") + SKARNOX_CONTENTGEN + "\" \"" + dir.path() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), dir.path());
        EXPECT_EQ(bytes(e.path()), bytes(fs::path(SKARNOX_CONTENT_DIR) / rel)) << rel << " differs between runs";
        ++compared;
    }
    EXPECT_GE(compared, 30);
}
