// Where the beads of one column go when holes open in it. The drop works on the cells the beads
// hold (where each one rests or is already going), not on where their pictures are: a bead still
// falling from an earlier drop is sent on from where it is now, refills come in above everything
// still in the column, and every cell of the column ends with exactly one bead.
#pragma once

#include <vector>

#include "match/BoardRules.h"

class ColumnDrop {
public:
    /// Rows from this one up lie above the visible board; refills start there or higher.
    static constexpr int kSpawnRow = BoardRules::kSize;

    /// A bead left in the column.
    struct Bead {
        int row = 0;         ///< the cell it holds: where it rests, or where its running drop ends
        float height = 0;    ///< where its picture is now, in rows (between two while it falls)
        bool moving = false; ///< its drop is still running
    };
    /// What becomes of one bead.
    struct Move {
        int target = 0;     ///< the cell it holds from now on
        float rows = 0;     ///< how far it falls from where its picture is now
        bool start = false; ///< a drop starts; false: the running drop goes on to the same cell
    };
    /// A new bead for the column.
    struct Refill {
        float height = 0; ///< where it appears, in rows
        int target = 0;   ///< the cell it falls to
    };
    struct Plan {
        std::vector<Move> moves;     ///< one per bead, in the order given
        std::vector<Refill> refills; ///< lowest first
    };

    ColumnDrop() = delete;
    /// The beads keep their order and close up from row 0; the rest of the column is refilled.
    /// A resting bead always starts a drop (by zero rows it only bounces); a falling bead is
    /// sent on only when its cell changes. Refills stack one row apart from kSpawnRow, or from
    /// one row above the highest picture when that is higher.
    static Plan plan(const std::vector<Bead>& column);
};
