/*
 * Ranks the beads of a column by the cell they hold, gives each its rank as new cell, and stacks
 * refills above the highest picture met on the way.
 */
#include "match/ColumnDrop.h"

#include <algorithm>
#include <numeric>

ColumnDrop::Plan ColumnDrop::plan(const std::vector<Bead>& column) {
    std::vector<size_t> order(column.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return column[a].row != column[b].row ? column[a].row < column[b].row : column[a].height < column[b].height;
    });
    Plan plan;
    plan.moves.resize(column.size());
    // One row under kSpawnRow, so the first refill starts at 7 when no picture is higher.
    float top = float(kSpawnRow - 1);
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const Bead& bead = column[order[rank]];
        Move& move = plan.moves[order[rank]];
        move.target = int(rank);
        move.start = !bead.moving || bead.row != move.target;
        // A resting bead is measured by its cell, so ordinary drops last whole rows.
        const float from = bead.moving ? bead.height : float(bead.row);
        move.rows = move.start ? std::max(0.0f, from - float(move.target)) : 0.0f;
        top = std::max(top, from);
    }
    // Resting beads in rows 0, 2 and 3 take cells 0 to 2; the refills for 3 to 6 start at 7, 8, 9
    // and 10.
    for (int target = int(column.size()); target < BoardRules::kSize; ++target)
        plan.refills.push_back({top + 1 + float(target - int(column.size())), target});
    return plan;
}
