#include "match/KEPMatchBot.h"

#include "match/KEPBoardBot.h"
#include "match/KEPBoardNode.h"

using BoardRules::Cell;

namespace {
// The board's reward rules: every fourth chain of 6..9 beads starts happy time.
constexpr size_t kLongChainMax = 9;
constexpr int kLongChainsForHappyTime = 4;

bool onGrid(Cell c) { return c.x >= 0 && c.x < BoardRules::kSize && c.y >= 0 && c.y < BoardRules::kSize; }

KEPMatchBot::Move powerUp(int kind) { return {KEPMatchBot::Move::Kind::PowerUp, {}, kind}; }

bool ready(const KEPBoardNode& board, int kind) {
    const KEPPowerUpButton* button = board.getPowerUpButton(kind);
    return button && button->canReact();
}
} // namespace

KEPMatchBot::View KEPMatchBot::look(const KEPBoardNode& board, float remainingSeconds) {
    View view;
    view.colours = board.colourGrid();
    for (const auto& bead : board.getBeads()) {
        const Cell c{int(bead->getBeadCoord().x), int(bead->getBeadCoord().y)};
        if (!onGrid(c)) continue;
        if (bead->isMoving()) view.colours[c.x][c.y] = -1;
        else if (bead->isTheBeadSpecial() && !bead->isTouched()) view.specials.push_back(c);
    }
    view.freezeReady = ready(board, kFreeze);
    view.scoreBoosterReady = ready(board, kScoreBooster);
    view.addTimeReady = ready(board, kAddTime);
    view.happyTime = board.isHappyTime();
    view.longChains = board.getRewards().longChainCount();
    view.remainingSeconds = remainingSeconds;
    return view;
}

KEPMatchBot::Move KEPMatchBot::decide(const View& view) {
    // Freeze stops the clock for a while: best while the whole match is ahead. The score
    // booster counts for every later attack, so it goes early too. Added time only helps
    // once the clock runs low.
    if (view.freezeReady) return powerUp(kFreeze);
    if (view.scoreBoosterReady) return powerUp(kScoreBooster);
    if (view.addTimeReady && view.remainingSeconds < kAddTimeBelow) return powerUp(kAddTime);
    if (!view.specials.empty()) return {Move::Kind::TapBead, {view.specials.front()}, 0};
    std::vector<Cell> chain = bestChain(view);
    if (chain.empty()) return {};
    return {Move::Kind::Chain, std::move(chain), 0};
}

std::vector<Cell> KEPMatchBot::bestChain(const View& view) {
    std::vector<Cell> chain = KEPBoardBot::longestChain(view.colours);
    const bool happyTimeDue = !view.happyTime && view.longChains == kLongChainsForHappyTime - 1;
    if (happyTimeDue && chain.size() > kLongChainMax) chain.resize(kLongChainMax);
    return chain;
}
