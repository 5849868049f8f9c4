#pragma once
// The five marines seen from above, facing +x (rotation 0 means facing right), four walk
// frames and a muzzle-flash frame each, the fallen marine, and each gun's bullet.
#include "Frame.h"

namespace cgen {

class Marines {
public:
    static constexpr int kWidth = 56, kHeight = 36;  // the body turns about 20% of the width
    static FrameList frames();
};

}  // namespace cgen
