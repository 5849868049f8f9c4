#pragma once
// Cheapest walking costs from one cell of the grid to the others (Dijkstra), with the way back from
// any reached cell. Each step costs its length plus what the caller adds for entering a cell (a
// wall too near, a box to shoot through, an alien's reach); a negative extra bars the cell. The
// extra is asked for only as the search comes next to a cell.
//
// The search runs only as far as the questions asked need: a cost is settled (and final) once the
// search has got that far, and asking for a farther cell carries it on. So a plan that only looks
// around the marine pays for the cells around the marine, not for the whole map.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

#include "runner/autoplay/CellCosts.h"

class NavGrid;

class PathField {
public:
    static constexpr float kUnreached = std::numeric_limits<float>::infinity();

    // What entering a cell costs besides the step. It must give the same for a cell all through a
    // search.
    using Extra = std::function<float(int cell)>;

    // A new search from `start` (the grid's cells that are not walkable are barred whatever their
    // extra). The start cell is always entered, even when the marine stands where a path would
    // not go. The grid, and whatever `extra` reads, must outlive the search.
    void start(const NavGrid& grid, int start, Extra extra);
    // The same with the planner's own costs as the extra (read as the search goes, without a call
    // through a function for each neighbour): they must outlive the search and not change in it.
    void start(const NavGrid& grid, int start, const CellCosts& costs);

    int start() const { return start_; }
    // The cheapest cost to the cell; kUnreached when no way leads there.
    float cost(int cell) const { return costWithin(cell, kUnreached); }
    // The same when it is at most `limit`; kUnreached otherwise (the search stops at the limit).
    float costWithin(int cell, float limit) const;
    bool reached(int cell) const { return cost(cell) < kUnreached; }
    // The i-th cell in order of cost (cheapest first, ties by cell number), or -1 past the last.
    int settled(size_t i) const;
    // Cells from the start (excluded) to `cell` (included); empty when unreached or the start.
    std::vector<int> pathTo(int cell) const;

private:
    // An open cell and its cost in one number, cheapest first and ties by cell number: costs are
    // never negative, and the bits of such floats are in the order of their values, so the cost's
    // bits above the cell's give that order in one comparison of integers.
    using Entry = uint64_t;
    static Entry entry(float cost, int cell);
    static float costOf(Entry e);
    static int cellOf(Entry e) { return static_cast<int>(e & 0xFFFFFFFFu); }
    void begin(const NavGrid& grid, int start);
    float extra(int cell) const { return costs_ ? costs_->at(cell) : extra_(cell); }
    // Settles the next cell; false when nothing is left.
    bool expand() const;

    const NavGrid* grid_ = nullptr;
    int start_ = -1;
    Extra extra_;
    const CellCosts* costs_ = nullptr;
    mutable std::vector<float> cost_;
    mutable std::vector<int> from_;
    mutable std::vector<char> settled_;
    mutable std::vector<int> order_;
    // Every cell given a cost, settled or not.
    mutable std::vector<int> reached_;
    mutable std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open_;
};
