// Who the player is on the game server: a Facebook access token when there is one,
// otherwise the numeric guest id.
#pragma once

#include <string>

struct KEPIdentity {
    std::string accessToken; ///< non-empty: the player is identified by Facebook
    int guestId = 0;
};
