// The driver's autoplay: plays the running match with the bot (KEPMatchBot) for a stretch of
// game time. It acts only while the match takes touches and the board is idle (no drop, no
// combo wave, no chain being drawn) and otherwise steps frames, also once the match is over.
#pragma once

#include <functional>
#include <set>

#include "TouchGestures.h"
#include "match/KEPMatchBot.h"

class KEPBoardNode;

class AutoPlayer {
public:
    /// Frames run after each move, so the board starts on it before the next look.
    static constexpr int kAfterMoveFrames = 6;

    using FrameFn = std::function<bool()>;
    /// `frame` runs one frame; `framesRun` counts the frames run so far.
    AutoPlayer(TouchGestures& gestures, FrameFn frame, std::function<long()> framesRun);

    /// Plays until `frames` more frames have run, or earlier once `until` holds; false when
    /// the game stopped running.
    bool play(long frames, const std::function<bool()>& until = {});
    int chainsDrawn() const { return chains_; }
    int beadsTapped() const { return taps_; }
    int powerUpsPressed() const { return int(pressed_.size()); }

private:
    /// The board when the bot may act on it now, else nullptr.
    static KEPBoardNode* idleBoard();
    static float remainingSeconds();
    KEPMatchBot::View look(const KEPBoardNode& board) const;
    bool perform(const KEPMatchBot::Move& move, KEPBoardNode& board);
    bool afterMove();

    TouchGestures& gestures_;
    FrameFn frame_;
    std::function<long()> framesRun_;
    std::set<int> pressed_;  ///< power-ups pressed once; never pressed again, so a miss cannot loop
    bool skipSpecials_ = false; ///< the last tap left its bead waiting: draw a chain first
    int chains_ = 0;
    int taps_ = 0;
};
