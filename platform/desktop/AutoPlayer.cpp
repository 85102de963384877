/*
 * Plays in turns of looking, deciding and acting: play asks idleBoard whether a move is possible,
 * has KEPMatchBot decide on the view from look, and perform turns the move into a tap or drag
 * through TouchGestures. With nothing to do it runs one plain frame and looks again. pressed_ and
 * skipSpecials_ carry over between turns and narrow what the bot is shown, so that a touch without
 * effect is not repeated at once.
 */
#include "AutoPlayer.h"

#include <limits>

#include "SceneQuery.h"
#include "match/KEPBalancing.h"
#include "match/KEPBoardNode.h"
#include "match/KEPGameScene.h"
#include "match/KEPTimeBar.h"

using engine::Vec2;
using Move = KEPMatchBot::Move;

namespace {
/// A special bead that has not been tapped stands on the cell.
bool specialWaitsAt(const KEPBoardNode& board, BoardRules::Cell c) {
    for (const auto& bead : board.getBeads())
        if (bead->isTheBeadSpecial() && !bead->isTouched() && int(bead->getBeadCoord().x) == c.x &&
            int(bead->getBeadCoord().y) == c.y)
            return true;
    return false;
}
} // namespace

AutoPlayer::AutoPlayer(TouchGestures& gestures, FrameFn frame, std::function<long()> framesRun)
    : gestures_(gestures), frame_(std::move(frame)), framesRun_(std::move(framesRun)) {}

bool AutoPlayer::play(long frames, const std::function<bool()>& until) {
    // The limit is tested between moves. A move begun just before it still runs to its end, so the
    // count may pass it by the gesture and kAfterMoveFrames.
    const long end = framesRun_() + frames;
    while (framesRun_() < end && !(until && until())) {
        KEPBoardNode* board = idleBoard();
        const Move move = board ? KEPMatchBot::decide(look(*board)) : Move();
        // board is dereferenced for every kind but None, so the default Move used without a board
        // has to be of kind None.
        const bool ok = move.kind == Move::Kind::None ? frame_() : perform(move, *board);
        if (!ok) return false;
    }
    return true;
}

KEPBoardNode* AutoPlayer::idleBoard() {
    engine::Node* scene = SceneQuery::runningScene();
    KEPBoardNode* board = SceneQuery::findBoard(scene);
    if (!board || !board->isVisibleInTree()) return nullptr;
    // Outside a match scene (a bare board) touches always reach the board.
    const KEPGameScene* match = SceneQuery::findMatch(scene);
    if (match && !match->areTouchesEnabled()) return nullptr;
    if (board->isAnyBeadMoving() || board->isBeadMovingByCombo() || !board->currentChain().empty()) return nullptr;
    return board;
}

float AutoPlayer::remainingSeconds() {
    const KEPGameScene* match = SceneQuery::findMatch(SceneQuery::runningScene());
    const KEPTimeBar* bar = match ? match->getTimeBar() : nullptr;
    // Without a clock the bot sees practically endless time.
    if (!bar) return std::numeric_limits<float>::max();
    return float(KEPBalancing::singleton()->getGameDuration()) - bar->getElapsed();
}

KEPMatchBot::View AutoPlayer::look(const KEPBoardNode& board) const {
    KEPMatchBot::View view = KEPMatchBot::look(board, remainingSeconds());
    view.freezeReady = view.freezeReady && !pressed_.count(KEPMatchBot::kFreeze);
    view.scoreBoosterReady = view.scoreBoosterReady && !pressed_.count(KEPMatchBot::kScoreBooster);
    view.addTimeReady = view.addTimeReady && !pressed_.count(KEPMatchBot::kAddTime);
    if (skipSpecials_) view.specials.clear();
    return view;
}

bool AutoPlayer::perform(const Move& move, KEPBoardNode& board) {
    // Cleared by each move, so the specials are hidden from the bot for one move after a tap that
    // left its bead waiting.
    skipSpecials_ = false;
    if (move.kind == Move::Kind::PowerUp) {
        // Noted before the tap, so a press counts even when the tap misses or fails.
        pressed_.insert(move.powerUp);
        const KEPPowerUpButton* button = board.getPowerUpButton(move.powerUp);
        const Vec2 centre = button->getPosition() + button->getButton()->getSpritePosition();
        return gestures_.tap(board.convertToWorldSpace(centre)) && afterMove();
    }
    if (move.kind == Move::Kind::TapBead) {
        const BoardRules::Cell c = move.cells.front();
        ++taps_;
        if (!gestures_.tap(board.convertToWorldSpace(board.convertCoordToScenePos(c.x, c.y)))) return false;
        // Tested right after the tap, before the frames of afterMove give the beads time to move.
        skipSpecials_ = specialWaitsAt(board, c);
        return afterMove();
    }
    std::vector<Vec2> points;
    for (const BoardRules::Cell& c : move.cells) points.push_back(board.convertToWorldSpace(board.convertCoordToScenePos(c.x, c.y)));
    ++chains_;
    return gestures_.drag(points, false) && afterMove();
}

bool AutoPlayer::afterMove() {
    for (int i = 0; i < kAfterMoveFrames; ++i)
        if (!frame_()) return false;
    return true;
}
