#include "runner/autoplay/PathField.h"

#include <algorithm>
#include <cstring>

#include "runner/autoplay/NavGrid.h"

PathField::Entry PathField::entry(float cost, int cell) {
    uint32_t bits;
    std::memcpy(&bits, &cost, sizeof bits);
    return static_cast<Entry>(bits) << 32 | static_cast<uint32_t>(cell);
}

float PathField::costOf(Entry e) {
    const auto bits = static_cast<uint32_t>(e >> 32);
    float cost;
    std::memcpy(&cost, &bits, sizeof cost);
    return cost;
}

void PathField::start(const NavGrid& grid, int start, Extra extra) {
    extra_ = std::move(extra);
    costs_ = nullptr;
    begin(grid, start);
}

void PathField::start(const NavGrid& grid, int start, const CellCosts& costs) {
    extra_ = nullptr;
    costs_ = &costs;
    begin(grid, start);
}

void PathField::begin(const NavGrid& grid, int start) {
    const size_t n = static_cast<size_t>(grid.cellCount());
    grid_ = &grid;
    start_ = start;
    if (cost_.size() != n) {
        cost_.assign(n, kUnreached);
        from_.assign(n, -1);
        settled_.assign(n, 0);
    } else {
        // Only the cells the last search reached are to be set back.
        for (int cell : reached_) {
            cost_[static_cast<size_t>(cell)] = kUnreached;
            from_[static_cast<size_t>(cell)] = -1;
            settled_[static_cast<size_t>(cell)] = 0;
        }
    }
    reached_.clear();
    order_.clear();
    open_ = {};
    cost_[static_cast<size_t>(start)] = 0;
    reached_.push_back(start);
    open_.push(entry(0.0f, start));
}

bool PathField::expand() const {
    while (!open_.empty()) {
        const float c = costOf(open_.top());
        const int cell = cellOf(open_.top());
        open_.pop();
        if (settled_[static_cast<size_t>(cell)] || c > cost_[static_cast<size_t>(cell)]) continue;
        settled_[static_cast<size_t>(cell)] = 1;
        order_.push_back(cell);
        const NavGrid::Neighbours& around = grid_->neighbours(cell);
        for (int i = 0; i < around.count; ++i) {
            const int next = around.cells[i];
            const size_t at = static_cast<size_t>(next);
            // A settled neighbour costs no more than this cell: no step from here can beat it, so
            // its extra need not be asked for.
            if (settled_[at]) continue;
            // Neighbours are walkable cells: only their extra may bar them.
            float e = extra(next);
            if (e < 0) continue;
            float total = c + (i < around.sides ? NavGrid::kSideStep : NavGrid::kCornerStep) + e;
            if (total >= cost_[at]) continue;
            if (cost_[at] == kUnreached) reached_.push_back(next);
            cost_[at] = total;
            from_[at] = cell;
            open_.push(entry(total, next));
        }
        return true;
    }
    return false;
}

float PathField::costWithin(int cell, float limit) const {
    if (start_ < 0 || cell < 0 || static_cast<size_t>(cell) >= cost_.size()) return kUnreached;
    const size_t at = static_cast<size_t>(cell);
    // A settled cell's cost is final (and a barred cell is never settled).
    if (settled_[at]) return cost_[at] <= limit ? cost_[at] : kUnreached;
    // A barred cell is never reached: no need to search the whole grid to learn that.
    if (cell != start_ && (!grid_->walkable(cell) || extra(cell) < 0)) return kUnreached;
    while (!settled_[at] && !open_.empty() && costOf(open_.top()) <= limit) expand();
    return settled_[at] && cost_[at] <= limit ? cost_[at] : kUnreached;
}

int PathField::settled(size_t i) const {
    while (order_.size() <= i && expand()) {
    }
    return i < order_.size() ? order_[i] : -1;
}

std::vector<int> PathField::pathTo(int cell) const {
    std::vector<int> path;
    if (!reached(cell)) return path;
    for (int at = cell; at != start_ && at >= 0; at = from_[static_cast<size_t>(at)]) path.push_back(at);
    std::reverse(path.begin(), path.end());
    return path;
}
