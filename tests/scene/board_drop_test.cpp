// A board that never loses a bead: chains drawn while the beads of an earlier chain still fall,
// in other columns and in the same ones, and bots that never wait for the board to settle.
// Whatever the timing, the settled board holds exactly one bead in every cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/KEPRandom.h"
#include "match/KEPMatchBot.h"
#include "scene/BoardFixture.h"

using namespace board_test;

namespace {

constexpr int kBlue = 0, kGreen = 1;
constexpr int kAfterSettling = -1; ///< delay: the second chain waits until everything has landed

struct Overlap {
    const char* name;
    std::vector<Cell> first;  ///< blue, drawn first
    std::vector<Cell> second; ///< drawn `delay` frames after the first is released
    std::vector<Cell> green;  ///< green cells of the layout (the second chain's own when empty)
    int readyDelay;           ///< the second chain is drawn from this delay (in frames) on
};

// Every bead bounces for 0.2 s (twelve frames) after a chain and cannot be touched meanwhile.
constexpr int kAfterBounce = 12;

const Overlap kOverlaps[] = {
    {"other columns", {{1, 2}, {1, 3}, {1, 4}}, {{5, 0}, {5, 1}, {5, 2}}, {}, kAfterBounce},
    {"same column, below the refills", {{3, 4}, {3, 5}, {3, 6}}, {{3, 0}, {3, 1}, {3, 2}}, {}, kAfterBounce},
    {"across a column still falling five cells", {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}, {{2, 0}, {3, 0}, {4, 0}}, {},
     kAfterBounce},
    {"top two rows, then the bottom row", {{0, 6}, {1, 6}, {2, 6}, {2, 5}, {1, 5}}, {{0, 0}, {1, 0}, {2, 0}}, {},
     kAfterBounce},
    {"diagonal under a falling column", {{2, 3}, {2, 4}, {2, 5}}, {{1, 0}, {2, 1}, {3, 2}}, {}, kAfterBounce},
    // The green bead from (3, 4) falls into (3, 1): while it falls it cannot join, and the far
    // end (4, 1) is out of reach of the head, so the chain is only drawn once it has landed.
    {"through a bead still falling", {{3, 0}, {3, 1}, {3, 2}}, {{2, 1}, {3, 1}, {4, 1}}, {{2, 1}, {4, 1}, {3, 4}}, 26},
};

const int kDelays[] = {0, 1, 2, 4, 8, 12, 16, 20, 32, kAfterSettling};

ColourGrid layoutFor(const Overlap& o) {
    ColourGrid g = background();
    for (Cell c : o.green.empty() ? o.second : o.green) g[c.x][c.y] = kGreen;
    for (Cell c : o.first) g[c.x][c.y] = kBlue;
    // A spare chain far from the others, so the board never runs out of moves and reshuffles.
    for (int y = 4; y < 7; ++y) g[6][y] = kBlue;
    return g;
}

class BoardDrop : public BoardTest {
protected:
    using BeadSet = std::set<const KEPBead*>;

    BeadSet beadSet() const {
        BeadSet out;
        for (auto& b : board()->getBeads()) out.insert(b.get());
        return out;
    }
    static size_t countMissing(const BeadSet& from, const BeadSet& in) {
        return size_t(std::count_if(from.begin(), from.end(), [&](const KEPBead* b) { return !in.count(b); }));
    }

    /// Steps until no bead moves and no special bead waits to go off, for longer than a reshuffle
    /// takes to come.
    void settleAll() {
        int quiet = 0;
        for (int i = 0; i < 3600 && quiet < 90; ++i) {
            const auto& beads = board()->getBeads();
            bool busy = board()->isAnyBeadMoving() ||
                        std::any_of(beads.begin(), beads.end(), [](auto& b) { return b->isArmed(); });
            quiet = busy ? 0 : quiet + 1;
            engine.step();
        }
        ASSERT_EQ(quiet, 90) << "the board never came to rest";
    }

    /// Steps until the board has settled, checking every frame that no bead's picture passes
    /// through another's in its column (a bounce brings them at most a quarter of a bead closer).
    void settleWithoutOverlap(const std::string& what) {
        constexpr float kClosest = 0.75f * 80 - 0.01f;
        for (int i = 0; i < 120 && board()->isAnyBeadMoving(); ++i) {
            engine.step();
            std::vector<float> heights[7];
            for (auto& b : board()->getBeads()) heights[int(b->getBeadCoord().x)].push_back(b->getSpritePosition().y);
            for (int x = 0; x < 7; ++x) {
                std::sort(heights[x].begin(), heights[x].end());
                for (size_t k = 1; k < heights[x].size(); ++k)
                    ASSERT_GE(heights[x][k] - heights[x][k - 1], kClosest) << what << ": column " << x << ", frame " << i;
            }
        }
        engine.step();
    }

