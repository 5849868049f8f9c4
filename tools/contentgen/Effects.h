#pragma once
// Frame animations: bullet bursts and explosions, sparkles, spinning gold and coins, the
// loading spinner, the hive's electric spark and the pulsing pay point.
#include "Frame.h"

namespace cgen {

class Effects {
public:
    static FrameList frames();
};

}  // namespace cgen
