// One row of the Facebook leaderboard as the last leaderboard reply gave it.
#pragma once

#include <string>

struct LEADERBOARD_ROW {
    std::string name;       ///< the player's Facebook name ("fbname")
    std::string facebookId; ///< "facebook_id"
    int score = 0;          ///< the integer at the start of "score"
    bool isMe = false;      ///< the name equals the player record's "fbname"
};
