#pragma once
// Where a marine stands in the shop. Computed from the profile (the selected marine and the bought
// ones), never stored; the values are the ones the shop has always shown and tested.
enum MarineStatus : int {
    MARINE_SELECTED = 0,  // the marine the player plays with; exactly one
    MARINE_BOUGHT = 1,    // bought, not selected
    MARINE_LOCKED = 2,    // not bought
};