    /// One bead in every cell, each listed once, each a child of the board, each at rest on its cell.
    void expectWholeBoard(const std::string& what) {
        int held[7][7] = {};
        const auto& beads = board()->getBeads();
        for (auto& b : beads) {
            const Vec2 c = b->getBeadCoord();
            const int x = int(c.x), y = int(c.y);
            ASSERT_TRUE(x >= 0 && x < 7 && y >= 0 && y < 7) << what << ": a bead off the board at " << c.x << "," << c.y;
            ++held[x][y];
            EXPECT_FALSE(b->isMoving()) << what;
            EXPECT_EQ(b->getParent(), board()) << what;
            EXPECT_NEAR(b->getSpritePosition().x, centre({x, y}).x, 0.01) << what << " at " << x << "," << y;
            EXPECT_NEAR(b->getSpritePosition().y, centre({x, y}).y, 0.01) << what << " at " << x << "," << y;
        }
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) EXPECT_EQ(held[x][y], 1) << what << ": beads holding " << x << "," << y;
        EXPECT_EQ(beadSet().size(), beads.size()) << what << ": a bead listed twice";
        size_t children = 0;
        for (auto& child : board()->getChildren())
            if (auto* b = dynamic_cast<const KEPBead*>(child.get())) {
                ++children;
                EXPECT_TRUE(beadSet().count(b)) << what << ": a bead on the board that the board does not know";
            }
        EXPECT_EQ(children, beads.size()) << what;
        const std::string grid = board()->describeGrid();
        EXPECT_EQ(std::count(grid.begin(), grid.end(), '.'), 0) << what;
    }
};

TEST_F(BoardDrop, ASecondChainWhileTheFirstStillFallsLeavesAWholeBoard) {
    launch(true);
    for (const Overlap& o : kOverlaps)
        for (int delay : kDelays) {
            const std::string what = std::string(o.name) + ", " +
                                     (delay == kAfterSettling ? std::string("after settling") : std::to_string(delay) + " frames");
            useLayout(layoutFor(o));
            const BeadSet before = beadSet();
            const int removedBefore = removed();
            drag(o.first);
            ASSERT_EQ(removed() - removedBefore, int(o.first.size())) << what;
            if (delay == kAfterSettling) settle();
            else engine.step(delay);
            const bool ready = delay == kAfterSettling || delay >= o.readyDelay;
            drag(o.second);
            EXPECT_EQ(removed() - removedBefore, int(o.first.size() + (ready ? o.second.size() : 0))) << what;
            settleWithoutOverlap(what);
            expectWholeBoard(what);
            // Every bead that went was reported, and each was replaced by one refill.
            const BeadSet after = beadSet();
            EXPECT_EQ(int(countMissing(before, after)), removed() - removedBefore) << what;
            EXPECT_EQ(countMissing(after, before), countMissing(before, after)) << what;
        }
}

// Bots that act every few frames, whether or not the board has settled: chains, special beads
// and power-ups as the match bot picks them, on seeded boards.
struct ImpatientRun {
    long seed;
    int framesBetweenMoves;
};

class ImpatientBot : public BoardDrop, public ::testing::WithParamInterface<ImpatientRun> {};

TEST_P(ImpatientBot, LeavesAWholeBoard) {
    const ImpatientRun run = GetParam();
    KEPRandom::setFixedSeed(run.seed);
    launch(true, {true, true, true, false});
    int chains = 0, whileFalling = 0;
    for (int move = 0; move < 40; ++move) {
        const KEPMatchBot::Move m = KEPMatchBot::decide(KEPMatchBot::look(*board(), 60));
        if (m.kind == KEPMatchBot::Move::Kind::Chain) {
            whileFalling += board()->isAnyBeadMoving();
            drag(m.cells);
            ++chains;
        } else if (m.kind == KEPMatchBot::Move::Kind::TapBead) {
            tap(centre(m.cells.front()));
        } else if (m.kind == KEPMatchBot::Move::Kind::PowerUp) {
            const KEPPowerUpButton* button = board()->getPowerUpButton(m.powerUp);
            tap(button->getPosition() + button->getButton()->getSpritePosition());
        }
        engine.step(run.framesBetweenMoves);
    }
    EXPECT_GE(chains, 8) << "the bot hardly played";
    EXPECT_GT(whileFalling, 0) << "the bot never drew a chain while beads fell";
    settleAll();
    expectWholeBoard("after the bot");
}

INSTANTIATE_TEST_SUITE_P(BoardDrop, ImpatientBot,
                         ::testing::Values(ImpatientRun{1, 3}, ImpatientRun{2, 7}, ImpatientRun{3, 14}, ImpatientRun{4, 20}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) + "_every" +
                                    std::to_string(info.param.framesBetweenMoves) + "frames";
                         });

} // namespace
