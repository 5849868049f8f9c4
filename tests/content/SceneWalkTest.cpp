// The names the game opens in place (a layout's frames, its labels' texts) checked by running it:
// a walk through every screen must open every file and frame it asks for, and every text it shows
// must be drawable in the font it is shown in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "BitmapFontFile.h"
#include "GameContent.h"
#include "SceneWalk.h"
#include "game/data/AppContent.h"
#include "game/menus/LevelScene.h"

namespace {

// Log lines of the engine and the game that mean a name led to nothing.
const char* const kMissingContent[] = {
    "SPRITE FRAME NOT FOUND",
    "ANIMATION NOT FOUND",
    "cannot load picture",
    "cannot make texture",
    "Audio: cannot",
    "BMFONT ",
    "PLIST ",
    "ATLAS ",
    "TMX ",
    "LEAVING THE LEVEL",
};

bool contains(const std::vector<std::string>& log, const std::string& text) {
    for (const std::string& line : log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(SceneWalk, ReachesEveryScreenAndFindsEverythingItOpens) {
    const sktest::SceneWalk& walk = sktest::SceneWalk::result();
    // The walk got where it meant to: each screen leaves its mark in the log.
    for (const char* mark : {"HAS SpriteSheet", "BUTTON SOUND OFF", "BUTTON SOUND ON", "LEVEL DONE INIT", "SHOW DIALOG",
                             "SHOW DIALOG COMPLETED", "DONE SHOWING TEXT"})
        EXPECT_TRUE(contains(walk.log, mark)) << mark;
    EXPECT_EQ(walk.levelsPlayed, LevelScene::kLevelCount);
    for (const std::string& line : walk.log)
        for (const char* missing : kMissingContent)
            if (line.find(missing) != std::string::npos) ADD_FAILURE() << line;
}

TEST(SceneWalk, EveryTextShownIsDrawnInItsFont) {
    const sktest::SceneWalk& walk = sktest::SceneWalk::result();
    EXPECT_EQ(walk.unknownFontLabels, 0);
    for (const char* file : AppContent::kFonts) {
        auto texts = walk.textsByFont.find(file);
        ASSERT_NE(texts, walk.textsByFont.end()) << file << " showed nothing";
        std::string error;
        auto font = sktest::BitmapFontFile::load(sktest::GameContent::inPack(file), error);
        ASSERT_TRUE(font) << error;
        std::string characters;
        for (const std::string& text : texts->second) characters += text;
        // A font that shows one figure shows any number.
        if (std::any_of(characters.begin(), characters.end(), [](unsigned char c) { return std::isdigit(c); }))
            characters += "0123456789";
        for (unsigned char c : characters) {
            auto glyph = font->glyphs.find(c);
            ASSERT_NE(glyph, font->glyphs.end()) << file << " lacks '" << c << "'";
            EXPECT_GT(glyph->second.xadvance, 0) << file << " '" << c << "'";
            if (c != ' ') {
                EXPECT_GT(glyph->second.w * glyph->second.h, 0) << file << " '" << c << "' has no picture";
            }
        }
    }
    // The shop's captions are in lower case and its prices carry the gold sign.
    const auto& ammo = walk.textsByFont.at(AppContent::kFontAmmo);
    EXPECT_TRUE(ammo.count("You are master") && ammo.count("add 1000 bullets"));
    const auto& text = walk.textsByFont.at(AppContent::kFontText);
    for (const char* shown : {"MAXIMUM", "SELECTED", "PAUSE", "GAME OVER", "COMPLETED", "KILL ALL ALIEN",
                              "ANTI ALL ALIEN HOLE", "FIND ITEM"})
        EXPECT_EQ(text.count(shown), 1u) << shown;
}

TEST(SceneWalk, TheAmmunitionCountShowsWhollyInsideTheTopBar) {
    const sktest::SceneWalk::Placed& ammo = sktest::SceneWalk::result().ammo;
    ASSERT_FALSE(ammo.text.empty());
    ASSERT_GT(ammo.scale, 0);
    std::string error;
    auto font = sktest::BitmapFontFile::load(sktest::GameContent::inPack(AppContent::kFontAmmo), error);
    ASSERT_TRUE(font) << error;
    const float ceiling = std::min(ammo.barTop, ammo.screenTop);
    for (char c : ammo.text + "0123456789") {
        const sktest::FontGlyph& g = font->glyphs[static_cast<unsigned char>(c)];
        float top = ammo.lineTop - static_cast<float>(g.yoffset) * ammo.scale;
        float bottom = top - static_cast<float>(g.h) * ammo.scale;
        EXPECT_LE(top, ceiling) << "'" << c << "' sticks out above the bar";
        EXPECT_GE(bottom, ammo.barBottom) << "'" << c << "' hangs below the bar";
    }
}
