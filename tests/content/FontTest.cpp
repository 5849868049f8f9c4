/*
 * Reads the game's bitmap fonts and holds them against their page pictures and the layouts they
 * serve. The first test follows each font from its description to its page and then to the pixels
 * of each required character. The second adds up character advances to see that certain words fit
 * their places. Each test loads what it needs itself.
 */
#include <gtest/gtest.h>

#include "BitmapFontFile.h"
#include "GameContent.h"
#include "support/PngImage.h"

TEST(BitmapFonts, CoverEveryCharacterWithGlyphsInsideAnExistingPage) {
    for (const std::string& name : sktest::GameContent::fontFiles()) {
        std::string error;
        auto font = sktest::BitmapFontFile::load(sktest::GameContent::inPack(name), error);
        // An assertion rather than an expectation, since everything after it dereferences font.
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->pages, 1) << name;
        EXPECT_GT(font->lineHeight, 0) << name;
        EXPECT_GT(font->base, 0) << name;
        EXPECT_LE(font->base, font->lineHeight) << name;
        ASSERT_EQ(font->pageFiles.count(0), 1u) << name;
        sktest::PngImage page;
        // Keeps the trailing slash: "resources/font/fontText.fnt" gives "resources/font/". Without
        // a slash, npos + 1 wraps to 0 and the folder is empty.
        std::string dir = name.substr(0, name.rfind('/') + 1);
        ASSERT_TRUE(page.load(sktest::GameContent::inPack(dir + font->pageFiles[0]), error)) << error;
        EXPECT_EQ(page.width(), font->scaleW) << name;
        EXPECT_EQ(page.height(), font->scaleH) << name;
        for (char c : sktest::GameContent::fontCharacters()) {
            // The cast keeps the key from going negative where char is signed.
            auto it = font->glyphs.find(static_cast<unsigned char>(c));
            ASSERT_NE(it, font->glyphs.end()) << name << " lacks '" << c << "'";
            const sktest::FontGlyph& g = it->second;
            EXPECT_GT(g.xadvance, 0) << name << " '" << c << "'";
            // Right and bottom edges are exclusive, so a glyph at x 250 and 6 wide just fits a
            // page of 256.
            EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= page.width() && g.y + g.h <= page.height())
                << name << " '" << c << "' outside its page";
            // A space needs an advance but no pixels.
            if (c != ' ') {
                ASSERT_GT(g.w * g.h, 0) << name << " '" << c << "' has no picture";
                EXPECT_GT(page.coverage({g.x, g.y, g.w, g.h}), 0.05) << name << " '" << c << "' is blank";
                EXPECT_LE(g.yoffset + g.h, font->lineHeight + 2) << name << " '" << c << "' hangs below its line";
            }
        }
    }
}

TEST(BitmapFonts, ScoreAndTextFontsAreSizedForTheirLayouts) {
    // "MONEY" at (20, 20) must end before the money figure at (130, 20).
    std::string error;
    auto score = sktest::BitmapFontFile::load(sktest::GameContent::inPack("resources/font/fontScore.fnt"), error);
    ASSERT_TRUE(score) << error;
    int width = 0;
    for (char c : std::string("MONEY")) width += score->glyphs[c].xadvance;
    // 130 - 20 leaves 110 for five letters, 22 each on average; the lower bound of 60 asks for at
    // least 12 each.
    EXPECT_LE(width, 110);
    EXPECT_GE(width, 60);
    // A price label at half size fits inside the 120-wide purchase button.
    auto text = sktest::BitmapFontFile::load(sktest::GameContent::inPack("resources/font/fontText.fnt"), error);
    ASSERT_TRUE(text) << error;
    int price = 0;
    for (char c : std::string("MAXIMUM")) price += text->glyphs[c].xadvance;
    // A sum of 232 at half size gives exactly 116, which leaves 4 of the button's 120.
    EXPECT_LE(price * 0.5, 116);
}
