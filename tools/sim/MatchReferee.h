// The end of a simulated match, answered as the game server answers it: the result must fit
// the time the match took (MatchTiming with the setup's ScoreCeiling), a won monster must be
// one the level can field, and an accepted result earns the server's coins (MatchRewards).
// The simulator plays in game time, so a match's server seconds are its game seconds.
#pragma once

#include "MatchRecord.h"

class MatchReferee {
public:
    /// The pet level the matches play at: offline, the game reads an unknown pet as level 1.
    static constexpr int kPetLevel = 1;

    MatchReferee() = delete;
    /// Sets record.accepted and record.coins from the rest of the record.
    static void judge(MatchRecord& record);
};
