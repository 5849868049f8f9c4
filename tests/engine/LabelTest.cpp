/*
 * Checks text labels by size and by pixel. A small bitmap font goes into the harness's temp
 * directory, labels are made from it, and their content size is compared with sums of the font's
 * advances worked out by hand. A screenshot then shows whether each glyph's colour lands where the
 * metrics put it. Font numbers, painted pictures and sampled points depend on one another, so a
 * change to one means reworking the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestPicture.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "support/Harness.h"
#include "support/PngImage.h"

using eng::Color4;

namespace {

constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kBlack{0, 0, 0, 255};

// Two pages: 'A' is a red 10 x 20 block on page 0, 'V' a blue one on page 1. Line height 30,
// glyphs 5 below the line top, advance 12, and the pair "AV" kerned by -2.
std::string fontText(const std::string& page1) {
    // The name of page 1 is a parameter so that the same metrics can go with a picture that exists
    // or with one that does not. Each char's x, y, width and height must match the block painted
    // for it in the Fonts constructor.
    return "info face=\"Test\" size=20\n"
           "common lineHeight=30 base=25 scaleW=32 scaleH=32 pages=2\n"
           "page id=0 file=\"p0.png\"\n"
           "page id=1 file=\"" +
           page1 +
           "\"\n"
           "chars count=3\n"
           "char id=65 x=0 y=0 width=10 height=20 xoffset=1 yoffset=5 xadvance=12 page=0\n"
           "char id=86 x=4 y=4 width=10 height=20 xoffset=1 yoffset=5 xadvance=12 page=1\n"
           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n"
           "kerning first=65 second=86 amount=-2\n";
}

struct Fonts {
    sktest::Harness harness;
    std::string font, brokenFont;

    Fonts() {
        const auto& dir = harness.tempDir();
        writePicture(dir.file("p0.png"), 32, 32, {{0, 0, 10, 20, kRed}});
        writePicture(dir.file("p1.png"), 32, 32, {{4, 4, 10, 20, kBlue}});
        font = dir.write("test.fnt", fontText("p1.png"));
        brokenFont = dir.write("broken.fnt", fontText("gone.png"));
    }

    sktest::PngImage show(eng::Label* label) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(label);
        harness.runScene(scene);
        harness.step();
        sktest::PngImage shot = harness.screenshot();
        // An ASSERT would not compile here: gtest's fatal checks return without a value, and this
        // function has to return the picture.
        EXPECT_EQ(shot.width(), 800) << "no screenshot";
        return shot;
    }
};

}  // namespace

TEST(Label, LaysOutWithKerningAndDrawsGlyphsFromSeveralPages) {
    Fonts f;
    eng::Label* label = eng::Label::create("AV", f.font);
    ASSERT_NE(label, nullptr);
    // 12 + (12 - 2) = 22 wide, one line of 30.
    EXPECT_EQ(label->contentSize(), eng::Size(22, 30));
    label->setString("AV A\nV");
    EXPECT_EQ(label->string(), "AV A\nV");
    // The first line is A 12, V 12 - 2, space 8 and A 12, which makes 42; the second has only V's
    // 12. The widest line sets the width, and two lines of 30 give 60.
    EXPECT_EQ(label->contentSize(), eng::Size(42, 60));
    label->setString("AV");
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    label->setScale(2);
    sktest::PngImage shot = f.show(label);
    // Scene (100, 100) is screen row 380. A: x 1..11 and line top 30 - 5 - 20 = 5..25, doubled.
    EXPECT_EQ(shot.at(100 + 2 * 6, 380 - 2 * 15), kRed);
    // V starts at pen 12 - 2 = 10, plus offset 1: x 11..21.
    EXPECT_EQ(shot.at(100 + 2 * 18, 380 - 2 * 15), kBlue);
    EXPECT_EQ(shot.at(100 + 2 * 6, 380 - 2 * 2), kBlack);   // below the glyphs
    EXPECT_EQ(shot.at(100 + 2 * 6, 380 - 2 * 28), kBlack);  // above them
}

TEST(Label, MissingPageFileDrawsTheRestAndAMissingFontGivesNull) {
    Fonts f;
    eng::Label* label = eng::Label::create("AV", f.brokenFont);
    ASSERT_NE(label, nullptr);
    size_t pageLines = 0;
    for (const auto& line : f.harness.logLines()) pageLines += line.find("gone.png") != std::string::npos;
    EXPECT_GE(pageLines, 1u);
    // The size comes from the advances in the font text, so it is the same 22 x 30 without the
    // second picture.
    EXPECT_EQ(label->contentSize(), eng::Size(22, 30));
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    label->setScale(2);
    sktest::PngImage shot = f.show(label);
    EXPECT_EQ(shot.at(100 + 2 * 6, 380 - 2 * 15), kRed);
    EXPECT_EQ(shot.at(100 + 2 * 18, 380 - 2 * 15), kBlack);

    EXPECT_EQ(eng::Label::create("x", f.harness.tempDir().file("none.fnt")), nullptr);
    // Characters the font lacks, and broken UTF-8, take no room.
    eng::Label* odd = eng::Label::create(
        "A\xc3"
        "Z\xe2\x82\xac",
        f.font);
    // 0xC3 opens a two-byte sequence that Z does not complete, Z itself is not in the font, and
    // the last three bytes are the euro sign, also absent. Only A's advance of 12 counts.
    EXPECT_EQ(odd->contentSize(), eng::Size(12, 30));
}
