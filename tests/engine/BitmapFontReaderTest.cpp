/*
 * Checks how text BMFont descriptions become BitmapFontData, by parse() from a string and by
 * load() from a file, where the page images are looked for as well. The tests share one small font
 * text: it is read for its values, loaded with one of its images absent, and extended or cut to
 * show which damage is skipped and which refuses the font. Log lines are checked along with the
 * results, since a damaged font has to be reported in one line.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReaderLogCapture.h"
#include "engine/text/BitmapFontReader.h"
#include "support/TempDir.h"

using eng::BitmapFontData;
using eng::BitmapFontReader;

namespace {

// Two pages, three glyphs (65 is A, 86 is V, 32 is the space) and one kerning pair; the counts in
// the tests below rest on these.
const char* kFont =
    "info face=\"DejaVu Sans Bold\" size=32 bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=38 base=30 scaleW=256 scaleH=256 pages=2 packed=0\n"
    "page id=0 file=\"score_0.png\"\n"
    "page id=1 file=\"score_1.png\"\n"
    "chars count=3\n"
    "char id=65   x=10  y=20  width=18  height=22  xoffset=-1  yoffset=8  xadvance=19  page=0  chnl=15\n"
    "char id=86   x=0   y=0   width=17  height=22  xoffset=0   yoffset=8  xadvance=18  page=1  chnl=15\n"
    "char id=32   x=0   y=0   width=0   height=0   xoffset=0   yoffset=0  xadvance=9   page=0  chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

}  // namespace

TEST(BitmapFontReader, ReadsPagesGlyphsAndKerning) {
    BitmapFontData font;
    ASSERT_TRUE(BitmapFontReader::parse(kFont, "font/score.fnt", font));
    EXPECT_EQ(font.face, "DejaVu Sans Bold");
    EXPECT_EQ(font.size, 32);
    EXPECT_EQ(font.lineHeight, 38);
    EXPECT_EQ(font.base, 30);
    EXPECT_EQ(font.scaleW, 256);
    ASSERT_EQ(font.pages.size(), 2u);
    // Page names are relative to the font's own directory, so score_1.png in font/score.fnt
    // becomes font/score_1.png.
    EXPECT_EQ(font.pages[1].file, "font/score_1.png");
    ASSERT_EQ(font.glyphs.size(), 3u);
    const auto* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->y, 20);
    EXPECT_EQ(a->width, 18);
    EXPECT_EQ(a->height, 22);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 8);
    EXPECT_EQ(a->xAdvance, 19);
    EXPECT_EQ(font.glyph('V')->page, 1);
    EXPECT_EQ(font.kerning('A', 'V'), -2);
    // A kerning pair is ordered: A before V gives -2, while V before A is not listed and gives 0.
    EXPECT_EQ(font.kerning('V', 'A'), 0);
    EXPECT_EQ(font.glyph('Z'), nullptr);
}

TEST(BitmapFontReader, MissingPageFileIsLoggedAndMarked) {
    sktest::TempDir dir;
    dir.write("font/score.fnt", kFont);
    // Just the first of the two pages is written. The load still succeeds, and the absent page is
    // flagged and named in the log.
    dir.write("font/score_0.png", "png bytes");
    ReaderLogCapture log;
    BitmapFontData font;
    ASSERT_TRUE(BitmapFontReader::load(dir.file("font/score.fnt"), font));
    EXPECT_TRUE(font.pages[0].present);
    EXPECT_FALSE(font.pages[1].present);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("score_1.png"), std::string::npos);
    EXPECT_EQ(font.glyphs.size(), 3u);
}

TEST(BitmapFontReader, BadLinesAreSkippedBadFontsRefused) {
    {
        ReaderLogCapture log;
        BitmapFontData font;
        // Six lines are appended and none adds a glyph, while the summary counts five as bad. They
        // are reported together in one line, not one by one.
        ASSERT_TRUE(BitmapFontReader::parse(std::string(kFont) +
                                                "char id=-5 x=1\nchar x=1 y=2\nchar id=9999999 x=0\n"
                                                "page id=900 file=\"x.png\"\n@@garbage\xff line\nchar id=66 x=-4\n",
                                            "a.fnt", font));
        EXPECT_EQ(font.glyphs.size(), 3u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "BMFONT a.fnt: 5 bad lines skipped");
    }
    const std::string good = kFont;
    // Texts that are refused as a whole. The binary one is built with an explicit length because
    // it contains zero bytes, at which a plain C string would end: 5 characters instead of 7.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"no common line", good.substr(good.find("page id=0"))},
        {"too many pages", "common lineHeight=38 base=30 pages=100000\n"},
        {"empty", ""},
        {"binary", std::string("BMF\x03\x01\x00\x00", 7)},
    };
    BitmapFontData keep;
    ASSERT_TRUE(BitmapFontReader::parse(kFont, "good.fnt", keep));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as a copy of the good font, so the three glyphs found after the failure show that
        // a refused text leaves the caller's data alone.
        BitmapFontData font = keep;
        ReaderLogCapture log;
        EXPECT_FALSE(BitmapFontReader::parse(c.text, "bad.fnt", font));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("BMFONT bad.fnt: ", 0), 0u);
        EXPECT_EQ(font.glyphs.size(), 3u);
    }
}
