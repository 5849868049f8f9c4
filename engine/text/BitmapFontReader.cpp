/*
 * Turns a BMFont text description into BitmapFontData. load() reads the file, gives its text to
 * parse() and then marks the pages whose pictures are missing. parse() runs a FontParse, which
 * splits each line into a tag and its fields and acts on the tag. Lines with ids out of range are
 * skipped and counted, while a bad page count, a page file outside the pack or a missing common
 * line fails the whole font. Each stage fills a local and moves it out on success, so a failure
 * leaves the caller's data as it was.
 */
#include "engine/text/BitmapFontReader.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr size_t kMaxFileBytes = 4u << 20;
// 65536 either way, so a clamped metric fits an int and the casts below lose nothing.
constexpr long kMaxMetric = 1 << 16;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

// One line: its tag and its key=value pairs (values may be quoted and hold spaces).
struct Line {
    std::string tag;
    std::map<std::string, std::string> fields;

    bool has(const char* key) const { return fields.count(key) != 0; }
    // Metrics are clamped to a sane range; identifiers use `id` below, which is not.
    long number(const char* key, long fallback = 0) const {
        // Clamped while still a long long, before narrowing: 70000 becomes 65536 and -70000
        // becomes -65536.
        long long v = id(key, fallback);
        return v > kMaxMetric ? kMaxMetric : v < -kMaxMetric ? -kMaxMetric : static_cast<long>(v);
    }
    // A missing key gives -1 by default, which the id checks refuse. A value that is there but has
    // no leading digits gives 0, and "12abc" gives 12, as strtoll stops at the first character it
    // cannot use.
    long long id(const char* key, long long fallback = -1) const {
        auto it = fields.find(key);
        return it == fields.end() ? fallback : std::strtoll(it->second.c_str(), nullptr, 10);
    }
    std::string text(const char* key) const {
        auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    }
};

// For example, `info face="Two Words" size=32` gives the tag info, face = Two Words and size = 32.
// A key given twice keeps its last value. A carriage return at the line's end counts as space and
// drops out.
Line splitLine(const std::string& s) {
    Line line;
    size_t i = 0, n = s.size();
    auto space = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    };
    space();
    while (i < n && !std::isspace(static_cast<unsigned char>(s[i]))) line.tag.push_back(s[i++]);
    // Each pass uses up at least one character, either of a key or the '=' itself, so the loop
    // ends on any input.
    while (true) {
        space();
        if (i >= n) break;
        std::string key;
        while (i < n && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i]))) key.push_back(s[i++]);
        std::string value;
        // The '=' must follow the key directly: `x = 5` stores an empty x, which number() then
        // reads as 0.
        if (i < n && s[i] == '=') {
            ++i;
            if (i < n && s[i] == '"') {
                // There are no escapes inside quotes, and a missing closing quote takes in the
                // rest of the line.
                ++i;
                while (i < n && s[i] != '"') value.push_back(s[i++]);
                if (i < n) ++i;
            } else {
                while (i < n && !std::isspace(static_cast<unsigned char>(s[i]))) value.push_back(s[i++]);
            }
        }
        line.fields[key] = value;
    }
    return line;
}

class FontParse {
public:
    explicit FontParse(std::string name) : name_(std::move(name)) {}

