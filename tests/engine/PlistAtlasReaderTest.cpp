/*
 * Feeds small property lists, built in memory or written to a temporary directory, to the atlas
 * reader and checks the frames, texture name and log lines that result. Two fixtures describe the
 * same two sprites in different key layouts, so one set of expectations serves both. The failure
 * cases derive from the format 2 fixture, and check that one bad frame costs only itself while a
 * bad list fails as a whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReaderLogCapture.h"
#include "engine/atlas/PlistAtlasReader.h"
#include "support/TempDir.h"

using eng::AtlasData;
using eng::PlistAtlasReader;

namespace {

// Both arguments land side by side in the root dictionary, so an empty string leaves that key out
// altogether; the bad-list cases rely on this.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n" +
           frames + metadata + "</dict></plist>\n";
}

// An empty texture omits the textureFileName key instead of writing an empty one, which is how the
// fallback test gets a list without a name.
std::string metadata(int format, const std::string& texture = "sheet.png") {
    std::string m = "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>";
    if (!texture.empty()) m += "<key>textureFileName</key><string>" + texture + "</string>";
    return m + "<key>size</key><string>{256,128}</string></dict>\n";
}

// The spaces inside hero.png's sourceSize are deliberate input: the test expects 36 and 46 from
// it, as from the compact form in the other fixture.
const char* kFormat2Frames =
    "<key>frames</key><dict>\n"
    " <key>hero.png</key><dict>\n"
    "  <key>frame</key><string>{{10,20},{30,40}}</string>\n"
    "  <key>offset</key><string>{1,-2}</string>\n"
    "  <key>rotated</key><true/>\n"
    "  <key>sourceColorRect</key><string>{{4,5},{30,40}}</string>\n"
    "  <key>sourceSize</key><string>{ 36 , 46 }</string>\n"
    " </dict>\n"
    " <key>wall.png</key><dict>\n"
    "  <key>frame</key><string>{{0,0},{32,32}}</string>\n"
    "  <key>offset</key><string>{0,0}</string>\n"
    "  <key>rotated</key><false/>\n"
    "  <key>sourceSize</key><string>{32,32}</string>\n"
    " </dict>\n"
    "</dict>\n";

// Must describe the same sprites, in the same order, as the format 2 fixture, since the test
// indexes frames by position and compares both with the same numbers.
const char* kFormat3Frames =
    "<key>frames</key><dict>\n"
    " <key>hero.png</key><dict>\n"
    "  <key>aliases</key><array><string>hero_alt.png</string></array>\n"
    "  <key>spriteOffset</key><string>{1,-2}</string>\n"
    "  <key>spriteSize</key><string>{30,40}</string>\n"
    "  <key>spriteSourceSize</key><string>{36,46}</string>\n"
    "  <key>textureRect</key><string>{{10,20},{30,40}}</string>\n"
    "  <key>textureRotated</key><true/>\n"
    " </dict>\n"
    " <key>wall.png</key><dict>\n"
    "  <key>aliases</key><array/>\n"
    "  <key>spriteOffset</key><string>{0,0}</string>\n"
    "  <key>spriteSourceSize</key><string>{32,32}</string>\n"
    "  <key>textureRect</key><string>{{0,0},{32,32}}</string>\n"
    "  <key>textureRotated</key><false/>\n"
    " </dict>\n"
    "</dict>\n";

}  // namespace

TEST(PlistAtlasReader, FormatsTwoAndThreeGiveTheSameFrames) {
    for (auto [format, frames] : {std::pair{2, kFormat2Frames}, std::pair{3, kFormat3Frames}}) {
        SCOPED_TRACE(format);
        AtlasData atlas;
        ASSERT_TRUE(PlistAtlasReader::parse(plist(frames, metadata(format)), "texture/sheet.plist", atlas));
        EXPECT_EQ(atlas.format, format);
        EXPECT_EQ(atlas.textureFile, "sheet.png");
        ASSERT_EQ(atlas.frames.size(), 2u);
        const auto& hero = atlas.frames[0];
        EXPECT_EQ(hero.name, "hero.png");
        EXPECT_EQ(hero.x, 10);
        EXPECT_EQ(hero.y, 20);
        EXPECT_EQ(hero.width, 30);
        EXPECT_EQ(hero.height, 40);
        EXPECT_TRUE(hero.rotated);
        EXPECT_EQ(hero.offsetX, 1);
        EXPECT_EQ(hero.offsetY, -2);
        EXPECT_EQ(hero.sourceWidth, 36);
        EXPECT_EQ(hero.sourceHeight, 46);
        EXPECT_FALSE(atlas.frames[1].rotated);
        EXPECT_EQ(atlas.frames[1].name, "wall.png");
    }
}

TEST(PlistAtlasReader, AliasesAndTextureNameFallback) {
    AtlasData atlas;
    ASSERT_TRUE(PlistAtlasReader::parse(plist(kFormat3Frames, metadata(3, "")), "texture/npcs.plist", atlas));
    // With no name in the metadata, the list's own path supplies it: texture/npcs.plist loses its
    // directory and swaps its extension, giving npcs.png.
    EXPECT_EQ(atlas.textureFile, "npcs.png");
    EXPECT_EQ(atlas.frames[0].aliases, std::vector<std::string>{"hero_alt.png"});
}

TEST(PlistAtlasReader, MalformedFrameIsSkippedOthersKept) {
    std::string frames = kFormat2Frames;
    // 17 is the length of the text searched for, which first occurs as hero.png's frame; the
    // replacement lacks a height. The rest of the list stays well formed.
    frames.replace(frames.find("{{10,20},{30,40}}"), 17, "{{10,20},{30}}");
    ReaderLogCapture log;
    AtlasData atlas;
    ASSERT_TRUE(PlistAtlasReader::parse(plist(frames, metadata(2)), "a.plist", atlas));
    ASSERT_EQ(atlas.frames.size(), 1u);
    EXPECT_EQ(atlas.frames[0].name, "wall.png");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("hero.png"), std::string::npos);
}

TEST(PlistAtlasReader, BadListsGiveOneLogLineAndLeaveTheAtlasUntouched) {
    const std::string good = plist(kFormat2Frames, metadata(2));
    // The truncated case loses 40 characters: 33 of closing tags and newlines and 7 of the size
    // text, so it ends at "{2" with its frames complete but the root still open.
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 40)},
        {"no frames", plist("", metadata(2))},
        {"frames not a dictionary", plist("<key>frames</key><array/>", metadata(2))},
        {"format 0", plist(kFormat2Frames, metadata(0))},
        {"no metadata", plist(kFormat2Frames, "")},
        {"not a plist", "<map/>"},
        {"empty", ""},
    };
    AtlasData keep;
    ASSERT_TRUE(PlistAtlasReader::parse(good, "good.plist", keep));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a filled copy shows that a failed parse neither clears nor partly
        // overwrites the caller's atlas.
        AtlasData atlas = keep;
        ReaderLogCapture log;
        EXPECT_FALSE(PlistAtlasReader::parse(c.xml, "bad.plist", atlas));
        ASSERT_EQ(log.lines.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(log.lines[0].rfind("PLIST bad.plist: ", 0), 0u) << log.lines[0];
        EXPECT_EQ(atlas.frames.size(), 2u);
    }
}

TEST(PlistAtlasReader, LoadsFromFile) {
    sktest::TempDir dir;
    dir.write("t/sheet.plist", plist(kFormat2Frames, metadata(2)));
    AtlasData atlas;
    ASSERT_TRUE(PlistAtlasReader::load(dir.file("t/sheet.plist"), atlas));
    EXPECT_EQ(atlas.frames.size(), 2u);
    // Capturing starts after the successful load, so the single line counted comes from the
    // missing file.
    ReaderLogCapture log;
    EXPECT_FALSE(PlistAtlasReader::load(dir.file("t/none.plist"), atlas));
    EXPECT_EQ(log.lines.size(), 1u);
}
