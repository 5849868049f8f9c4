#pragma once
// Turning a sprite drawn facing +x toward a direction. The engine turns clockwise, in degrees; the
// marine and its bullets convert radians with kDegreesPerRadian.
#include <cmath>

#include "engine/base/Geometry.h"

constexpr float kDegreesPerRadian = 57.29564f;

inline float rotationFacing(eng::Vec2 direction) { return -std::atan2(direction.y, direction.x) * kDegreesPerRadian; }
