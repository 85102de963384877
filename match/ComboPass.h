// The marking rules of one combo pass: armed special beads go off in order, marking the normal
// beads they reach for removal and arming the special beads they reach for a later pass.
// Plain rules on a grid snapshot, testable without a renderer.
#pragma once

#include <array>
#include <cstdlib>
#include <vector>

#include "match/BoardRules.h"

struct ComboCell {
    int kind = -1;   ///< -1 no bead, 0 normal bead, 1..6 special kind
    int colour = -1; ///< the bead's colour index
    bool marked = false; ///< removed by this pass
    bool armed = false;  ///< goes off in this pass (when collected) or a later one
};

using ComboGrid = std::array<std::array<ComboCell, BoardRules::kSize>, BoardRules::kSize>; // [x][y]

class ComboPass {
public:
    ComboPass() = delete;
    /// A colour remover draws among all six colours, also when only five are in play.
    static constexpr int kColourRemoverColours = 6;

    /// Sets off each of `armed` in the given order (the board's bead order).
    static void triggerAll(ComboGrid& grid, const std::vector<BoardRules::Cell>& armed,
                           BoardRules::RandomDraw draw = lrand48);
    /// Sets off the special bead at `at`: it is marked, then its blast takes effect. Returns the
    /// colour a colour remover drew, -1 for the other kinds.
    static int triggerComboBead2(ComboGrid& grid, BoardRules::Cell at, BoardRules::RandomDraw draw = lrand48);
    /// The cells inside the board that the blast of `kind` at `at` reaches, its own cell
    /// excluded: the 8 around an area bomb, the rest of a column or row; none for other kinds.
    static std::vector<BoardRules::Cell> blastCells(int kind, BoardRules::Cell at);
};
