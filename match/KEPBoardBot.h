// Finds chains for the automatic player (the driver's chain and autoplay steps).
#pragma once

#include <vector>

#include "match/BoardRules.h"

class KEPBoardNode;

class KEPBoardBot {
public:
    KEPBoardBot() = delete;
    /// The longest chain of same-colour normal beads on the board (cells in drawing order),
    /// ignoring moving beads; empty when no chain of three exists.
    static std::vector<BoardRules::Cell> longestChain(const KEPBoardNode& board);
    /// The same search on a colour grid (-1 = not usable); the bot's rule, testable alone.
    static std::vector<BoardRules::Cell> longestChain(const BoardRules::ColourGrid& grid);
};
