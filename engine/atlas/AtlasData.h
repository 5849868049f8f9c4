#pragma once
// The frames of one sprite-sheet atlas as its property list describes them: plain data, no texture.
#include <string>
#include <vector>

namespace eng {

struct AtlasFrameData {
    std::string name;
    // Place in the sheet, pixels from its top-left corner. Width and height are the frame's upright
    // size; a rotated frame is stored turned 90 degrees clockwise, so it covers height x width there.
    float x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
    // Centre of the trimmed picture relative to the centre of the untrimmed one, y up.
    float offsetX = 0, offsetY = 0;
    // Size of the picture before transparent borders were trimmed.
    float sourceWidth = 0, sourceHeight = 0;
    std::vector<std::string> aliases;
};

struct AtlasData {
    int format = 0;
    std::string textureFile;  // as the list names it, relative to the list's folder
    std::vector<AtlasFrameData> frames;
};

}  // namespace eng
