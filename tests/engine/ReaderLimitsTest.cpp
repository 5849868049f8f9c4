// Inputs that once made the map reader overflow its arithmetic or its stack. Each must be refused
// with one log line and leave the caller's map as it was.
#include <gtest/gtest.h>

#include <string>

#include "ReaderLogCapture.h"
#include "engine/tilemap/TmxReader.h"

namespace {

// Builds small TMX maps as text, each with one property pushed to or past a limit, and hands them
// to TmxReader::parse while a ReaderLogCapture collects the log. An accepted map must log nothing.
// A refused one must return false, log exactly one line and leave the map passed in without
// partial results. Accepted maps just inside some limits show that the reader isn't simply
// refusing everything.
std::string mapWithTileset(const std::string& tilesetAttributes, const std::string& image) {
    return "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" name=\"t\" " +
           tilesetAttributes + ">" + image + "</tileset></map>";
}

// Every opened group is closed again, so the XML is well formed at any depth and only the nesting
// can be the reason for a refusal.
std::string nestedGroups(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<group>";
        close += "</group>";
    }
    return "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">" + open + close + "</map>";
}

std::string mapWithObjects(const std::string& objects, int count = 1) {
    std::string group;
    for (int i = 0; i < count; ++i) group += objects;
    return "<map width=\"10\" height=\"10\" tilewidth=\"32\" tileheight=\"32\"><objectgroup name=\"mission\">" + group +
           "</objectgroup></map>";
}

}  // namespace

TEST(ReaderLimits, ObjectsMustBeFewAndNearTheMap) {
    // The object maps are 10 tiles of 32, so 320 pixels each way: y 330 lies 10 past the edge and
    // x -4 lies 4 before it, and both still read. 1024 and 1025 objects sit on either side of the
    // count limit. The last case has no objects, so its size alone is refused.
    const struct {
        const char* what;
        std::string xml;
        bool reads;
    } cases[] = {
        {"as many objects as allowed", mapWithObjects("<object x=\"1\" y=\"1\"/>", 1024), true},
        {"one past the edge, as editors allow", mapWithObjects("<object x=\"-4\" y=\"330\" width=\"16\"/>"), true},
        {"one object too many", mapWithObjects("<object x=\"1\" y=\"1\"/>", 1025), false},
        {"x of 3e9", mapWithObjects("<object x=\"3e9\" y=\"1\"/>"), false},
        {"y of infinity", mapWithObjects("<object x=\"1\" y=\"inf\"/>"), false},
        {"width not a number", mapWithObjects("<object x=\"1\" y=\"1\" width=\"nan\"/>"), false},
        {"height of -1e300", mapWithObjects("<object x=\"1\" y=\"1\" height=\"-1e300\"/>"), false},
        {"4096 x 4096 tiles", "<map width=\"4096\" height=\"4096\" tilewidth=\"32\" tileheight=\"32\"/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::TmxMapData map;
        // Made anew for each case, and before parse runs, so the count below covers this one
        // parse.
        ReaderLogCapture log;
        EXPECT_EQ(eng::TmxReader::parse(c.xml, "bad.tmx", map), c.reads);
        EXPECT_EQ(log.lines.size(), c.reads ? 0u : 1u);
        if (!c.reads) {
            EXPECT_TRUE(map.objectGroups.empty());
        }
    }
}

TEST(ReaderLimits, MapsBeyondTheReadersLimitsAreRefusedCleanly) {
    const std::string picture = "<image source=\"t.png\" width=\"64\" height=\"64\"/>";
    // Values picked to break 32-bit sums and products: 2147483647 plus itself no longer fits a
    // signed int, and 65536 x 65536 one-pixel tiles make 2^32, which would wrap to 0.
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"huge tile and spacing",
         mapWithTileset("tilewidth=\"2147483647\" tileheight=\"8\" spacing=\"2147483647\"", picture)},
        {"huge margin", mapWithTileset("tilewidth=\"8\" tileheight=\"8\" margin=\"2147483647\"", picture)},
        {"huge picture", mapWithTileset("tilewidth=\"1\" tileheight=\"1\"",
                                        "<image source=\"t.png\" width=\"2147483647\" height=\"2147483647\"/>")},
        {"more tiles than gids", mapWithTileset("tilewidth=\"1\" tileheight=\"1\"",
                                                "<image source=\"t.png\" width=\"65536\" height=\"65536\"/>")},
        {"huge columns", mapWithTileset("tilewidth=\"8\" tileheight=\"8\" columns=\"2147483647\"", picture)},
        {"groups nested without end", nestedGroups(100000)},
    };
    // No columns are given, so they follow from the picture: six tiles of 8 with five gaps of 2
    // take 58 pixels, 59 with the margin, and a seventh would need 10 more than the 64 allow.
    const std::string good = mapWithTileset("tilewidth=\"8\" tileheight=\"8\" spacing=\"2\" margin=\"1\"", picture);
    eng::TmxMapData keep;
    ASSERT_TRUE(eng::TmxReader::parse(good, "good.tmx", keep));
    ASSERT_EQ(keep.tilesets.at(0).columns, 6);
    eng::TmxMapData deep;
    EXPECT_TRUE(eng::TmxReader::parse(nestedGroups(64), "deep.tmx", deep));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy of a filled map, so a refused parse that cleared or half replaced it would
        // show in the tileset checks below.
        eng::TmxMapData map = keep;
        ReaderLogCapture log;
        EXPECT_FALSE(eng::TmxReader::parse(c.xml, "bad.tmx", map));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("TMX bad.tmx: ", 0), 0u) << log.lines[0];
        EXPECT_EQ(map.tilesets.size(), 1u);
        EXPECT_EQ(map.tilesets.at(0).columns, 6);
    }
}
