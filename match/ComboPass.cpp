/*
 * Carries out one combo pass on a grid snapshot. triggerAll hands each listed cell to
 * triggerComboBead2, which marks the bead and then spreads its blast through blastCells and hit,
 * or marks one drawn colour. The result is left in the marked and armed flags of the grid.
 */
#include "match/ComboPass.h"

using BoardRules::Cell;
using BoardRules::kSize;

namespace {
bool inside(Cell c) { return c.x >= 0 && c.x < kSize && c.y >= 0 && c.y < kSize; }

ComboCell& at(ComboGrid& g, Cell c) { return g[size_t(c.x)][size_t(c.y)]; }

/// A bead reached by a blast: normal beads are marked, special ones armed for a later pass.
void hit(ComboCell& cell) {
    // Empty cells and beads already claimed by an earlier blast stay as they are, so overlapping
    // blasts count once.
    if (cell.kind < 0 || cell.marked || cell.armed) return;
    if (cell.kind == 0) cell.marked = true;
    else cell.armed = true;
}

int removeColour(ComboGrid& g, BoardRules::RandomDraw draw) {
    const int colour = int(draw() % ComboPass::kColourRemoverColours);
    for (auto& column : g)
        for (auto& cell : column)
            if (cell.kind == 0 && cell.colour == colour) cell.marked = true;
    return colour;
}
} // namespace

std::vector<Cell> ComboPass::blastCells(int kind, Cell c) {
    std::vector<Cell> cells;
    auto add = [&](Cell n) {
        if (inside(n) && !(n == c)) cells.push_back(n);
    };
    switch (kind) {
    case BoardRules::kAreaBomb:
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) add({c.x + dx, c.y + dy});
        break;
    case BoardRules::kColumnBomb:
        for (int y = 0; y < kSize; ++y) add({c.x, y});
        break;
    case BoardRules::kRowBomb:
        for (int x = 0; x < kSize; ++x) add({x, c.y});
        break;
    default:
        break;
    }
    return cells;
}

int ComboPass::triggerComboBead2(ComboGrid& g, Cell c, BoardRules::RandomDraw draw) {
    // -1 also answers a cell outside the board or one without a special bead, and the grid is then
    // unchanged.
    if (!inside(c) || at(g, c).kind <= 0) return -1;
    ComboCell& self = at(g, c);
    self.marked = true;
    if (self.kind == BoardRules::kColourRemover) return removeColour(g, draw);
    for (Cell n : blastCells(self.kind, c)) hit(at(g, n));
    return -1;
}

void ComboPass::triggerAll(ComboGrid& g, const std::vector<Cell>& armed, BoardRules::RandomDraw draw) {
    // Beads armed by these blasts are not added to the list, which is why they wait for a later
    // pass.
    for (Cell c : armed) triggerComboBead2(g, c, draw);
}
