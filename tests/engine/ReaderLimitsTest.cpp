// Inputs that once made the map reader overflow its arithmetic or its stack. Each must be refused
// with one log line and leave the caller's map as it was.
#include <gtest/gtest.h>

#include <string>

#include "ReaderLogCapture.h"
#include "engine/tilemap/TmxReader.h"

namespace {

std::string mapWithTileset(const std::string& tilesetAttributes, const std::string& image) {
    return "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" name=\"t\" " +
           tilesetAttributes + ">" + image + "</tileset></map>";
}

std::string nestedGroups(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<group>";
        close += "</group>";
    }
    return "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">" + open + close + "</map>";
}

}  // namespace

TEST(ReaderLimits, MapsBeyondTheReadersLimitsAreRefusedCleanly) {
    const std::string picture = "<image source=\"t.png\" width=\"64\" height=\"64\"/>";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"huge tile and spacing", mapWithTileset("tilewidth=\"2147483647\" tileheight=\"8\" spacing=\"2147483647\"", picture)},
        {"huge margin", mapWithTileset("tilewidth=\"8\" tileheight=\"8\" margin=\"2147483647\"", picture)},
        {"huge picture", mapWithTileset("tilewidth=\"1\" tileheight=\"1\"",
                                        "<image source=\"t.png\" width=\"2147483647\" height=\"2147483647\"/>")},
        {"more tiles than gids", mapWithTileset("tilewidth=\"1\" tileheight=\"1\"",
                                                "<image source=\"t.png\" width=\"65536\" height=\"65536\"/>")},
        {"huge columns", mapWithTileset("tilewidth=\"8\" tileheight=\"8\" columns=\"2147483647\"", picture)},
        {"groups nested without end", nestedGroups(100000)},
    };
    const std::string good = mapWithTileset("tilewidth=\"8\" tileheight=\"8\" spacing=\"2\" margin=\"1\"", picture);
    eng::TmxMapData keep;
    ASSERT_TRUE(eng::TmxReader::parse(good, "good.tmx", keep));
    ASSERT_EQ(keep.tilesets.at(0).columns, 6);
    eng::TmxMapData deep;
    EXPECT_TRUE(eng::TmxReader::parse(nestedGroups(64), "deep.tmx", deep));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::TmxMapData map = keep;
        ReaderLogCapture log;
        EXPECT_FALSE(eng::TmxReader::parse(c.xml, "bad.tmx", map));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("TMX bad.tmx: ", 0), 0u) << log.lines[0];
        EXPECT_EQ(map.tilesets.size(), 1u);
        EXPECT_EQ(map.tilesets.at(0).columns, 6);
    }
}
