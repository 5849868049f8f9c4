#pragma once
// Things lying on the map: health and ammunition gifts, crates (VIP crates marked), the
// mission item, the alien hive ("hole") and the director pointer.
#include "Frame.h"

namespace cgen {

class Items {
public:
    static FrameList frames();
};

}  // namespace cgen
