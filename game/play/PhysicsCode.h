#pragma once
// The kind code every body of a level carries in its contact-test bitmask, and the tag ranges by
// which the play layer finds a body's sprite on the tile map again. The codes are compared for
// equality, never used as bits.
#include <cstdint>

namespace PhysicsCode {
constexpr uint32_t MARINE = 1;
constexpr uint32_t ALIEN = 2;
constexpr uint32_t WALL = 3;
constexpr uint32_t MARINE_BULLET = 4;
constexpr uint32_t BOX = 5;
constexpr uint32_t HOLE = 7;
constexpr uint32_t ALIEN_BULLET = 8;
}  // namespace PhysicsCode

namespace TagRange {
// Marine bullets: 1000 .. 1999, then back to 1000.
constexpr int MARINE_BULLET_FIRST = 1000;
constexpr int MARINE_BULLET_END = 2000;
// Alien bullets: 2000 .. 3000 (3000 is used), then back to 2000.
constexpr int ALIEN_BULLET_FIRST = 2000;
constexpr int ALIEN_BULLET_LAST = 3000;
// Aliens, holes, items and the pay point: one above this, upward.
constexpr int OBJECT_BASE = 5000;
// Action tag of a marine bullet's burst: a bullet running it takes part in no further rule.
constexpr int ACTION_BULLET_BURST = 999;
}  // namespace TagRange
