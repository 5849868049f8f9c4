#pragma once
// The level maps' tileset: 8 columns by 8 rows of 32 x 32 tiles, no margin or spacing.
// Row 0 (ids 0-7) steel floors, row 1 (8-15) steel walls, row 2 (16-23) floor markings drawn on
// nothing (the decor layer lays them over any floor), row 3 (24-31) rusted hive walls for the
// later levels, row 4 (32-39) cave rock floors (the last two under water), row 5 (40-47) more
// overlays (scorch, blood, pipes, cables, hazard lanes), row 6 (48-55) landmark pieces standing
// as walls (a reactor core over 2 x 2 tiles, a console bank, a cargo container over 2 x 1, a
// collapsed wall), row 7 (56-63) cave rock walls.
#include "Surface.h"

namespace cgen {

class Tileset {
public:
    static constexpr int kTile = 32, kColumns = 8, kRows = 8;
    static Surface picture();
};

}  // namespace cgen
