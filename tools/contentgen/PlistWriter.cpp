/*
 * Turns a packed atlas into property-list text and saves it to disk. render builds the whole
 * document in memory, frames first and then the sheet's metadata, and write passes that string to
 * a file. Neither changes the atlas, and no state is kept between calls.
 */
#include "PlistWriter.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cgen {

std::string PlistWriter::render(const Atlas& atlas, const std::string& textureFileName) {
    // Sorting pointers leaves the const atlas untouched and copies no frames. Ordering by name
    // keeps the text independent of the order in which distinctly named frames were packed.
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : atlas.frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });

    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const PackedFrame* f : sorted) {
        o << "        <key>" << f->name << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << f->x << "," << f->y << "},{" << f->width << ","
          << f->height << "}}</string>\n"
          << "            <key>offset</key>\n            <string>{" << f->offsetX << "," << f->offsetY << "}</string>\n"
          << "            <key>rotated</key>\n            <" << (f->rotated ? "true" : "false") << "/>\n"
          << "            <key>sourceColorRect</key>\n            <string>{{" << f->colorX << "," << f->colorY << "},{"
          << f->width << "," << f->height << "}}</string>\n"
          << "            <key>sourceSize</key>\n            <string>{" << f->sourceWidth << "," << f->sourceHeight
          << "}</string>\n        </dict>\n";
    }
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>realTextureFileName</key>\n        <string>" << textureFileName << "</string>\n"
      << "        <key>size</key>\n        <string>{" << atlas.sheet.width() << "," << atlas.sheet.height()
      << "}</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << textureFileName << "</string>\n"
      << "    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

bool PlistWriter::write(const Atlas& atlas, const std::string& textureFileName, const std::string& path) {
    // Binary mode keeps each newline as the single byte render wrote. If the path cannot be
    // opened, the stream is already failed, the insertion does nothing and the result is false.
    std::ofstream out(path, std::ios::binary);
    out << render(atlas, textureFileName);
    return static_cast<bool>(out);
}

}  // namespace cgen
