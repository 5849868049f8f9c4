/*
 * Parses an XML property list into a table of sprite frames keyed by name. The root dict must hold
 * a frames dict and a metadata dict; each frame's rectangles and sizes are written as text, from
 * which the numbers are picked out. The first fault ends the load with a message and no atlas, so
 * a caller never gets a half-filled one.
 */
#include "AtlasFile.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>

namespace sktest {

namespace {

// Value node that follows <key>name</key> inside a dict.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::strcmp(k.text().get(), key) == 0) return k.next_sibling();
    // An empty node reads as empty text, so callers can chain on it, and a missing number field
    // fails in numbers().
    return {};
}

// Picks numbers out of text such as {{2,3},{40,50}}, skipping braces and commas, which gives 2, 3,
// 40, 50. Fewer than count is a failure; anything after the last one wanted is ignored.
bool numbers(const char* text, double* out, int count) {
    int got = 0;
    for (const char* p = text; *p && got < count;) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out[got++] = std::strtod(p, &end);
            p = end;
        } else {
            ++p;
        }
    }
    return got == count;
}

}  // namespace

std::optional<AtlasFile> AtlasFile::load(const std::string& path, std::string& error) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        error = "not XML: " + path;
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames"), meta = valueOf(root, "metadata");
    if (!frames || !meta) {
        error = "no frames or metadata dict in " + path;
        return std::nullopt;
    }
    AtlasFile atlas;
    atlas.textureFileName = valueOf(meta, "textureFileName").text().get();
    double size[2];
    if (!numbers(valueOf(meta, "size").text().get(), size, 2)) {
        error = "bad metadata size in " + path;
        return std::nullopt;
    }
    atlas.width = static_cast<int>(size[0]);
    atlas.height = static_cast<int>(size[1]);
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling();
        AtlasFrame f;
        double r[4], c[4], s[2], o[2];
        if (!numbers(valueOf(d, "frame").text().get(), r, 4) ||
            !numbers(valueOf(d, "sourceColorRect").text().get(), c, 4) ||
            !numbers(valueOf(d, "sourceSize").text().get(), s, 2) ||
            !numbers(valueOf(d, "offset").text().get(), o, 2)) {
            error = std::string("incomplete frame ") + k.text().get() + " in " + path;
            return std::nullopt;
        }
        f.x = static_cast<int>(r[0]);
        f.y = static_cast<int>(r[1]);
        f.w = static_cast<int>(r[2]);
        f.h = static_cast<int>(r[3]);
        f.colorX = static_cast<int>(c[0]);
        f.colorY = static_cast<int>(c[1]);
        f.colorW = static_cast<int>(c[2]);
        f.colorH = static_cast<int>(c[3]);
        f.sourceW = static_cast<int>(s[0]);
        f.sourceH = static_cast<int>(s[1]);
        f.offsetX = o[0];
        f.offsetY = o[1];
        // The flag is an empty element, <true/> or <false/>, so its name carries the value, not
        // its text. A frame without the key counts as not rotated.
        f.rotated = std::strcmp(valueOf(d, "rotated").name(), "true") == 0;
        // emplace keeps the first entry and reports a repeated name, where operator[] would
        // silently overwrite it.
        if (!atlas.frames.emplace(k.text().get(), f).second) {
            error = std::string("frame listed twice: ") + k.text().get();
            return std::nullopt;
        }
    }
    return atlas;
}

}  // namespace sktest
