/*
 * Reads a text font description line by line: the first word says what the line is, the rest are
 * key=value pairs. Common, page and char lines fill the font, and other lines are passed over.
 * Only a file that cannot be opened or has no common line is refused.
 */
#include "BitmapFontFile.h"

#include <fstream>
#include <sstream>

namespace sktest {

namespace {

// Reads the rest of a line after its tag; words without an equals sign are dropped.
std::map<std::string, std::string> fields(std::istringstream& in) {
    std::map<std::string, std::string> out;
    std::string tok;
    while (in >> tok) {
        auto eq = tok.find('=');
        if (eq == std::string::npos) continue;
        std::string value = tok.substr(eq + 1);
        if (!value.empty() && value.front() == '"') {
            // Splitting at blanks breaks quoted values, so file="my font.png" arrives as two words
            // and is joined again with one space. The size test keeps a lone opening quote from
            // passing as the closing one.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(in >> more)) break;
                value += " " + more;
            }
            value = value.substr(1, value.size() - 2);
        }
        out[tok.substr(0, eq)] = value;
    }
    return out;
}

// A missing key gives -1, which tells it apart from a real 0.
int num(const std::map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? -1 : std::stoi(it->second);
}

}  // namespace

std::optional<BitmapFontFile> BitmapFontFile::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    BitmapFontFile font;
    std::string line;
    bool sawCommon = false;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        auto f = fields(ls);
        if (tag == "common") {
            sawCommon = true;
            font.lineHeight = num(f, "lineHeight");
            font.base = num(f, "base");
            font.scaleW = num(f, "scaleW");
            font.scaleH = num(f, "scaleH");
            font.pages = num(f, "pages");
        } else if (tag == "page") {
            font.pageFiles[num(f, "id")] = f["file"];
        } else if (tag == "char") {
            FontGlyph g{num(f, "x"),       num(f, "y"),       num(f, "width"),    num(f, "height"),
                        num(f, "xoffset"), num(f, "yoffset"), num(f, "xadvance"), num(f, "page")};
            // A repeated id replaces the earlier glyph.
            font.glyphs[num(f, "id")] = g;
        }
    }
    if (!sawCommon) {
        error = "no common line in " + path;
        return std::nullopt;
    }
    return font;
}

}  // namespace sktest
