#pragma once
// Where the marine can walk: the map cut into 8-pixel cells, walls marked, and a flood fill of
// every position the marine's square fits in, starting from its start point.
#include <cstdint>
#include <vector>

#include "engine/tilemap/TmxMapData.h"

namespace sklevels {

// A rectangle in the game's frame: origin bottom left, y up, in map pixels.
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
};

// A map object's rectangle as the game places it: each of its numbers truncated to an integer.
Rect gameRect(const eng::TmxObject& object);

class WalkGrid {
public:
    static constexpr int kCell = 8;

    WalkGrid(int pixelWidth, int pixelHeight, int marineSize);

    void addWall(const Rect& wall);
    // Flood fill from the marine standing at (x, y); false when the marine does not fit there.
    bool flood(double x, double y);
    // True when the marine can stand within `reach` pixels (on each axis) of (x, y).
    bool reaches(double x, double y, double reach) const;

private:
    bool fits(int cx, int cy) const;
    int blockedIn(int x0, int y0, int x1, int y1) const;
    void buildSums();

    int cols_, rows_, half_;
    std::vector<uint8_t> wall_;
    std::vector<int32_t> sums_;  // (cols + 1) x (rows + 1) prefix sums of wall cells
    std::vector<uint8_t> reached_;
};

}  // namespace sklevels
