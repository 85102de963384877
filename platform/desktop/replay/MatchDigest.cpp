/*
 * Builds the digest line by finding the match in the running scene and reading its board, battle
 * and time bar. Each part is looked up and tested for null on its own, so a missing one prints "-"
 * without hiding the others.
 */
#include "MatchDigest.h"

#include <charconv>

#include "SceneQuery.h"
#include "match/KEPBattleScene.h"
#include "match/KEPBoardNode.h"
#include "match/KEPGameScene.h"
#include "match/KEPTimeBar.h"

namespace {

// to_chars without a precision writes the shortest text that reads back to the same float and
// ignores the locale, so equal clocks give equal text.
std::string exactFloat(float v) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

std::string cells(const KEPBoardNode* board) {
    if (!board) return "-";
    std::string grid = board->describeGrid();
    // The grid's line breaks go, or the digest would no longer be one line.
    std::erase(grid, '\n');
    return grid;
}

} // namespace

std::string MatchDigest::line(unsigned frame) {
    const KEPGameScene* match = SceneQuery::findMatch(SceneQuery::runningScene());
    const KEPBattleScene* battle = match ? match->getBattle() : nullptr;
    const KEPTimeBar* clock = match ? match->getTimeBar() : nullptr;
    return "digest frame=" + std::to_string(frame) + " board=" + cells(match ? match->getBoard() : nullptr) +
           " score=" + (battle ? std::to_string(battle->getScore()) : "-") +
           " clock=" + (clock ? exactFloat(clock->getElapsed()) : "-") +
           " hp=" + (battle ? std::to_string(battle->getMonsterHP()) : "-");
}
