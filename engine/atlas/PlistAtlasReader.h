#pragma once
// Reads sprite-sheet property lists (XML plist, formats 1, 2 and 3 of the common sprite-sheet
// layout: frame/offset/rotated/sourceSize or textureRect/spriteOffset/textureRotated/
// spriteSourceSize, metadata textureFileName). A list that cannot be read gives one log line and
// leaves the output untouched; single bad frames are skipped with a log line.
#include <string>

#include "engine/atlas/AtlasData.h"

namespace eng {

class PlistAtlasReader {
public:
    [[nodiscard]] static bool load(const std::string& file, AtlasData& out);
    // `name` is used in log lines and, when the list names no texture, to guess it (a.plist -> a.png).
    static bool parse(const std::string& xml, const std::string& name, AtlasData& out);
};

}  // namespace eng
