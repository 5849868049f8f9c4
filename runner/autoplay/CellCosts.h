#pragma once
// What entering each cell of the grid costs the bot besides the step: its nearness to a wall, each
// box whose shape it is too near (the box is shot through on the way), then each alien within
// reach, dearer the nearer it is. A cell's sum is added up in that order, boxes and aliens in the
// order of their lists, so that it is the same float whichever way it is worked out.
//
// Costs are kept from one plan to the next: a cell's is added up when a search first asks for it,
// and forgotten only when a box or an alien whose reach takes in the cell moves, comes or goes.
// Most aliens stand still between two plans and a search asks for a small part of the map, so a
// plan pays for the cells round what moved that it looks at, not for every alien's whole reach.
#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

class NavGrid;

class CellCosts {
public:
    struct Weights {
        // Added once for each box whose shape, grown by the marine's clearance, holds the cell's centre.
        float box;
        // An alien adds `alien` times (1 - d / alienReach) to the cells within alienReach of it.
        float alien;
        float alienReach;
    };

    // The grid must outlive the costs.
    CellCosts(const NavGrid& grid, Weights weights);

    // The boxes and aliens (their positions) the costs are for from now on. True when a cost
    // asked for before is forgotten: a search that read it is out of date.
    [[nodiscard]] bool update(const std::vector<eng::Rect>& boxes, const std::vector<eng::Vec2>& aliens);
    float at(int cell) const {
        const size_t at = static_cast<size_t>(cell);
        if (!known_[at]) {
            cost_[at] = sum(cell);
            known_[at] = 1;
        }
        return cost_[at];
    }

private:
    // The cells a thing may add to: columns c0..c1, rows r0..r1.
    struct Window {
        int c0, c1, r0, r1;
        bool holds(int c, int r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
    };
    // The things of one kind, with for each block of kBlock x kBlock cells the things whose window
    // meets it, in list order.
    template <typename Thing>
    struct Spread {
        std::vector<Thing> things;
        std::vector<Window> windows;
        std::vector<std::vector<int>> blocks;
    };
    static constexpr int kBlock = 8;

    Window windowAround(eng::Vec2 centre, float radius) const;
    Window windowOf(const eng::Rect& box) const;
    Window windowOf(eng::Vec2 alien) const;
    // Takes the new list, forgetting the cells of every thing that is not in the same place in the
    // same order as before.
    template <typename Thing>
    void replace(Spread<Thing>& spread, const std::vector<Thing>& things);
    void forget(const Window& window);
    float sum(int cell) const;

    const NavGrid& grid_;
    Weights weights_;
    int blockCols_, blockRows_;
    std::vector<float> comfort_;
    Spread<eng::Rect> boxes_;
    Spread<eng::Vec2> aliens_;
    mutable std::vector<float> cost_;
    mutable std::vector<char> known_;
    // A cost asked for before has been forgotten since update began.
    bool forgotKnown_ = false;
};
