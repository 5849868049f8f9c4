/*
 * Turns the XML text of a map, and any tileset files it names, into plain map data, refusing the
 * input as soon as something breaks a limit. Control runs from load, which fetches the text,
 * through parse to a single-use parser object that reads the map's own attributes, then its
 * tilesets, then layers and object groups. That order matters, because the later steps take
 * default sizes and the map height from the earlier ones. Steps return false after reporting the
 * problem, and the caller's output is assigned only once everything has succeeded.
 */
#include "engine/tilemap/TmxReader.h"

#include <pugixml.hpp>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TileDataDecoder.h"

namespace eng {
namespace {

// 65536: the limit for either side of a map or layer in tiles, for either side of a tileset
// picture in pixels, and for a tileset's column count.
constexpr int kMaxSide = 1 << 16;
// Tile sizes, spacing and margins beyond this are no real tileset; a picture beyond kMaxSide
// pixels could not be a texture either. Keeping them small keeps the tile arithmetic in range.
constexpr int kMaxTilePixels = 4096;
constexpr int kMaxGroupDepth = 64;

// A property's value: declared numbers as numbers when the whole text is one as the editor writes
// it (an int in decimal digits, a float in plain or exponent notation), all else as text.
Value typedValue(const std::string& declared, const std::string& text) {
    // Any other declared type, including a missing one, keeps its text. "12" declared int becomes
    // the number 12, while "1.5" declared int stays text because the point is not allowed there.
    const bool isInt = declared == "int", isFloat = declared == "float";
    if (!isInt && !isFloat) return Value(text);
    // One sign at most, then digits (for a float also its point and exponent): no hex, no "inf".
    const size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const char* allowed = isInt ? "0123456789" : "0123456789.eE+-";
    // Catches the empty text and a lone sign, where start equals the size, before strtod is asked.
    // strtod by itself would also take leading spaces, "0x10" and "inf".
    if (start == text.size() || text.find_first_not_of(allowed, start) != std::string::npos) return Value(text);
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would otherwise be taken for a failure.
    errno = 0;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The character check lets signs and points through anywhere, so "1-2" declared float gets
    // this far; strtod stops at the second sign, end is not at the terminator and the text is
    // kept. "1e999" is out of range and stays text too.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(number)) return Value(text);
    return Value(number);
}

// The size a PNG file's header gives; false when the bytes are no PNG.
bool pngSize(const std::string& png, int& width, int& height) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The width and height are the big-endian words at bytes 16 and 20, right after the chunk type
    // at byte 12, so 24 bytes are enough. The length has to be tested first: the later compare and
    // the reads at fixed offsets rely on it.
    if (png.size() < 24 || png.compare(0, 8, kSignature, 8) != 0 || png.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&png](size_t at) {
        uint32_t v = 0;
        // The most significant byte comes first: 00 00 01 2C gives 1 * 256 + 44 = 300. Without the
        // cast a byte of 0x80 or more could be sign-extended where char is signed and spoil the
        // higher bits.
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    // Compared while still unsigned, so a value above the int range cannot turn negative and slip
    // under the limit. On failure width and height are left as the caller set them.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "ff00ff" or "#ff00ff" as 0xRRGGBB; -1 for anything else.
int rgbColor(std::string text) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    // An absent attribute arrives as empty text and ends here as -1, meaning no transparent
    // colour. Testing every character also keeps out forms strtol would accept, such as "0x00ff",
    // which has six characters.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return -1;
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 16));
}

// One read of one map: remembers where it came from for reports and relative paths, and how
// many tiles the layers read so far have used.
class MapParse {
public:
    // The name is copied, but the loader and reporter are held by reference and must outlive this
    // object. The tile and object counts are never reset, so one object serves one run.
    MapParse(std::string name, const TmxReader::FileLoader& loader, const TmxReader::Reporter& report)
        : name_(std::move(name)), loader_(loader), report_(report) {}

