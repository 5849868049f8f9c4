#pragma once
// The whole content pack: which frames go into which atlas, and every file written below the
// content root in the layout the game opens.
#include <string>
#include <vector>

#include "Frame.h"

namespace cgen {

struct AtlasSource {
    std::string name;  // "effects" gives resources/texture/effects.plist and effects.png
    FrameList frames;
};

class ContentPack {
public:
    static std::vector<AtlasSource> atlases();
    // Writes everything under root (directories are made as needed); false on the first failure.
    // At a pixel scale above 1 it writes the fine pack instead: only the pictures and fonts, each
    // drawn that many times as fine, with the same names and the same sizes in design units.
    static bool write(const std::string& root, int pixelScale = 1);
};

}  // namespace cgen
