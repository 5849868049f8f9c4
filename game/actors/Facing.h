#pragma once
// Turning a sprite drawn facing +x toward a direction. The engine turns clockwise, in degrees; the
// marine and its bullets convert radians with kDegreesPerRadian, while the aliens, their bullets and
// the holes' spawn circle take 3.14 for pi.
#include <cmath>

#include "engine/base/Geometry.h"

constexpr float kDegreesPerRadian = 57.29564f;

constexpr float kRoughPi = 3.14f;

inline float rotationFacing(eng::Vec2 direction) { return -std::atan2(direction.y, direction.x) * kDegreesPerRadian; }

inline float roughRotationFacing(eng::Vec2 direction) {
    return -std::atan2(direction.y, direction.x) * 180.0f / kRoughPi;
}