    // Everything is gathered in a local map and moved to out at the end, so a failed read leaves
    // the caller's data as it was.
    bool run(const std::string& xml, TmxMapData& out) {
        pugi::xml_document doc;
        auto res = doc.load_buffer(xml.data(), xml.size());
        if (!res) return fail(std::string("bad XML: ") + res.description() + " at byte " + std::to_string(res.offset));
        auto map = doc.child("map");
        if (!map) return fail("no <map> element");
        TmxMapData data;
        data.orientation = map.attribute("orientation").as_string("orthogonal");
        if (data.orientation != "orthogonal") return fail("orientation '" + data.orientation + "' is not supported");
        data.renderOrder = map.attribute("renderorder").as_string("right-down");
        if (map.attribute("infinite").as_int(0) != 0) return fail("infinite maps are not supported");
        data.width = map.attribute("width").as_int(-1);
        data.height = map.attribute("height").as_int(-1);
        data.tileWidth = map.attribute("tilewidth").as_int(-1);
        data.tileHeight = map.attribute("tileheight").as_int(-1);
        // A missing size reads as -1 and fails here. The tile limit also keeps the map's pixel
        // size within an int: 65536 tiles of 4096 pixels make 268435456.
        if (!sizeOk(data.width, data.height) || data.tileWidth <= 0 || data.tileHeight <= 0 || data.tileWidth > 4096 ||
            data.tileHeight > 4096)
            return fail("bad map size " + std::to_string(data.width) + " x " + std::to_string(data.height) +
                        " tiles of " + std::to_string(data.tileWidth) + " x " + std::to_string(data.tileHeight));
        data.properties = readProperties(map);
        for (auto ts : map.children("tileset"))
            if (!readTileset(ts, data)) return false;
        if (!readLayers(map, data)) return false;
        out = std::move(data);
        return true;
    }

    // Returns false so that a failing step can report and leave in one statement; it is public
    // because load reports an unreadable file through it.
    bool fail(const std::string& what) {
        say(what);
        return false;
    }

private:
    // Also used for problems that do not stop the read, so a reporter may be called although the
    // map loads. The reporter gets the message without the map's name, which only the log line
    // adds.
    void say(const std::string& what) {
        if (report_)
            report_(what);
        else
            ENG_LOG("TMX %s: %s", name_.c_str(), what.c_str());
    }

    static bool sizeOk(int w, int h) {
        return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
               static_cast<size_t>(w) * static_cast<size_t>(h) <= TmxReader::kMaxTiles;
    }

    // An owner without properties gives an empty map, since iterating a missing element does
    // nothing. If a name occurs twice, the later one wins.
    static ValueMap readProperties(pugi::xml_node owner) {
        ValueMap props;
        for (auto p : owner.child("properties").children("property")) {
            const char* name = p.attribute("name").value();
            // Multi-line texts are stored as the element's text instead of a value attribute.
            auto value = p.attribute("value");
            // The choice depends on the attribute being there, not on its content: value="" gives
            // the empty text and does not fall back to the element's text.
            props[name] = typedValue(p.attribute("type").value(), value ? value.value() : p.text().get());
        }
        return props;
    }

