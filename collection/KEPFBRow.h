// One Facebook friend on the preparation's friends strip, as the game server and the graph
// API describe them.
#pragma once

#include <string>

struct KEPFBRow {
    std::string name;        ///< the friend's name ("fbname")
    std::string facebookId;  ///< "facebook_id"
    int score = 0;           ///< the friend's score on the level being prepared
    std::string pictureUrl;  ///< where the graph API says the picture is; "" when it did not say
    std::string pictureFile; ///< our name of the kept picture in the writable directory; "" when none
};
