/*
 * Checks that TMX text becomes the expected map data and that malformed text is refused. The
 * helpers build input from the inside out: a list of gids becomes bytes, optionally compressed,
 * then base64 or CSV text, which layerXml wraps in a layer and mapXml in a whole map. Most tests
 * hand that string straight to TmxReader::parse; those for external tilesets and a missing file go
 * through TmxReader::load. Where log output matters, a ReaderLogCapture is started before the call
 * and its lines are counted afterwards. The last test calls the base64 decoder directly.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ReaderLogCapture.h"
#include "engine/tilemap/TileDataDecoder.h"
#include "engine/tilemap/TmxReader.h"
#include "support/TempDir.h"

using eng::TmxMapData;
using eng::TmxReader;

namespace {

// Twenty gids for the default 5 x 4 map, row-major from the top; the two per line here are not map
// rows. Index 5, the flipped 6, is therefore column 0 of row 1. Empty cells (0) and flip flags are
// mixed in so that an encoding which loses either is noticed. The length must stay equal to the
// default width times height, or the tests that expect success fail.
const std::vector<uint32_t> kTiles = {1,  2,
                                      3,  0,
                                      5,  6 | eng::kTileFlipHorizontal,
                                      7,  8,
                                      9,  10,
                                      11, 12,
                                      0,  0,
                                      4,  4 | eng::kTileFlipVertical | eng::kTileFlipDiagonal,
                                      17, 18,
                                      19, 20};

// Gives four bytes per gid, lowest byte first, whatever the byte order of the machine running the
// test. kTiles becomes 80 bytes.
std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string bytes;
    for (uint32_t g : gids)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((g >> (8 * i)) & 0xFF));
    return bytes;
}

// Turns three bytes into four characters, then pads a tail of one byte with two '=' and a tail of
// two with one. The 80 bytes of kTiles are 26 full groups and 2 bytes over, so they end in one
// '='.
std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // The uint8_t casts matter where char is signed: a byte such as 0xFF would otherwise be
        // sign-extended and spill into its neighbours' bits.
        uint32_t v = uint8_t(in[i]) << 16 | uint8_t(in[i + 1]) << 8 | uint8_t(in[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(abc[(v >> s) & 63]);
    }
    // The loop stops with i at the first byte not yet written, so its distance from the end is the
    // tail's length: 0, 1 or 2.
    if (i + 1 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16;
        out += {abc[v >> 18], abc[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16 | uint8_t(in[i + 1]) << 8;
        out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], '='};
    }
    return out;
}

// windowBits 15 writes a zlib stream, 31 a gzip one.
std::string compress(const std::string& in, int windowBits) {
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream, because the bound depends on its settings. With
    // room for the worst case, the single deflate call with Z_FINISH below can write the whole
    // stream.
    std::string out(deflateBound(&s, in.size()) + 32, '\0');
    // The const_cast is there because zlib's next_in is by default a pointer to non-const; deflate
    // does not write to its input.
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes really written; trailing
    // zeros would otherwise become part of the payload.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Lays the gids out with a newline before the first row and after each row. A comma follows every
// gid but the last, row ends included, so width 5 gives "\n1,2,3,0,5,\n" and so on. Some bad-input
// cases cut or edit this text by position and rely on that leading newline.
std::string csv(const std::vector<uint32_t>& gids, int width) {
    std::string out = "\n";
    for (size_t i = 0; i < gids.size(); ++i) {
        out += std::to_string(gids[i]);
        if (i + 1 < gids.size()) out += ",";
        if ((i + 1) % width == 0) out += "\n";
    }
    return out;
}

// Builds a map with one embedded tileset of 160 x 128 pixels, which is 5 x 4 tiles and so covers
// gids 1 to 20. The tile argument changes the map's grid but not the tileset's own 32 px tiles.
// Layers come before rest, and both are pasted in as raw XML.
std::string mapXml(const std::string& layers, const std::string& rest = "", int w = 5, int h = 4, int tile = 32) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" tilewidth=\"" + std::to_string(tile) +
           "\" tileheight=\"" + std::to_string(tile) +
           "\" infinite=\"0\">\n"
           " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"20\" "
           "columns=\"5\"><image source=\"ground.png\" width=\"160\" height=\"128\"/></tileset>\n" +
           layers + rest + "</map>\n";
}

// dataAttrs is joined directly to "<data", so it must be empty or begin with a space. Left empty,
// it gives a plain data element, as needed for tile elements.
std::string layerXml(const std::string& dataAttrs, const std::string& payload, const std::string& name = "floor",
                     int w = 5, int h = 4) {
    return " <layer id=\"1\" name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><data" + dataAttrs + ">" + payload + "</data></layer>\n";
}

}  // namespace

TEST(TmxReader, EveryTileEncodingGivesTheSameTiles) {
    std::string tileElements;
    for (uint32_t g : kTiles) tileElements += "<tile gid=\"" + std::to_string(g) + "\"/>";
    const std::string raw = littleEndian(kTiles);
    struct Case {
        const char* what;
        std::string layer;
    } cases[] = {
        {"csv", layerXml(" encoding=\"csv\"", csv(kTiles, 5))},
        {"base64", layerXml(" encoding=\"base64\"", "\n   " + base64(raw) + "\n  ")},
        {"zlib", layerXml(" encoding=\"base64\" compression=\"zlib\"", base64(compress(raw, 15)))},
        {"gzip", layerXml(" encoding=\"base64\" compression=\"gzip\"", base64(compress(raw, 31)))},
        {"xml", layerXml("", tileElements)},
    };
    // The path need not exist: the text is passed in, and its tileset is embedded with a declared
    // picture size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TmxMapData map;
        ASSERT_TRUE(TmxReader::parse(mapXml(c.layer), "levels/a.tmx", map));
        ASSERT_EQ(map.layers.size(), 1u);
        EXPECT_EQ(map.layers[0].name, "floor");
        EXPECT_EQ(map.layers[0].gids, kTiles);
        EXPECT_EQ(map.layers[0].gidAt(0, 1), 6u | eng::kTileFlipHorizontal);
        EXPECT_EQ(map.width, 5);
        EXPECT_EQ(map.height, 4);
        EXPECT_EQ(map.tileWidth, 32);
        EXPECT_EQ(map.tileHeight, 32);
        // The gid looked up still carries its flip flag, so this also checks that tilesetFor finds
        // the tileset in spite of it.
        EXPECT_EQ(map.tilesetFor(map.layers[0].gidAt(0, 1))->name, "ground");
    }
}

// The file measures y downwards from the top, the reader gives the bottom edge measured upwards:
// map height - y - object height. The first object gives 640 - 100 - 64 = 476, the second 640 - 0
// - 10 = 630.
TEST(TmxReader, ObjectsAreDeliveredInTheBottomLeftFrame) {
    // 10 x 10 tiles of 64 px: 640 px high.
    const std::string groups =
        " <objectgroup id=\"2\" name=\"rects\">\n"
        "  <object id=\"1\" x=\"100.75\" y=\"100\" width=\"31\" height=\"64\"/>\n"
        "  <object id=\"2\" name=\"door\" type=\"exit\" x=\"0\" y=\"0\" width=\"640\" height=\"10\"/>\n"
        "  <object id=\"3\" gid=\"1\" x=\"64\" y=\"640\" width=\"32\" height=\"32\"/>\n"
        "  <object id=\"4\" x=\"5\" y=\"6\"><point/></object>\n"
        " </objectgroup>\n";
    TmxMapData map;
    ASSERT_TRUE(TmxReader::parse(mapXml("", groups, 10, 10, 64), "a.tmx", map));
    const auto* rects = map.objectGroup("rects");
    ASSERT_NE(rects, nullptr);
    ASSERT_EQ(rects->objects.size(), 4u);
    const eng::TmxObject& wall = rects->objects[0];
    EXPECT_EQ(wall.id, 1);
    EXPECT_DOUBLE_EQ(wall.x, 100.75);
    EXPECT_EQ(wall.y, 476);
    EXPECT_EQ(wall.width, 31);
    EXPECT_EQ(wall.height, 64);
    EXPECT_FALSE(wall.tile);
    EXPECT_EQ(rects->objects[1].y, 630);
    EXPECT_EQ(rects->objects[1].name, "door");
    EXPECT_EQ(rects->objects[1].type, "exit");
    EXPECT_TRUE(rects->objects[1].properties.empty());
    // A tile object is anchored at its bottom edge in the file.
    EXPECT_TRUE(rects->objects[2].tile);
    // The height is not subtracted for a tile object: 640 - 640 = 0. Treating it like a rectangle
    // would give -32.
    EXPECT_EQ(rects->objects[2].y, 0);
    // A point has no size in the file, so its height counts as 0: 640 - 6 = 634.
    EXPECT_EQ(rects->objects[3].y, 634);
    EXPECT_EQ(rects->objects[3].width, 0);
}

// The declared type and the text together decide the kind of value: "120" declared int is a
// number, while "-3" with no type stays text yet still reads as -3.
TEST(TmxReader, PropertiesDeclaredAsNumbersAreNumbersAndTheRestText) {
    const std::string groups =
        " <objectgroup name=\"rects\"/>\n"
        " <objectgroup name=\"gift\">\n"
        "  <object id=\"1\" x=\"32\" y=\"32\" width=\"32\" height=\"32\">\n"
        "   <properties><property name=\"vip\" value=\"true\"/></properties>\n"
        "  </object>\n"
        " </objectgroup>\n"
        " <objectgroup name=\"mission\">\n"
        "  <properties><property name=\"type\" value=\"Killing\"/></properties>\n"
        "  <object id=\"2\" x=\"0\" y=\"0\" width=\"32\" height=\"32\">\n"
        "   <properties>\n"
        "    <property name=\"hole\" value=\"\"/>\n"
        "    <property name=\"heath\" type=\"int\" value=\"120\"/>\n"
        "    <property name=\"loop\" value=\"-3\"/>\n"
        "    <property name=\"num\" value=\"7 aliens\"/>\n"
        "    <property name=\"radius\" type=\"int\" value=\"abc\"/>\n"
        "    <property name=\"max\" type=\"float\" value=\"2.5\"/>\n"
        "    <property name=\"min\" type=\"int\" value=\"1e3\"/>\n"
        "    <property name=\"big\" type=\"int\" value=\"2147483648\"/>\n"
        "    <property name=\"note\">two\nlines</property>\n"
        "   </properties>\n"
        "  </object>\n"
        " </objectgroup>\n";
    TmxMapData map;
    ASSERT_TRUE(TmxReader::parse(mapXml("", groups), "a.tmx", map));
    ASSERT_NE(map.objectGroup("rects"), nullptr);
    EXPECT_TRUE(map.objectGroup("rects")->objects.empty());
    EXPECT_EQ(map.objectGroup("gift")->objects[0].property("vip").asString(), "true");
    const auto* mission = map.objectGroup("mission");
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(eng::valueAt(mission->properties, "type").asString(), "Killing");
    const eng::TmxObject& hole = mission->objects.at(0);
    const eng::ValueMap& p = hole.properties;
    // An ASSERT, because the at() calls below throw on a missing key.
    ASSERT_TRUE(hole.has("hole"));  // present although empty
    EXPECT_EQ(p.at("hole").type(), eng::Value::Type::Text);
    EXPECT_EQ(p.at("hole").asString(), "");
    EXPECT_EQ(p.at("hole").asInt(), 0);
    EXPECT_EQ(p.at("heath").type(), eng::Value::Type::Number);
    EXPECT_EQ(p.at("heath").asInt(), 120);
    EXPECT_EQ(p.at("heath").asString(), "120");
    EXPECT_EQ(p.at("max").type(), eng::Value::Type::Number);
    EXPECT_EQ(p.at("max").asDouble(), 2.5);
    EXPECT_EQ(p.at("loop").type(), eng::Value::Type::Text);
    EXPECT_EQ(p.at("loop").asInt(), -3);
    // Reading text as an int takes the leading digits and stops at the first character that does
    // not fit: "7 aliens" gives 7, and "1e3" below gives 1, not 1000.
    EXPECT_EQ(p.at("num").asInt(), 7);
    // A declared number that is none keeps its text, and reads as 0 as any text would.
    EXPECT_EQ(p.at("radius").type(), eng::Value::Type::Text);
    EXPECT_EQ(p.at("radius").asString(), "abc");
    EXPECT_EQ(p.at("radius").asInt(), 0);
    // Only what the editor writes for an int becomes one, so every value reads as it always has.
    EXPECT_EQ(p.at("min").type(), eng::Value::Type::Text);
    EXPECT_EQ(p.at("min").asInt(), 1);
    // 2147483648 is one more than INT_MAX, so the int reading is held at the limit while the text
    // keeps all its digits.
    EXPECT_EQ(p.at("big").asInt(), INT_MAX);
    EXPECT_EQ(p.at("big").asString(), "2147483648");
    EXPECT_EQ(p.at("note").asString(), "two\nlines");
    EXPECT_FALSE(hole.has("monster"));
    // Asking for a property that is absent yields a null value, unlike "hole", which is present
    // with empty text.
    EXPECT_TRUE(hole.property("monster").isNull());
    EXPECT_EQ(map.objectGroup("nothing"), nullptr);
}

TEST(TmxReader, EmbeddedAndExternalTilesetsWithSpacingAndMargin) {
    sktest::TempDir dir;
    dir.write("maps/sets/walls.tsx",
              "<?xml version=\"1.0\"?>\n<tileset version=\"1.10\" name=\"walls\" tilewidth=\"32\" "
              "tileheight=\"32\" spacing=\"2\" margin=\"1\"><tileoffset x=\"0\" y=\"4\"/>"
              "<image source=\"../pics/walls.png\" width=\"104\" height=\"70\"/></tileset>\n");
    const std::string tilesets =
        " <tileset firstgid=\"21\" source=\"sets/walls.tsx\"/>\n"
        " <tileset firstgid=\"31\" source=\"sets/missing.tsx\"/>\n";
    std::string xml = mapXml(layerXml(" encoding=\"csv\"", csv(kTiles, 5)), "");
    // Inserted just before the layer, so the external tilesets follow the embedded one and appear
    // as entries 1 and 2 of map.tilesets.
    xml.insert(xml.find(" <layer"), tilesets);
    dir.write("maps/level.tmx", xml);

    ReaderLogCapture log;
    TmxMapData map;
    ASSERT_TRUE(TmxReader::load(dir.file("maps/level.tmx"), map, TmxReader::readFile));
    ASSERT_EQ(map.tilesets.size(), 3u);
    const auto& embedded = map.tilesets[0];
    EXPECT_EQ(embedded.image, dir.file("maps/ground.png"));
    EXPECT_EQ(embedded.columns, 5);
    const auto& walls = map.tilesets[1];
    EXPECT_EQ(walls.name, "walls");
    EXPECT_EQ(walls.firstGid, 21);
    EXPECT_EQ(walls.spacing, 2);
    EXPECT_EQ(walls.margin, 1);
    EXPECT_EQ(walls.offsetY, 4);
    // (104 - 2 + 2) / 34 = 3 columns, (70 - 2 + 2) / 34 = 2 rows.
    EXPECT_EQ(walls.columns, 3);
    EXPECT_EQ(walls.tileCount, 6);
    // Named from the tileset file's folder, with its ".." worked out.
    EXPECT_EQ(walls.image, dir.file("maps/pics/walls.png"));
    // walls starts at gid 21 and has 6 tiles, so it covers 21 to 26.
    EXPECT_EQ(map.tilesetFor(25)->name, "walls");
    // A tileset file that is not there costs only its own tiles, with one log line.
    EXPECT_EQ(map.tilesets[2].image, "");
    EXPECT_EQ(map.tilesets[2].tileCount, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing.tsx"), std::string::npos);
    EXPECT_EQ(map.layers.at(0).gids, kTiles);
}

// Declared sizes win over the picture's own: set.png says 96 x 64 in each case, but the second
// declares 64 x 32 and gets 2 columns and 2 tiles. A colour is read with or without '#', and one
// that cannot be read gives -1.
TEST(TmxReader, PictureSizeTransparentColourAndRenderOrderAsTheEditorTakesThem) {
    // A PNG header is all the reader looks at: 8 bytes of signature, then the IHDR chunk.
    const std::string png =
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string("\0\0\0\x60\0\0\0\x40\x08\x06\0\0\0", 13);
    const struct {
        const char* what;
        std::string image;
        int width, height, columns, tileCount, transparent;
    } cases[] = {
        {"size from the picture", "<image source=\"set.png\" trans=\"ff00ff\"/>", 96, 64, 3, 6, 0xff00ff},
        {"size as declared", "<image source=\"set.png\" trans=\"#00FF80\" width=\"64\" height=\"32\"/>", 64, 32, 2, 2,
         0x00ff80},
        {"no such picture", "<image source=\"none.png\" trans=\"nonsense\"/>", 0, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sktest::TempDir dir;
        dir.write("set.png", png);
        const std::string xml =
            "<map width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"32\" "
            "renderorder=\"left-up\"><tileset firstgid=\"1\" name=\"s\" tilewidth=\"32\" "
            "tileheight=\"32\">" +
            c.image + "</tileset></map>";
        TmxMapData map;
        // m.tmx itself is not written; its path gives the folder in which set.png is looked for,
        // and readFile lets the reader open the picture.
        ASSERT_TRUE(TmxReader::parse(xml, dir.file("m.tmx"), map, TmxReader::readFile));
        const auto& set = map.tilesets.at(0);
        EXPECT_EQ(set.imageWidth, c.width);
        EXPECT_EQ(set.imageHeight, c.height);
        EXPECT_EQ(set.columns, c.columns);
        EXPECT_EQ(set.tileCount, c.tileCount);
        EXPECT_EQ(set.transparentColor, c.transparent);
        EXPECT_EQ(map.renderOrder, "left-up");
    }
    // With no renderorder attribute the reader falls back to "right-down".
    TmxMapData plain;
    ASSERT_TRUE(TmxReader::parse("<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"/>", "p.tmx", plain));
    EXPECT_EQ(plain.renderOrder, "right-down");
}

// Each case breaks one thing in an otherwise valid input, so a refusal can be traced to that
// fault. The map passed in already holds good data, which shows that a failed parse does not leave
// it half overwritten.
TEST(TmxReader, BadInputGivesOneLogLineAndLeavesTheMapUntouched) {
    const std::string good = mapXml(layerXml(" encoding=\"csv\"", csv(kTiles, 5)));
    const std::string raw = littleEndian(kTiles);
    std::string bigger = raw + raw;  // inflates past the layer's size
    std::string tooMany;
    // The <= is deliberate: it gives 21 elements for a layer of 20 cells.
    for (size_t i = 0; i <= kTiles.size(); ++i) tooMany += "<tile gid=\"1\"/>";
    std::string truncatedZlib = compress(raw, 15);
    truncatedZlib.resize(truncatedZlib.size() / 2);
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"truncated XML", good.substr(0, good.size() / 2)},
        {"not a map", "<plist/>"},
        {"empty text", ""},
        {"bad base64", mapXml(layerXml(" encoding=\"base64\"", "AAAA!!!!"))},
        {"base64 of the wrong size", mapXml(layerXml(" encoding=\"base64\"", base64(raw.substr(4))))},
        {"bad zlib", mapXml(layerXml(" encoding=\"base64\" compression=\"zlib\"", base64("not zlib at all")))},
        {"truncated zlib", mapXml(layerXml(" encoding=\"base64\" compression=\"zlib\"", base64(truncatedZlib)))},
        {"zlib too long", mapXml(layerXml(" encoding=\"base64\" compression=\"zlib\"", base64(compress(bigger, 15))))},
        {"gzip too long", mapXml(layerXml(" encoding=\"base64\" compression=\"gzip\"", base64(compress(bigger, 31))))},
        {"zstd", mapXml(layerXml(" encoding=\"base64\" compression=\"zstd\"", base64(raw)))},
        {"huge map", mapXml("", "", 100000, 100000)},
        {"huge layer",
         mapXml(layerXml(" encoding=\"base64\" compression=\"zlib\"", base64(compress(raw, 15)), "x", 100000, 100000))},
        {"short csv", mapXml(layerXml(" encoding=\"csv\"", "1,2,3"))},
        {"long csv", mapXml(layerXml(" encoding=\"csv\"", csv(kTiles, 5) + ",1"))},
        {"csv garbage", mapXml(layerXml(" encoding=\"csv\"", "1,2,x,4"))},
        {"csv row separated by spaces",
         mapXml(layerXml(" encoding=\"csv\"",
                         [&] {
                             std::string text = csv(kTiles, 5);
                             // The search starts at 1 to skip the leading newline, so the range
                             // ends at the close of the first row. Its commas, the one at the
                             // row's end included, become spaces: the numbers are all there, and
                             // the separators alone are wrong.
                             std::replace(text.begin(), text.begin() + static_cast<long>(text.find('\n', 1)), ',', ' ');
                             return text;
                         }()))},
        {"csv overflow", mapXml(layerXml(" encoding=\"csv\"", "99999999999" + csv(kTiles, 5).substr(2)))},
        {"too many tile elements", mapXml(layerXml("", tooMany))},
        {"isometric",
         [&] {
             std::string s = good;
             s.replace(s.find("orthogonal"), 10, "isometric");
             return s;
         }()},
        {"no tile size", "<map width=\"2\" height=\"2\"/>"},
    };
    TmxMapData keep;
    ASSERT_TRUE(TmxReader::parse(good, "good.tmx", keep));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that damage done by one could not show up in the next.
        TmxMapData map = keep;
        ReaderLogCapture log;
        EXPECT_FALSE(TmxReader::parse(c.xml, "bad.tmx", map));
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 can match only at the very start, so this tests for a prefix: the
        // line must open with the name given to parse.
        EXPECT_EQ(log.lines[0].rfind("TMX bad.tmx: ", 0), 0u) << log.lines[0];
        EXPECT_EQ(map.layers.at(0).gids, kTiles);
        EXPECT_EQ(map.width, 5);
    }
}

TEST(TmxReader, MissingFileIsLogged) {
    ReaderLogCapture log;
    TmxMapData map;
    EXPECT_FALSE(TmxReader::load("/nonexistent/map.tmx", map, TmxReader::readFile));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("/nonexistent/map.tmx"), std::string::npos);
}

// Padding may be left out, but where present it must close the text and have the right length.
TEST(TileDataDecoder, Base64AcceptsPaddingAndWhitespaceOnly) {
    std::string out;
    EXPECT_TRUE(eng::TileDataDecoder::base64(" TWFu\n TWE=\tTQ== ", out) == false);  // padding mid-stream
    EXPECT_TRUE(eng::TileDataDecoder::base64(" TWFu\n TWFu\tTQ== ", out));
    EXPECT_EQ(out, "ManManM");
    EXPECT_TRUE(eng::TileDataDecoder::base64("TWE", out));
    // The buffer held "ManManM" from the call before, so a plain "Ma" shows that the output is
    // replaced, not appended to.
    EXPECT_EQ(out, "Ma");
    // One character left over after a group of four carries 6 bits, too few for a byte, so the
    // text is refused.
    EXPECT_FALSE(eng::TileDataDecoder::base64("TWFuT", out));
    EXPECT_FALSE(eng::TileDataDecoder::base64("TW=u", out));
    EXPECT_FALSE(eng::TileDataDecoder::base64("TQ===", out));
}