    bool readTileset(pugi::xml_node ts, TmxMapData& data) {
        TmxTileset tileset;
        // Read before ts is switched to an external file, because the first gid belongs to the
        // map's reference to the tileset.
        tileset.firstGid = ts.attribute("firstgid").as_int(1);
        if (tileset.firstGid < 1) return fail("tileset with firstgid " + std::to_string(tileset.firstGid));
        // The file the tileset's picture is named in: the map, or the tileset's own file.
        std::string giver = name_;
        // Declared out here because ts is later pointed at a node inside this document; pugixml
        // nodes are only handles, so the document must live until the function ends.
        pugi::xml_document external;
        if (auto source = ts.attribute("source")) {
            // The tileset's path is taken relative to the map. A name that cannot be resolved
            // fails the whole map, unlike a file that merely cannot be read.
            if (!Files::nameFrom(name_, source.value(), tileset.source))
                return fail(std::string("tileset file '") + source.value() + "' lies outside the content pack");
            auto text = loader_ ? loader_(tileset.source) : std::nullopt;
            pugi::xml_node root;
            if (!text) {
                say("tileset file " + tileset.source + " cannot be read; its tiles are not drawn");
            } else if (!external.load_buffer(text->data(), text->size()) || !(root = external.child("tileset"))) {
                say("tileset file " + tileset.source + " is not a tileset; its tiles are not drawn");
            }
            if (!root) {
                // The empty tileset still takes its place in the list. With first gids 1 and 101
                // and the second file unreadable, gid 105 still resolves to the second set, whose
                // tile count of 0 makes it draw nothing.
                data.tilesets.push_back(std::move(tileset));
                return true;
            }
            ts = root;
            giver = tileset.source;
        }
        tileset.name = ts.attribute("name").value();
        // A tileset that gives no tile size takes the map's, which has already been checked.
        tileset.tileWidth = ts.attribute("tilewidth").as_int(data.tileWidth);
        tileset.tileHeight = ts.attribute("tileheight").as_int(data.tileHeight);
        tileset.spacing = std::max(0, ts.attribute("spacing").as_int(0));
        tileset.margin = std::max(0, ts.attribute("margin").as_int(0));
        tileset.offsetX = ts.child("tileoffset").attribute("x").as_int(0);
        tileset.offsetY = ts.child("tileoffset").attribute("y").as_int(0);
        if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0)
            return fail("tileset '" + tileset.name + "' has no tile size");
        if (tileset.tileWidth > kMaxTilePixels || tileset.tileHeight > kMaxTilePixels ||
            tileset.spacing > kMaxTilePixels || tileset.margin > kMaxTilePixels)
            return fail("tileset '" + tileset.name + "' has tiles of " + std::to_string(tileset.tileWidth) + " x " +
                        std::to_string(tileset.tileHeight) + " with spacing " + std::to_string(tileset.spacing) +
                        " and margin " + std::to_string(tileset.margin));
        if (auto image = ts.child("image")) {
            const char* picture = image.attribute("source").value();
            // Resolved against giver, so a picture named in a tileset file in another folder is
            // looked up from that folder, not from the map's.
            if (!Files::nameFrom(giver, picture, tileset.image))
                return fail(std::string("tileset '") + tileset.name + "' names picture '" + picture +
                            "', outside the content pack");
            tileset.imageWidth = std::max(0, image.attribute("width").as_int(0));
            tileset.imageHeight = std::max(0, image.attribute("height").as_int(0));
            tileset.transparentColor = rgbColor(image.attribute("trans").value());
            // Older files leave the picture's size out; the editor takes it from the picture.
            if (!image.attribute("width") && !image.attribute("height") && loader_) {
                // The result is not needed: if the bytes are missing or no PNG, both sizes stay 0,
                // no tile fits, and the counts below are 0 unless the tileset states its own.
                if (auto png = loader_(tileset.image)) pngSize(*png, tileset.imageWidth, tileset.imageHeight);
            }
            if (tileset.imageWidth > kMaxSide || tileset.imageHeight > kMaxSide)
                return fail("tileset '" + tileset.name + "' has a picture of " + std::to_string(tileset.imageWidth) +
                            " x " + std::to_string(tileset.imageHeight));
        }
        // At least 1, as the tile size is positive and the spacing not negative, so the divisions
        // below are always defined.
        const int stepX = tileset.tileWidth + tileset.spacing;
        const int stepY = tileset.tileHeight + tileset.spacing;
        // The last tile has no gap after it, hence the added spacing. A picture 72 wide with
        // margin 1, spacing 2 and tiles of 16 gives (72 - 2 + 2) / 18 = 4 columns. Margins wider
        // than the picture give 0.
        int fitColumns = std::max(0, (tileset.imageWidth - 2 * tileset.margin + tileset.spacing) / stepX);
        int fitRows = std::max(0, (tileset.imageHeight - 2 * tileset.margin + tileset.spacing) / stepY);
        // Both are at most kMaxSide, so their product needs 64 bits; the gid range check below catches it.
        const long long fitCount = static_cast<long long>(fitColumns) * fitRows;
        tileset.columns = ts.attribute("columns").as_int(fitColumns);
        // Read as 64 bits so that an oversized count reaches the range check whole.
        const long long tileCount = ts.attribute("tilecount").as_llong(fitCount);
        // The upper limit fits an int, which the cast below needs, and keeps firstGid plus
        // tileCount under 2^32, so the sum in TmxTileset::holds cannot wrap.
        if (tileset.columns < 0 || tileset.columns > kMaxSide || tileCount < 0 || tileCount > kTileGidMask)
            return fail("tileset '" + tileset.name + "' has bad columns or tile count");
        tileset.tileCount = static_cast<int>(tileCount);
        tileset.properties = readProperties(ts);
        data.tilesets.push_back(std::move(tileset));
        return true;
    }

    // Layers and object groups in file order, also inside layer groups. Groups nest only so deep:
    // a file of nothing but nested groups must not run the reader out of stack.
    bool readLayers(pugi::xml_node parent, TmxMapData& data, int depth = 0) {
        // The map itself is depth 0, so 64 nested groups are read and the 65th is refused.
        if (depth > kMaxGroupDepth) return fail("layer groups nested deeper than " + std::to_string(kMaxGroupDepth));
        for (auto node : parent.children()) {
            std::string kind = node.name();
            if (kind == "layer") {
                if (!readTileLayer(node, data)) return false;
            } else if (kind == "objectgroup") {
                if (!readObjectGroup(node, data)) return false;
            } else if (kind == "group") {
                // Layers inside a group go to the same flat lists as the others, so the drawing
                // order is simply document order. Elements of other kinds are skipped.
                if (!readLayers(node, data, depth + 1)) return false;
            }
        }
        return true;
    }

    bool readTileLayer(pugi::xml_node node, TmxMapData& data) {
        TmxTileLayer layer;
        layer.name = node.attribute("name").value();
        layer.width = node.attribute("width").as_int(data.width);
        layer.height = node.attribute("height").as_int(data.height);
        layer.visible = node.attribute("visible").as_int(1) != 0;
        layer.opacity = node.attribute("opacity").as_float(1.0f);
        layer.properties = readProperties(node);
        const std::string label = "layer '" + layer.name + "'";
        if (!sizeOk(layer.width, layer.height))
            return fail(label + " claims " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                        " tiles");
        const size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        // The limit is for all layers of the map together, and is charged before any data is
        // decoded, so a short file claiming huge layers fails before room is made for their tiles.
        if (tilesUsed_ + count > TmxReader::kMaxTiles) return fail(label + " takes the map over its tile limit");
        tilesUsed_ += count;

        auto dataNode = node.child("data");
        if (!dataNode) return fail(label + " has no data");
        if (dataNode.child("chunk")) return fail(label + " is stored in chunks (infinite map)");
        std::string encoding = dataNode.attribute("encoding").value();
        std::string compression = dataNode.attribute("compression").value();
        if (encoding == "csv") {
            if (!TileDataDecoder::csv(dataNode.text().get(), count, layer.gids))
                return fail(label + " has bad CSV data (expected " + std::to_string(count) + " gids)");
        } else if (encoding == "base64") {
            std::string bytes;
            if (!TileDataDecoder::base64(dataNode.text().get(), bytes)) return fail(label + " has bad base64 data");
            if (compression == "zlib" || compression == "gzip") {
                std::string raw;
                // Four bytes a gid: a layer of 100 x 50 must inflate to exactly 20000 bytes.
                if (!TileDataDecoder::inflate(bytes, count * 4, raw))
                    return fail(label + " has bad " + compression + " data");
                bytes = std::move(raw);
            } else if (!compression.empty()) {
                return fail(label + " uses unsupported compression '" + compression + "'");
            }
            // For data without compression this is the first check of its length.
            if (!TileDataDecoder::gidsFromBytes(bytes, count, layer.gids))
                return fail(label + " holds " + std::to_string(bytes.size()) + " bytes, expected " +
                            std::to_string(count * 4));
        } else if (encoding.empty()) {
            layer.gids.reserve(count);
            for (auto tile : dataNode.children("tile")) {
                // Tested before each append, so the list never outgrows the room reserved for it.
                if (layer.gids.size() == count) return fail(label + " has more tiles than its size");
                // Read unsigned because flip bits sit at the top: a horizontally flipped gid 1 is
                // 0x80000001, beyond a signed int. A tile without a gid becomes 0, an empty cell.
                layer.gids.push_back(tile.attribute("gid").as_uint(0));
            }
            if (layer.gids.size() != count) return fail(label + " has fewer tiles than its size");
        } else {
            return fail(label + " uses unsupported encoding '" + encoding + "'");
        }
        // Whichever encoding was used, the layer now has exactly width * height gids.
        // TmxTileLayer::gidAt indexes without checking and depends on this.
        data.layers.push_back(std::move(layer));
        return true;
    }

    bool readObjectGroup(pugi::xml_node node, TmxMapData& data) {
        TmxObjectGroup group;
        group.name = node.attribute("name").value();
        group.properties = readProperties(node);
        const double mapWidth = data.pixelWidth();
        const double mapHeight = data.pixelHeight();
        for (auto obj : node.children("object")) {
            // Counted across all groups of the map, not for each group.
            if (++objectsUsed_ > TmxReader::kMaxObjects)
                return fail("more than " + std::to_string(TmxReader::kMaxObjects) + " objects");
            TmxObject object;
            object.id = obj.attribute("id").as_int(0);
            object.name = obj.attribute("name").value();
            // "class" wins whenever it is present, even if empty.
            object.type = obj.attribute(obj.attribute("class") ? "class" : "type").value();
            object.tile = static_cast<bool>(obj.attribute("gid"));
            object.width = obj.attribute("width").as_double(0);
            object.height = obj.attribute("height").as_double(0);
            const double top = obj.attribute("y").as_double(0);
            // Tile objects are anchored at their bottom edge in the file; all others at the top.
            object.x = obj.attribute("x").as_double(0);
            // Flips y to point up. In a map 320 high, a plain object at y 32 with height 16 gets
            // 320 - 48 = 272; a tile object resting on the same edge is stored with y 48 and also
            // gets 272.
            object.y = mapHeight - (object.tile ? top : top + object.height);
            if (!within(object.x, mapWidth) || !within(object.y, mapHeight) || !within(object.width, mapWidth) ||
                !within(object.height, mapHeight))
                return fail("object " + std::to_string(object.id) + " of group '" + group.name + "' at (" +
                            obj.attribute("x").value() + ", " + obj.attribute("y").value() + ") size " +
                            obj.attribute("width").value() + " x " + obj.attribute("height").value() +
                            " lies far outside the map");
            object.properties = readProperties(obj);
            group.objects.push_back(std::move(object));
        }
        data.objectGroups.push_back(std::move(group));
        return true;
    }

    // A place or size a game can turn into pixels: a finite number within the map grown by its
    // own size on each side (editors let objects stray a little past the edge; a billion pixels
    // away is no map).
    static bool within(double value, double side) {
        // With a side of 320, values from -320 to 640 pass.
        return std::isfinite(value) && value >= -side && value <= 2 * side;
    }

    std::string name_;
    const TmxReader::FileLoader& loader_;
    const TmxReader::Reporter& report_;
    size_t tilesUsed_ = 0;
    size_t objectsUsed_ = 0;
};

}  // namespace

bool TmxReader::load(const std::string& name, TmxMapData& out, const FileLoader& loader, const Reporter& report) {
    auto text = loader ? loader(name) : std::nullopt;
    // A missing loader is treated like a file that cannot be read.
    if (!text) return MapParse(name, loader, report).fail("cannot read the file");
    return parse(*text, name, out, loader, report);
}

// For text already in hand: name is not opened, only used in reports and as the base for relative
// paths.
bool TmxReader::parse(const std::string& xml, const std::string& name, TmxMapData& out, const FileLoader& loader,
                      const Reporter& report) {
    return MapParse(name, loader, report).run(xml, out);
}

std::optional<std::string> TmxReader::readFile(const std::string& path) {
    struct stat st {};
    // Directories, pipes and devices are refused before anything is opened, and files over the
    // limit before memory is set aside for them.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxFileBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<size_t>(st.st_size), '\0');
    // A file that became shorter since its size was taken fails the read and gives no text, rather
    // than text padded with zero bytes. An empty file gives empty text.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return std::nullopt;
    return text;
}

}  // namespace eng
