#pragma once
// The level maps' tileset: 8 columns by 4 rows of 32 x 32 tiles, no margin or spacing.
// Row 0 (ids 0-7) floors, row 1 (8-15) steel walls, row 2 (16-23) floor markings on a floor,
// row 3 (24-31) rusted hive walls for the later levels.
#include "Surface.h"

namespace cgen {

class Tileset {
public:
    static constexpr int kTile = 32, kColumns = 8, kRows = 4;
    static Surface picture();
};

}  // namespace cgen
