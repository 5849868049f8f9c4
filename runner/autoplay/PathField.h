#pragma once
// Cheapest walking costs from one cell of the grid to every other (Dijkstra), with the way back
// from any reached cell. Each step costs its length plus what the caller adds for entering a cell
// (a wall too near, a box to shoot through, an alien's reach); a negative extra bars the cell.
#include <functional>
#include <limits>
#include <vector>

class NavGrid;

class PathField {
public:
    static constexpr float kUnreached = std::numeric_limits<float>::infinity();

    // The start cell is always entered, even when the marine stands where a path would not go.
    void compute(const NavGrid& grid, int start, const std::function<float(int)>& extraCost);

    int start() const { return start_; }
    float cost(int cell) const { return cost_[static_cast<size_t>(cell)]; }
    bool reached(int cell) const { return cost(cell) < kUnreached; }
    // Cells from the start (excluded) to `cell` (included); empty when unreached or the start.
    std::vector<int> pathTo(int cell) const;

private:
    int start_ = -1;
    std::vector<float> cost_;
    std::vector<int> from_;
};
