#include "runner/autoplay/NavGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// A wall this far beyond a segment's box, or further, cannot meet the segment (see segmentClear).
constexpr float kNearWall = 1;

// The four sides, then the four corners.
constexpr int kWays[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Gives 0 for a point inside the rectangle or on its edge.
float distanceToRect(eng::Vec2 p, const eng::Rect& r) {
    float dx = std::max({r.minX() - p.x, 0.0f, p.x - r.maxX()});
    float dy = std::max({r.minY() - p.y, 0.0f, p.y - r.maxY()});
    return std::sqrt(dx * dx + dy * dy);
}

// Whether the segment a-b meets the rectangle grown by margin on every side (slab test).
bool segmentHitsRect(eng::Vec2 a, eng::Vec2 b, const eng::Rect& r, float margin) {
    // lo to hi is the part of the segment, as fractions of its length, inside the slabs looked at
    // so far. From (0,0) to (100,50), a box of x 40 to 60 and y 35 to 45 gives 0.4 to 0.6, then
    // 0.7 to 0.9: lo 0.7 passes hi 0.6, so it misses.
    float lo = 0, hi = 1;
    const float start[2] = {a.x, a.y};
    const float delta[2] = {b.x - a.x, b.y - a.y};
    const float min[2] = {r.minX() - margin, r.minY() - margin};
    const float max[2] = {r.maxX() + margin, r.maxY() + margin};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of sides: dividing by delta would blow up, so the start alone
        // decides.
        if (std::fabs(delta[axis]) < 1e-6f) {
            if (start[axis] < min[axis] || start[axis] > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - start[axis]) / delta[axis];
        float t1 = (max[axis] - start[axis]) / delta[axis];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        // Strictly greater, so a segment that just touches the grown rectangle counts as a hit.
        if (lo > hi) return false;
    }
    return true;
}

}  // namespace

NavGrid::NavGrid(float pixelWidth, float pixelHeight, std::vector<eng::Rect> walls)
    : walls_(std::move(walls)),
      width_(pixelWidth),
      height_(pixelHeight),
      cols_(std::max(1, static_cast<int>(std::ceil(pixelWidth / kCell)))),
      rows_(std::max(1, static_cast<int>(std::ceil(pixelHeight / kCell)))),
      clearance_(static_cast<size_t>(cols_) * static_cast<size_t>(rows_)) {
    for (int cell = 0; cell < cellCount(); ++cell) {
        eng::Vec2 c = centreOf(cell);
        // The map's edge is a wall too: nothing stands beyond it.
        float d = std::min({c.x, c.y, width_ - c.x, height_ - c.y});
        for (const eng::Rect& wall : walls_) {
            d = std::min(d, distanceToRect(c, wall));
            if (d <= 0) break;
        }
        // The last column or row may lie partly off the map with its centre past the edge, which
        // makes the distance negative.
        clearance_[static_cast<size_t>(cell)] = std::max(d, 0.0f);
    }
    neighbours_.resize(clearance_.size());
    for (int cell = 0; cell < cellCount(); ++cell) {
        const int col = cell % cols_, row = cell / cols_;
        // The column has to be checked before the index is made: column -1 of a row would
        // otherwise be the last cell of the row before.
        auto open = [&](int c, int r) { return c >= 0 && r >= 0 && c < cols_ && r < rows_ && walkable(r * cols_ + c); };
        Neighbours& around = neighbours_[static_cast<size_t>(cell)];
        for (int way = 0; way < 8; ++way) {
            const int dx = kWays[way][0], dy = kWays[way][1];
            // A diagonal also needs both cells beside it.
            if (!open(col + dx, row + dy) || (way >= 4 && (!open(col + dx, row) || !open(col, row + dy)))) continue;
            around.cells[around.count++] = (row + dy) * cols_ + col + dx;
            // Sides come first in kWays, so the first `sides` entries are straight steps and the
            // rest diagonals.
            if (way < 4) around.sides = around.count;
        }
    }
}

// A point off the map gets the nearest edge cell, so the index is always valid.
int NavGrid::cellOf(eng::Vec2 p) const {
    int col = std::clamp(static_cast<int>(std::floor(p.x / kCell)), 0, cols_ - 1);
    int row = std::clamp(static_cast<int>(std::floor(p.y / kCell)), 0, rows_ - 1);
    return row * cols_ + col;
}

eng::Vec2 NavGrid::centreOf(int cell) const {
    return {(static_cast<float>(cell % cols_) + 0.5f) * kCell, (static_cast<float>(cell / cols_) + 0.5f) * kCell};
}

bool NavGrid::segmentClear(eng::Vec2 from, eng::Vec2 to, float margin) const {
    // Most walls lie well to one side of the segment: a wall whose grown box is more than a pixel
    // beyond the segment's own box is missed by the slab test too (a gap of a pixel or more keeps
    // its ratios clear of 0 and 1 however they round, on segments shorter than a million pixels),
    // so only the walls near the segment are tested.
    const float x0 = std::min(from.x, to.x) - margin - kNearWall, x1 = std::max(from.x, to.x) + margin + kNearWall;
    const float y0 = std::min(from.y, to.y) - margin - kNearWall, y1 = std::max(from.y, to.y) + margin + kNearWall;
    for (const eng::Rect& wall : walls_) {
        if (wall.maxX() < x0 || wall.minX() > x1 || wall.maxY() < y0 || wall.minY() > y1) continue;
        if (segmentHitsRect(from, to, wall, margin)) return false;
    }
    return true;
}

// A pixel less than the full clearance, as touching counts as a hit: a walk exactly kClearance
// from a wall still passes.
bool NavGrid::walkClear(eng::Vec2 from, eng::Vec2 to) const { return segmentClear(from, to, kClearance - 1); }

bool NavGrid::shotClear(eng::Vec2 from, eng::Vec2 to) const { return segmentClear(from, to, kBulletHalf); }
