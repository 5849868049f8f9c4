#pragma once
// The ten alien kinds seen from above, facing +x, each with its own shape, colour and size
// (kinds 4 to 9 are the large ones); their death pictures and their bullets.
#include "Frame.h"

namespace cgen {

class Aliens {
public:
    static FrameList frames();
};

}  // namespace cgen
