/*
 * Loads a TMX file with pugixml and copies what the checks need into a LevelMap that does not
 * depend on the parsed document. The file is vetted first, then the map's own attributes, and only
 * then are tilesets, tile layers and object groups read in that order. The size limits come before
 * the layers because the tile count handed to the decoder is computed from them. The first failure
 * stops the reading with one sentence in the error string.
 */
#include "TmxReader.h"

#include <filesystem>

#include <pugixml.hpp>

#include "TileDataDecoder.h"

namespace sklevels {

namespace {

// An owner without a properties element gives an empty map, since pugixml lets a missing node be
// walked like an empty one.
std::map<std::string, std::string> readProperties(const pugi::xml_node& owner) {
    std::map<std::string, std::string> properties;
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        // Multi-line text properties keep their value as the element's text.
        const pugi::xml_attribute value = p.attribute("value");
        // The test is whether the attribute exists, so an explicit empty value stays empty. If a
        // name occurs twice, the later one wins.
        properties[p.attribute("name").value()] = value ? value.value() : p.text().get();
    }
    return properties;
}

// Works on an embedded tileset and on the root of an external tileset file alike. Returns false if
// no count is given and none can be derived.
bool readTileCount(const pugi::xml_node& tileset, uint32_t& count) {
    if (pugi::xml_attribute attr = tileset.attribute("tilecount")) {
        count = attr.as_uint();
        return true;
    }
    // Older files give only the picture; the tile count follows from its size.
    const pugi::xml_node image = tileset.child("image");
    const int tw = tileset.attribute("tilewidth").as_int();
    const int th = tileset.attribute("tileheight").as_int();
    const int margin = tileset.attribute("margin").as_int();
    const int spacing = tileset.attribute("spacing").as_int();
    const int iw = image.attribute("width").as_int();
    const int ih = image.attribute("height").as_int();
    // A missing attribute reads as 0, so a tileset without a picture or without sizes is turned
    // away here.
    if (tw <= 0 || th <= 0 || iw <= 0 || ih <= 0) return false;
    // The last column has no gap after it, so one spacing is added back before dividing. A picture
    // 136 wide with tiles of 32, margin 1 and spacing 2 gives (136 - 2 + 2) / 34 = 4 columns. A
    // partial tile at the edge is dropped by the integer division.
    const int columns = (iw - 2 * margin + spacing) / (tw + spacing);
    const int rows = (ih - 2 * margin + spacing) / (th + spacing);
    if (columns <= 0 || rows <= 0) return false;
    count = uint32_t(columns) * uint32_t(rows);
    return true;
}

bool readTileset(const pugi::xml_node& node, const std::filesystem::path& folder, TilesetRef& ref,
                 std::string& error) {
    // The first gid belongs to the map, not to the tileset file, so it is taken from the map's
    // element even for an external tileset. 0 is refused because that gid means no tile.
    ref.firstGid = node.attribute("firstgid").as_uint();
    if (ref.firstGid == 0) {
        error = "a tileset has no valid firstgid";
        return false;
    }
    ref.source = node.attribute("source").value();
    if (ref.source.empty()) {
        if (!readTileCount(node, ref.tileCount)) {
            error = "an embedded tileset has no tile count";
            return false;
        }
        return true;
    }
    // A relative source is resolved against the map's folder, not the working directory; an
    // absolute one replaces the folder.
    const std::filesystem::path file = folder / ref.source;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        error = "tileset \"" + ref.source + "\" cannot be read: " + parsed.description();
        return false;
    }
    const pugi::xml_node tileset = doc.child("tileset");
    if (!tileset || !readTileCount(tileset, ref.tileCount)) {
        error = "tileset \"" + ref.source + "\" is not a tileset with a tile count";
        return false;
    }
    return true;
}

}  // namespace

bool TmxReader::read(const std::string& path, LevelMap& map, std::string& error) {
    // With an error code passed in, the filesystem calls below report failure by their return
    // value instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = "cannot read the map: no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read the map: not a file";
        return false;
    }
    // file_size returns the largest uintmax_t on failure, so a file whose size cannot be found is
    // also stopped here, before the parser loads it.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes) {
        error = "cannot read the map: the file is larger than " +
                std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = std::string("cannot read the map: ") + parsed.description() + " (at byte " +
                std::to_string(parsed.offset) + ")";
        return false;
    }
    const pugi::xml_node root = doc.child("map");
    if (!root) {
        error = "not a TMX map: no <map> element";
        return false;
    }
    // Failures up to this point leave the caller's map as it was. Later ones leave it partly
    // filled, so it is to be used only when read() returns true.
    map = LevelMap();
    map.orientation = root.attribute("orientation").value();
    map.width = root.attribute("width").as_int();
    map.height = root.attribute("height").as_int();
    map.tileWidth = root.attribute("tilewidth").as_int();
    map.tileHeight = root.attribute("tileheight").as_int();
    if (root.attribute("infinite").as_int() != 0) {
        error = "infinite maps are not supported";
        return false;
    }
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0) {
        error = "the map's width, height and tile size must be positive numbers";
        return false;
    }
    // These limits keep a layer at 262144 tiles and a side at 512 * 256 = 131072 pixels, so the
    // pixel sizes computed in LevelMap fit an int.
    if (map.width > kMaxTiles || map.height > kMaxTiles || map.tileWidth > 256 ||
        map.tileHeight > 256) {
        error = "the map is too large: at most " + std::to_string(kMaxTiles) + " x " +
                std::to_string(kMaxTiles) + " tiles of at most 256 pixels";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (pugi::xml_node node : root.children("tileset")) {
        TilesetRef ref;
        if (!readTileset(node, folder, ref, error)) return false;
        map.tilesets.push_back(ref);
    }
    const size_t count = size_t(map.width) * size_t(map.height);
    for (pugi::xml_node node : root.children("layer")) {
        TileLayer layer;
        layer.name = node.attribute("name").value();
        std::string why;
        // A layer without a data element arrives as an empty node, which the decoder reports as 0
        // tiles.
        if (!TileDataDecoder::decode(node.child("data"), count, layer.gids, why)) {
            error = "tile layer \"" + layer.name + "\": " + why;
            return false;
        }
        map.layers.push_back(std::move(layer));
    }
    for (pugi::xml_node node : root.children("objectgroup")) {
        ObjectGroup group;
        group.name = node.attribute("name").value();
        group.properties = readProperties(node);
        for (pugi::xml_node o : node.children("object")) {
            // Absent numbers read as 0, so a point object gets no width or height. Object values
            // are not checked here.
            MapObject object;
            object.id = o.attribute("id").as_int();
            object.name = o.attribute("name").value();
            object.x = o.attribute("x").as_double();
            object.y = o.attribute("y").as_double();
            object.width = o.attribute("width").as_double();
            object.height = o.attribute("height").as_double();
            object.properties = readProperties(o);
            group.objects.push_back(std::move(object));
        }
        map.groups.push_back(std::move(group));
    }
    return true;
}

}  // namespace sklevels
