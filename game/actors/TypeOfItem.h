#pragma once
// What a fixed object of the level map is.
enum TypeOfItem {
    ITEM_NORMAL = 0,  // a mission item the marine collects
    ITEM_PAY = 1,     // the pay point where the items are handed in
    ITEM_HOLE = 2,    // an alien hole
};
