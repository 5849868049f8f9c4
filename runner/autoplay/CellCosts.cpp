#include "runner/autoplay/CellCosts.h"

#include <algorithm>
#include <cmath>

#include "runner/autoplay/NavGrid.h"

namespace {

eng::Rect grown(const eng::Rect& r, float by) {
    return {r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

// A cell's centre, the same floats as NavGrid::centreOf gives.
float centreAt(int index) { return (static_cast<float>(index) + 0.5f) * NavGrid::kCell; }

}  // namespace

CellCosts::CellCosts(const NavGrid& grid, Weights weights)
    : grid_(grid),
      weights_(weights),
      blockCols_((grid.cols() + kBlock - 1) / kBlock),
      blockRows_((grid.rows() + kBlock - 1) / kBlock),
      comfort_(static_cast<size_t>(grid.cellCount())),
      cost_(comfort_.size()),
      known_(comfort_.size(), 0) {
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        comfort_[static_cast<size_t>(cell)] = std::max(0.0f, NavGrid::kComfort - grid.clearance(cell));
}

CellCosts::Window CellCosts::windowAround(eng::Vec2 centre, float radius) const {
    return {std::max(0, static_cast<int>(std::floor((centre.x - radius) / NavGrid::kCell)) - 1),
            std::min(grid_.cols() - 1, static_cast<int>(std::floor((centre.x + radius) / NavGrid::kCell)) + 1),
            std::max(0, static_cast<int>(std::floor((centre.y - radius) / NavGrid::kCell)) - 1),
            std::min(grid_.rows() - 1, static_cast<int>(std::floor((centre.y + radius) / NavGrid::kCell)) + 1)};
}

CellCosts::Window CellCosts::windowOf(const eng::Rect& around) const {
    return windowAround({around.midX(), around.midY()}, std::max(around.size.width, around.size.height) / 2);
}

CellCosts::Window CellCosts::windowOf(eng::Vec2 alien) const { return windowAround(alien, weights_.alienReach); }

bool CellCosts::update(const std::vector<eng::Rect>& boxes, const std::vector<eng::Vec2>& aliens) {
    forgotKnown_ = false;
    std::vector<eng::Rect> around;
    around.reserve(boxes.size());
    for (const eng::Rect& box : boxes) around.push_back(grown(box, NavGrid::kClearance));
    replace(boxes_, around);
    replace(aliens_, aliens);
    return forgotKnown_;
}

// A cell's sum only depends on the things that reach it, in their order. Walking both lists side
// by side, a thing found again in the same place keeps its cells; one that went (the next one is
// where it was), moved or came forgets its old cells and its new ones. The cells of no such thing
// see the same things in the same order as before, so their sums stand.
template <typename Thing>
void CellCosts::replace(Spread<Thing>& spread, const std::vector<Thing>& things) {
    const std::vector<Thing>& old = spread.things;
    bool changed = old.size() != things.size();
    size_t i = 0, j = 0;
    while (i < old.size() && j < things.size()) {
        if (old[i] == things[j]) {
            ++i;
            ++j;
            continue;
        }
        changed = true;
        forget(spread.windows[i]);
        if (i + 1 < old.size() && old[i + 1] == things[j]) {
            ++i;
            continue;
        }
        forget(windowOf(things[j]));
        ++i;
        ++j;
    }
    for (; i < old.size(); ++i) forget(spread.windows[i]);
    for (; j < things.size(); ++j) forget(windowOf(things[j]));
    if (!changed && !spread.blocks.empty()) return;

    spread.things = things;
    spread.windows.clear();
    spread.blocks.assign(static_cast<size_t>(blockCols_) * static_cast<size_t>(blockRows_), {});
    for (size_t k = 0; k < things.size(); ++k) {
        const Window w = windowOf(things[k]);
        spread.windows.push_back(w);
        for (int br = w.r0 / kBlock; br <= w.r1 / kBlock; ++br)
            for (int bc = w.c0 / kBlock; bc <= w.c1 / kBlock; ++bc)
                spread.blocks[static_cast<size_t>(br * blockCols_ + bc)].push_back(static_cast<int>(k));
    }
}

void CellCosts::forget(const Window& w) {
    for (int r = w.r0; r <= w.r1; ++r) {
        auto row = known_.begin() + static_cast<long>(r) * grid_.cols();
        if (!forgotKnown_) forgotKnown_ = std::find(row + w.c0, row + w.c1 + 1, 1) != row + w.c1 + 1;
        std::fill(row + w.c0, row + w.c1 + 1, 0);
    }
}

float CellCosts::sum(int cell) const {
    const int c = cell % grid_.cols(), r = cell / grid_.cols();
    const eng::Vec2 centre{centreAt(c), centreAt(r)};
    const size_t block = static_cast<size_t>((r / kBlock) * blockCols_ + c / kBlock);
    float e = comfort_[static_cast<size_t>(cell)];
    for (int k : boxes_.blocks[block]) {
        const size_t i = static_cast<size_t>(k);
        if (boxes_.windows[i].holds(c, r) && boxes_.things[i].containsPoint(centre)) e += weights_.box;
    }
    const float reach = weights_.alienReach;
    for (int k : aliens_.blocks[block]) {
        const size_t i = static_cast<size_t>(k);
        if (!aliens_.windows[i].holds(c, r)) continue;
        const eng::Vec2 alien = aliens_.things[i];
        // The square's corners are out of reach: no root taken there (at the edge itself the term
        // is 0 either way).
        const float dx = centre.x - alien.x, dy = centre.y - alien.y;
        if (dx * dx + dy * dy > reach * reach) continue;
        const float d = centre.distance(alien);
        if (d < reach) e += weights_.alien * (1 - d / reach);
    }
    return e;
}
