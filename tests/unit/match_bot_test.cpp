// The match bot's choices: power-ups at their moment, waiting special beads before chains,
// a long chain cut to nine beads when it is the one that earns happy time.
#include <gtest/gtest.h>

#include "match/KEPMatchBot.h"
#include "support/Grids.h"

using BoardRules::Cell;
using BoardRules::ColourGrid;
using Kind = KEPMatchBot::Move::Kind;

using engine::test::filledGrid;
using engine::test::noMoveGrid;

namespace {

// Sets the clock to 60 seconds and leaves the rest of the View at its defaults, so a case shows
// only what it changes. The bot still picks a chain at 60 with added time ready.
KEPMatchBot::View view(ColourGrid colours) {
    KEPMatchBot::View v;
    v.colours = colours;
    v.remainingSeconds = 60;
    return v;
}

// The expected powerUp is compared only when kind is PowerUp; the other rows leave it at 0.
struct Case {
    const char* name;
    KEPMatchBot::View view;
    Kind kind;
    int powerUp = 0;
};

// Takes the view by value, so a change lands in a copy and the shared board stays plain for the
// rows after it. The function pointer accepts only lambdas that capture nothing.
KEPMatchBot::View with(KEPMatchBot::View v, void (*change)(KEPMatchBot::View&)) {
    change(v);
    return v;
}

} // namespace

TEST(MatchBot, ChoosesTheMoveWhoseMomentHasCome) {
    const KEPMatchBot::View board = view(filledGrid(1));
    const Case cases[] = {
        {"a plain board: a chain", board, Kind::Chain},
        {"no chain and nothing else: nothing", view(noMoveGrid()), Kind::None},
        {"freeze goes first", with(board, [](auto& v) { v.freezeReady = v.scoreBoosterReady = true; }), Kind::PowerUp,
         KEPMatchBot::kFreeze},
        {"the score booster goes early", with(board, [](auto& v) { v.scoreBoosterReady = true; }), Kind::PowerUp,
         KEPMatchBot::kScoreBooster},
        {"added time waits while the clock is high", with(board, [](auto& v) { v.addTimeReady = true; }), Kind::Chain},
        {"added time when the clock runs low",
         with(board, [](auto& v) { v.addTimeReady = true; v.remainingSeconds = 14; }), Kind::PowerUp, KEPMatchBot::kAddTime},
        {"a waiting special bead before a chain", with(board, [](auto& v) { v.specials = {{3, 2}}; }), Kind::TapBead},
        {"a special bead on a board without chains",
         with(view(noMoveGrid()), [](auto& v) { v.specials = {{0, 6}}; }), Kind::TapBead},
    };
    for (const Case& c : cases) {
        const KEPMatchBot::Move move = KEPMatchBot::decide(c.view);
        EXPECT_EQ(move.kind, c.kind) << c.name;
        if (c.kind == Kind::PowerUp) {
            EXPECT_EQ(move.powerUp, c.powerUp) << c.name;
        } else if (c.kind == Kind::TapBead) {
            // Each tapping row has a single special bead, so the tap must name exactly that cell.
            EXPECT_EQ(move.cells, c.view.specials) << c.name;
        } else if (c.kind == Kind::Chain) {
            // Which chain is picked is left open here; only the minimum of three beads is
            // required.
            EXPECT_GE(move.cells.size(), 3u) << c.name;
        }
    }
}

TEST(MatchBot, CutsTheChainThatEarnsHappyTimeToNineBeads) {
    struct ChainCase {
        int longChains;
        bool happyTime;
        // Three long chains outside happy time call for the cut. Two are too few, and with happy
        // time already running the chain keeps its full length.
        bool cut;
    } cases[] = {{3, false, true}, {2, false, false}, {3, true, false}, {0, false, false}};
    for (const ChainCase& c : cases) {
        KEPMatchBot::View v = view(filledGrid(4));
        v.longChains = c.longChains;
        v.happyTime = c.happyTime;
        const std::vector<Cell> chain = KEPMatchBot::bestChain(v);
        if (c.cut) {
            EXPECT_EQ(chain.size(), 9u) << c.longChains;
        } else {
            EXPECT_GT(chain.size(), 9u) << c.longChains << " " << c.happyTime;
        }
    }
    KEPMatchBot::View shortOnly = view(noMoveGrid());
    // The base grid holds no chain, so these three cells form the only one.
    shortOnly.colours[0][0] = shortOnly.colours[1][1] = shortOnly.colours[2][2] = 5; // one diagonal chain of three
    // The same count that cuts a long chain above: nine is an upper limit, not a length to reach.
    shortOnly.longChains = 3;
    EXPECT_EQ(KEPMatchBot::bestChain(shortOnly).size(), 3u) << "a short chain stays as it is";
}
