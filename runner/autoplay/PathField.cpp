#include "runner/autoplay/PathField.h"

#include <algorithm>
#include <queue>
#include <utility>

#include "runner/autoplay/NavGrid.h"

void PathField::compute(const NavGrid& grid, int start, const std::function<float(int)>& extraCost) {
    const size_t n = static_cast<size_t>(grid.cellCount());
    start_ = start;
    cost_.assign(n, kUnreached);
    from_.assign(n, -1);
    std::vector<float> extra(n, 0);
    for (size_t cell = 0; cell < n; ++cell) extra[cell] = grid.walkable(static_cast<int>(cell)) ? extraCost(static_cast<int>(cell)) : -1;

    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost_[static_cast<size_t>(start)] = 0;
    open.push({0.0f, start});
    int next[8];
    float step[8];
    while (!open.empty()) {
        auto [c, cell] = open.top();
        open.pop();
        if (c > cost_[static_cast<size_t>(cell)]) continue;
        int count = grid.neighbours(cell, next, step);
        for (int i = 0; i < count; ++i) {
            float e = extra[static_cast<size_t>(next[i])];
            if (e < 0) continue;
            float total = c + step[i] + e;
            if (total >= cost_[static_cast<size_t>(next[i])]) continue;
            cost_[static_cast<size_t>(next[i])] = total;
            from_[static_cast<size_t>(next[i])] = cell;
            open.push({total, next[i]});
        }
    }
}

std::vector<int> PathField::pathTo(int cell) const {
    std::vector<int> path;
    if (cell < 0 || !reached(cell)) return path;
    for (int at = cell; at != start_ && at >= 0; at = from_[static_cast<size_t>(at)]) path.push_back(at);
    std::reverse(path.begin(), path.end());
    return path;
}
