// Compiled as part of engine/base: a header of the layer at the top of the engine.
#include "engine/app/Director.h"

void probeUpwardInclude() { static_cast<void>(&eng::Director::instance); }
