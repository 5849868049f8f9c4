#pragma once
// Packs frames into one sheet: transparent borders are trimmed, tall frames are turned a
// quarter turn clockwise (the sheet format's "rotated"), and rows are filled shelf by shelf.
#include <string>
#include <vector>

#include "Frame.h"

namespace cgen {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0;            // top-left corner in the sheet
    int width = 0, height = 0;   // trimmed size, before any rotation
    bool rotated = false;        // stored turned 90 degrees clockwise: occupies height x width
    int colorX = 0, colorY = 0;  // trimmed rectangle inside the source picture (top-left origin)
    int sourceWidth = 0, sourceHeight = 0;
    int offsetX = 0, offsetY = 0;  // trimmed centre minus source centre, y up
};

struct Atlas {
    Surface sheet;
    std::vector<PackedFrame> frames;  // in the order the frames were given
};

class AtlasPacker {
public:
    explicit AtlasPacker(int sheetWidth = 1024, int padding = 2) : sheetWidth_(sheetWidth), padding_(padding) {}
    Atlas pack(const FrameList& frames) const;

private:
    int sheetWidth_;
    int padding_;
};

}  // namespace cgen
