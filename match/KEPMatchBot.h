// The automatic player's choices in a running match (the driver's autoplay step): use the
// bought power-ups at sensible moments, tap the special beads that wait on the board, and
// otherwise draw the best chain. Rules only: the driver turns a move into touches.
#pragma once

#include <vector>

#include "match/BoardRules.h"

class KEPBoardNode;

class KEPMatchBot {
public:
    /// Seconds left on the match clock below which the add-time power-up is used.
    static constexpr float kAddTimeBelow = 15;
    /// Power-up button kinds on the board.
    static constexpr int kFreeze = 8, kScoreBooster = 9, kAddTime = 10;

    /// What the bot sees of the match.
    struct View {
        BoardRules::ColourGrid colours{};         ///< beads that can join a chain; -1 elsewhere
        std::vector<BoardRules::Cell> specials;   ///< special beads waiting for a tap
        bool freezeReady = false;                 ///< bought and not used yet
        bool scoreBoosterReady = false;
        bool addTimeReady = false;
        bool happyTime = false;                   ///< happy time runs
        int longChains = 0;                       ///< chains of 6..9 beads since the last happy time
        float remainingSeconds = 0;               ///< left on the match clock
    };

    struct Move {
        enum class Kind { None, Chain, TapBead, PowerUp };
        Kind kind = Kind::None;
        std::vector<BoardRules::Cell> cells; ///< Chain: the path in drawing order; TapBead: the bead
        int powerUp = 0;                     ///< PowerUp: the button kind
    };

    KEPMatchBot() = delete;
    /// Reads the board (moving beads and tapped special beads count as not there).
    static View look(const KEPBoardNode& board, float remainingSeconds);
    /// The next move: a power-up whose moment has come, else a waiting special bead, else the
    /// best chain; none when there is nothing to do.
    static Move decide(const View& view);
    /// The longest chain, cut to nine beads when the next long chain earns happy time (a
    /// longer one would leave a bomb or token instead).
    static std::vector<BoardRules::Cell> bestChain(const View& view);
};
