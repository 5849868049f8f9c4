/*
 * Answers whether a square body can walk from one point of a map to near another. Walls are
 * rasterised into a grid of cells, a summed-area table over them makes each fit test four lookups,
 * and a breadth-first flood marks the cells the body's centre can occupy. Walls have to be added
 * before the flood, and the flood run before asking what is reached, since the answers come from
 * its marks.
 */
#include "WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace sklevels {

// Each value is truncated on its own, so the far edge comes from the truncated position plus the
// truncated size.
Rect gameRect(const eng::TmxObject& object) {
    return {double(eng::truncatedInt(object.x)), double(eng::truncatedInt(object.y)),
            double(eng::truncatedInt(object.width)), double(eng::truncatedInt(object.height))};
}

// Both sides round up, so a strip narrower than a cell at the map's edge still gets its cells.
WalkGrid::WalkGrid(int pixelWidth, int pixelHeight, int marineSize)
    : cols_((pixelWidth + kCell - 1) / kCell),
      rows_((pixelHeight + kCell - 1) / kCell),
      // Cells the marine's square reaches on each side of the cell its centre is in.
      half_(std::max(0, (marineSize / 2 - kCell / 2 + kCell - 1) / kCell)),
      wall_(size_t(cols_) * size_t(rows_), 0) {}

void WalkGrid::addWall(const Rect& wall) {
    // Any cell the wall touches counts as wall: the check errs on the side of a tight fit.
    const int x0 = std::max(0, int(std::floor(wall.x / kCell)));
    const int y0 = std::max(0, int(std::floor(wall.y / kCell)));
    // The end cells are exclusive: a wall ending exactly on a cell border leaves the next cell
    // free. Clamping drops whatever hangs outside the map.
    const int x1 = std::min(cols_, int(std::ceil((wall.x + wall.width) / kCell)));
    const int y1 = std::min(rows_, int(std::ceil((wall.y + wall.height) / kCell)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) wall_[size_t(y) * size_t(cols_) + size_t(x)] = 1;
}

void WalkGrid::buildSums() {
    const size_t stride = size_t(cols_) + 1;
    // The extra row and column of zeros spare the first cells a special case.
    sums_.assign(stride * (size_t(rows_) + 1), 0);
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x)
            sums_[(size_t(y) + 1) * stride + size_t(x) + 1] =
                wall_[size_t(y) * size_t(cols_) + size_t(x)] + sums_[size_t(y) * stride + size_t(x) + 1] +
                sums_[(size_t(y) + 1) * stride + size_t(x)] - sums_[size_t(y) * stride + size_t(x)];
}

// Counts wall cells in a half-open range, x1 and y1 excluded; the corner subtracted twice is added
// back.
int WalkGrid::blockedIn(int x0, int y0, int x1, int y1) const {
    const size_t stride = size_t(cols_) + 1;
    return sums_[size_t(y1) * stride + size_t(x1)] - sums_[size_t(y0) * stride + size_t(x1)] -
           sums_[size_t(y1) * stride + size_t(x0)] + sums_[size_t(y0) * stride + size_t(x0)];
}

bool WalkGrid::fits(int cx, int cy) const {
    // The marine stays inside the map as well as out of the walls.
    if (cx - half_ < 0 || cy - half_ < 0 || cx + half_ >= cols_ || cy + half_ >= rows_) return false;
    // With half_ 1, cell (5, 5) tests cells 4 to 6 each way, passed as 4 and 7.
    return blockedIn(cx - half_, cy - half_, cx + half_ + 1, cy + half_ + 1) == 0;
}

bool WalkGrid::flood(double x, double y) {
    buildSums();
    // Cleared before the start is tested, so a failed flood leaves nothing reached.
    reached_.assign(wall_.size(), 0);
    const int sx = int(std::floor(x / kCell));
    const int sy = int(std::floor(y / kCell));
    if (sx < 0 || sy < 0 || sx >= cols_ || sy >= rows_ || !fits(sx, sy)) return false;
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    reached_[size_t(sy) * size_t(cols_) + size_t(sx)] = 1;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop_front();
        for (const auto& step : steps) {
            const int nx = cx + step[0], ny = cy + step[1];
            if (nx < 0 || ny < 0 || nx >= cols_ || ny >= rows_) continue;
            uint8_t& seen = reached_[size_t(ny) * size_t(cols_) + size_t(nx)];
            if (seen || !fits(nx, ny)) continue;
            // Marked when queued, not when taken out, so no cell enters the queue twice.
            seen = 1;
            queue.emplace_back(nx, ny);
        }
    }
    return true;
}

// The reach is a square of cells around the point, not a circle, and walls between are not
// considered.
bool WalkGrid::reaches(double x, double y, double reach) const {
    if (reached_.empty()) return false;
    const int x0 = std::max(0, int(std::floor((x - reach) / kCell)));
    const int y0 = std::max(0, int(std::floor((y - reach) / kCell)));
    const int x1 = std::min(cols_ - 1, int(std::floor((x + reach) / kCell)));
    const int y1 = std::min(rows_ - 1, int(std::floor((y + reach) / kCell)));
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx)
            if (reached_[size_t(cy) * size_t(cols_) + size_t(cx)]) return true;
    return false;
}

}  // namespace sklevels
