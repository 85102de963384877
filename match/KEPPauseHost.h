// What the pause screen asks of the match it sits in. The match scene implements it.
#pragma once

class KEPConnectListener;

class KEPPauseHost {
public:
    virtual ~KEPPauseHost() = default;
    /// 0, or the rescue bought in the one-time offer of this match.
    virtual int getOTOfferItem() const = 0;
    /// The player leaves: the match stops where it stands (clock, board, attacks, music) and
    /// reports nothing more by itself.
    virtual void abandonMatch() = 0;
    /// Sends the abandoned match's lost result, with its rescue, to the game server; the reply
    /// goes to `listener` (the result screen is not shown).
    virtual void reportAbandonedMatch(KEPConnectListener* listener) = 0;
    /// The music was switched on while paused: the match's own music starts again if none plays.
    virtual void musicSwitchedOn() = 0;
};
