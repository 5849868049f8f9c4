#pragma once
// The level's floor as the bot sees it: the map cut into square cells, each knowing how far its
// centre is from the nearest wall. A cell whose centre the marine's body cannot reach is not
// walkable; cells a little further from the walls are walkable but cost more, so that paths keep
// to the middle of corridors and doors. Also answers straight-line questions: can the marine walk
// from here to there, can a bullet fly from here to there.
#include <vector>

#include "engine/base/Geometry.h"

class NavGrid {
public:
    static constexpr float kCell = 16;
    // The marine's body is a 56 x 36 box that turns with its facing; its centre stays this far from
    // a wall, and paths avoid coming closer than kComfort when they can.
    static constexpr float kClearance = 26;
    static constexpr float kComfort = 44;
    // Half the thickness of a marine bullet: a shot grazing a wall corner bursts on it.
    static constexpr float kBulletHalf = 8;

    NavGrid(float pixelWidth, float pixelHeight, std::vector<eng::Rect> walls);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    int cellCount() const { return cols_ * rows_; }
    // The cell under a point, clamped to the map.
    int cellOf(eng::Vec2 p) const;
    eng::Vec2 centreOf(int cell) const;
    bool walkable(int cell) const { return clearance_[static_cast<size_t>(cell)] >= kClearance; }
    // Distance from the cell's centre to the nearest wall (or the map's edge).
    float clearance(int cell) const { return clearance_[static_cast<size_t>(cell)]; }
    // Up to eight walkable neighbours of a cell, the four sides first; diagonals only when both
    // side cells are walkable (no corner cutting).
    struct Neighbours {
        int cells[8];
        // cells[0..sides) are a side step away, the others a diagonal step.
        int sides = 0, count = 0;
    };
    static constexpr float kSideStep = kCell, kCornerStep = kCell * 1.41421356f;
    const Neighbours& neighbours(int cell) const { return neighbours_[static_cast<size_t>(cell)]; }

    // The marine's centre can slide straight from `from` to `to` keeping kClearance from every wall.
    bool walkClear(eng::Vec2 from, eng::Vec2 to) const;
    // A bullet flies straight from `from` to `to` without touching a wall.
    bool shotClear(eng::Vec2 from, eng::Vec2 to) const;
    const std::vector<eng::Rect>& walls() const { return walls_; }

private:
    bool segmentClear(eng::Vec2 from, eng::Vec2 to, float margin) const;

    std::vector<eng::Rect> walls_;
    float width_, height_;
    int cols_, rows_;
    std::vector<float> clearance_;
    // Worked out once: the path search asks for a cell's neighbours each time it settles one.
    std::vector<Neighbours> neighbours_;
};
