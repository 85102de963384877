// Colour grids the board tests build layouts from.
#pragma once

#include "match/BoardRules.h"

namespace engine::test {

/// Every cell of one colour.
inline BoardRules::ColourGrid filledGrid(int colour) {
    BoardRules::ColourGrid g;
    for (auto& column : g) column.fill(colour);
    return g;
}

/// Four colours 0..3 in a 2 x 2 tiling: no cell touches another of its colour, even
/// diagonally, so there is no chain anywhere (and no yellow).
inline BoardRules::ColourGrid noMoveGrid() {
    BoardRules::ColourGrid g;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) g[x][y] = (x % 2) + 2 * (y % 2);
    return g;
}

} // namespace engine::test