    bool run(const std::string& text, BitmapFontData& out) {
        BitmapFontData font;
        bool haveCommon = false;
        int badLines = 0;
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            Line line = splitLine(raw);
            if (line.tag == "info") {
                font.face = line.text("face");
                font.size = static_cast<int>(line.number("size"));
            } else if (line.tag == "common") {
                haveCommon = true;
                font.lineHeight = static_cast<int>(line.number("lineHeight"));
                font.base = static_cast<int>(line.number("base"));
                font.scaleW = static_cast<int>(line.number("scaleW"));
                font.scaleH = static_cast<int>(line.number("scaleH"));
                long long pages = line.id("pages", 1);
                if (pages < 0 || pages > BitmapFontReader::kMaxPages) {
                    return fail("claims " + std::to_string(pages) + " pages");
                }
                // A page that never gets a page line keeps an empty file name, which load() treats
                // as missing.
                font.pages.resize(static_cast<size_t>(pages));
            } else if (line.tag == "page") {
                long long id = line.id("id");
                if (id < 0 || id >= BitmapFontReader::kMaxPages || !line.has("file")) {
                    ++badLines;
                    continue;
                }
                // A page line may go beyond the count claimed: with pages=1, a line with id=2
                // grows the list to three and leaves page 1 without a name.
                if (static_cast<size_t>(id) >= font.pages.size()) font.pages.resize(static_cast<size_t>(id) + 1);
                const std::string given = line.text("file");
                if (!Files::nameFrom(name_, given, font.pages[static_cast<size_t>(id)].file))
                    return fail("page file '" + given + "' lies outside the content pack");
            } else if (line.tag == "char") {
                if (!addGlyph(line, font)) ++badLines;
            } else if (line.tag == "kerning") {
                long long first = line.id("first"), second = line.id("second");
                if (first < 0 || second < 0 || first > kMaxCodePoint || second > kMaxCodePoint) {
                    ++badLines;
                    continue;
                }
                // The check above keeps both ids within 32 bits, so they cannot overlap in the
                // key: 65 and 86 give 65 * 2^32 + 86 = 279172874326. BitmapFontData::kerning()
                // builds the same key.
                font.kernings[uint64_t(first) << 32 | uint64_t(second)] = static_cast<int>(line.number("amount"));
            }
        }
        // Tested after the last line, so the common line may stand anywhere; an empty text fails
        // here too.
        if (!haveCommon) return fail("no 'common' line");
        if (badLines > 0) ENG_LOG("BMFONT %s: %d bad lines skipped", name_.c_str(), badLines);
        if (font.glyphs.empty()) ENG_LOG("BMFONT %s: no characters", name_.c_str());
        out = std::move(font);
        return true;
    }

private:
    bool fail(const std::string& what) {
        ENG_LOG("BMFONT %s: %s", name_.c_str(), what.c_str());
        return false;
    }

    // False means the line is skipped. A character given twice keeps its last description.
    static bool addGlyph(const Line& line, BitmapFontData& font) {
        long long id = line.id("id");
        if (id < 0 || id > kMaxCodePoint) return false;
        BitmapGlyph g;
        g.id = static_cast<uint32_t>(id);
        g.x = static_cast<int>(line.number("x"));
        g.y = static_cast<int>(line.number("y"));
        g.width = static_cast<int>(line.number("width"));
        g.height = static_cast<int>(line.number("height"));
        g.xOffset = static_cast<int>(line.number("xoffset"));
        g.yOffset = static_cast<int>(line.number("yoffset"));
        g.xAdvance = static_cast<int>(line.number("xadvance"));
        g.page = static_cast<int>(line.number("page"));
        // Offsets and the advance may be negative, but a place or size on the page may not. The
        // page is checked against the fixed limit only, because its page line may still follow;
        // BitmapFont::page() gives null for an index that has no page.
        if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0 || g.page < 0 || g.page >= BitmapFontReader::kMaxPages)
            return false;
        font.glyphs[g.id] = g;
        return true;
    }

    std::string name_;
};

}  // namespace

bool BitmapFontReader::load(const std::string& file, BitmapFontData& out) {
    auto text = Files::readAll(file, kMaxFileBytes);
    if (!text) {
        ENG_LOG("BMFONT %s: cannot read the file", file.c_str());
        return false;
    }
    BitmapFontData font;
    if (!parse(*text, file, font)) return false;
    // A missing page stays in the list, since glyphs refer to pages by index.
    for (auto& page : font.pages) {
        if (!page.file.empty() && Files::exists(page.file)) continue;
        page.present = false;
        ENG_LOG("BMFONT %s: page file %s is missing; its characters are not drawn", file.c_str(),
                page.file.empty() ? "(none named)" : page.file.c_str());
    }
    out = std::move(font);
    return true;
}

// Does not look for the page pictures, so every page it returns still says present.
bool BitmapFontReader::parse(const std::string& text, const std::string& name, BitmapFontData& out) {
    return FontParse(name).run(text, out);
}

}  // namespace eng
