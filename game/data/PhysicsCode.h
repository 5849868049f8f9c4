#pragma once
// The kind code every body of a level carries in its contact-test bitmask, and the tag ranges by
// which the play layer finds a body's sprite on the tile map again. The codes are compared for
// equality, never used as bits; 0 and 6 are not used.
#include <cstdint>

namespace PhysicsCode {
constexpr uint32_t kMarine = 1;
constexpr uint32_t kAlien = 2;
constexpr uint32_t kWall = 3;
constexpr uint32_t kMarineBullet = 4;
constexpr uint32_t kBox = 5;
constexpr uint32_t kHole = 7;
constexpr uint32_t kAlienBullet = 8;
}  // namespace PhysicsCode

namespace TagRange {
// Marine bullets: 1000 .. 1999, then back to 1000.
constexpr int kMarineBulletFirst = 1000;
constexpr int kMarineBulletEnd = 2000;
// Alien bullets: 2000 .. 3000 (3000 is used), then back to 2000.
constexpr int kAlienBulletFirst = 2000;
constexpr int kAlienBulletLast = 3000;
// Aliens, holes, items and the pay point: one above this, upward.
constexpr int kObjectBase = 5000;
// Action tag of a marine bullet's burst: a bullet running it takes part in no further rule.
constexpr int kActionBulletBurst = 999;
// Action tag of the map's following of the marine (the view's shake goes through it).
constexpr int kActionFollowMarine = 998;
}  // namespace TagRange
