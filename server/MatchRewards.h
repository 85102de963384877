// The coins the end of a match grants: a won level pays its region's reward, a loss pays the
// consolation. The game server credits them; the balance simulator counts them the same way.
#pragma once

class MatchRewards {
public:
    MatchRewards() = delete;
    /// Coins for a result of overall level levelComplete (1..90); 0 for a win outside them.
    static int coins(bool won, int levelComplete);
};
