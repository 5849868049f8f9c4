/*
 * Turns a plist's XML into an AtlasData in one pass. load reads the file and hands its text to
 * parse, which runs a throwaway AtlasParse. That checks the list as a whole first, then reads the
 * frames one by one through dictValue and numbers. A fault in the list's structure fails the call,
 * while a fault in a frame costs only that frame.
 */
#include "engine/atlas/PlistAtlasReader.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr size_t kMaxFileBytes = 16u << 20;
constexpr float kMaxCoordinate = 1 << 16;

// The value element that follows <key>name</key> in a plist dictionary.
pugi::xml_node dictValue(pugi::xml_node dict, const char* key) {
    // Keys and values are siblings in a plist, so the value is the node after its key. A missing
    // key gives an empty node, whose name and text are empty too, so lookups can be chained
    // without checks.
    for (auto k : dict.children("key"))
        if (std::strcmp(k.text().get(), key) == 0) return k.next_sibling();
    return {};
}

// Numbers of "{a,b}" or "{{a,b},{c,d}}"; false unless exactly `count` sane numbers are there.
bool numbers(pugi::xml_node node, float* out, int count) {
    if (std::strcmp(node.name(), "string") != 0) return false;
    const char* p = node.text().get();
    int found = 0;
    while (*p) {
        // Braces and separators are skipped alike and nesting is not checked: "{{1,2},{3,4}}" and
        // "1 2 3 4" both read as four numbers.
        if (std::strchr("{}, \t\r\n", *p)) {
            ++p;
            continue;
        }
        char* end = nullptr;
        double v = std::strtod(p, &end);
        // The count is tested before the write, so a surplus number cannot run past the caller's
        // array. strtod also accepts "nan" and "inf", hence the finite test.
        if (end == p || found == count || !std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
        out[found++] = static_cast<float>(v);
        p = end;
    }
    return found == count;
}

bool boolValue(pugi::xml_node node) { return std::strcmp(node.name(), "true") == 0; }

class AtlasParse {
public:
    explicit AtlasParse(std::string name) : name_(std::move(name)) {}

    bool run(const std::string& xml, AtlasData& out) {
        pugi::xml_document doc;
        auto res = doc.load_buffer(xml.data(), xml.size());
        if (!res) return fail(std::string("bad XML: ") + res.description() + " at byte " + std::to_string(res.offset));
        auto root = doc.child("plist").child("dict");
        if (!root) return fail("no top-level dictionary");
        auto frames = dictValue(root, "frames");
        if (!frames || std::strcmp(frames.name(), "dict") != 0) return fail("no frames dictionary");
        auto meta = dictValue(root, "metadata");
        // Filled locally and moved to out only at the end, so a failed parse leaves the caller's
        // data alone.
        AtlasData data;
        // Missing or non-numeric metadata reads as 0, which the range check below rejects.
        data.format = dictValue(meta, "format").text().as_int(0);
        if (data.format < 1 || data.format > 3)
            return fail("format " + std::to_string(data.format) + " is not supported");
        data.textureFile = dictValue(meta, "textureFileName").text().get();
        if (data.textureFile.empty()) data.textureFile = dictValue(meta, "realTextureFileName").text().get();
        if (data.textureFile.empty()) data.textureFile = guessTexture();
        for (auto key : frames.children("key")) {
            AtlasFrameData frame;
            frame.name = key.text().get();
            // The list still succeeds when a frame is dropped, even if none remain.
            if (readFrame(key.next_sibling(), data.format, frame))
                data.frames.push_back(std::move(frame));
            else
                ENG_LOG("PLIST %s: frame '%s' is malformed and skipped", name_.c_str(), frame.name.c_str());
        }
        out = std::move(data);
        return true;
    }

private:
    bool fail(const std::string& what) {
        ENG_LOG("PLIST %s: %s", name_.c_str(), what.c_str());
        return false;
    }

    std::string guessTexture() const {
        std::string base = name_.substr(Files::folderOf(name_).size());
        auto dot = base.rfind('.');
        // Only the last extension is cut: "a.b.plist" gives "a.b.png".
        return (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }

    // On false, f may be partly filled, so the caller must discard it.
    static bool readFrame(pugi::xml_node dict, int format, AtlasFrameData& f) {
        if (std::strcmp(dict.name(), "dict") != 0) return false;
        float rect[4], offset[2], source[2];
        if (format == 3) {
            if (!numbers(dictValue(dict, "textureRect"), rect, 4) ||
                !numbers(dictValue(dict, "spriteOffset"), offset, 2) ||
                !numbers(dictValue(dict, "spriteSourceSize"), source, 2))
                return false;
            f.rotated = boolValue(dictValue(dict, "textureRotated"));
            for (auto alias : dictValue(dict, "aliases").children("string")) f.aliases.push_back(alias.text().get());
        } else {
            if (!numbers(dictValue(dict, "frame"), rect, 4) || !numbers(dictValue(dict, "offset"), offset, 2) ||
                !numbers(dictValue(dict, "sourceSize"), source, 2))
                return false;
            // In format 1 a rotated key is ignored and the frame counts as upright.
            f.rotated = format == 2 && boolValue(dictValue(dict, "rotated"));
        }
        // Offsets are left out of this test: a trimmed picture's centre may lie on either side of
        // the original's, so they can be negative.
        if (rect[0] < 0 || rect[1] < 0 || rect[2] < 0 || rect[3] < 0 || source[0] < 0 || source[1] < 0) return false;
        f.x = rect[0];
        f.y = rect[1];
        f.width = rect[2];
        f.height = rect[3];
        f.offsetX = offset[0];
        f.offsetY = offset[1];
        f.sourceWidth = source[0];
        f.sourceHeight = source[1];
        return true;
    }

    std::string name_;
};

}  // namespace

bool PlistAtlasReader::load(const std::string& file, AtlasData& out) {
    auto text = Files::readAll(file, kMaxFileBytes);
    if (!text) {
        ENG_LOG("PLIST %s: cannot read the file", file.c_str());
        return false;
    }
    return parse(*text, file, out);
}

bool PlistAtlasReader::parse(const std::string& xml, const std::string& name, AtlasData& out) {
    return AtlasParse(name).run(xml, out);
}

}  // namespace eng
