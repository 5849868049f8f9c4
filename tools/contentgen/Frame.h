#pragma once
// One named picture before packing: what every art family hands to the atlas packer.
#include <string>
#include <vector>

#include "Surface.h"

namespace cgen {

struct Frame {
    std::string name;
    Surface image;
};

using FrameList = std::vector<Frame>;

}  // namespace cgen
