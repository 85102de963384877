// What the end-of-match request reports and signs.
#pragma once

#include <string>

struct KEPMatchOutcome {
    std::string result;    ///< "win" or "lose"
    int monsterId = 0;
    int levelComplete = 0; ///< level index (region - 1) * 10 + level
    int petId = 0;
    int score = 0;
    int oneTimeOffer = 0;  ///< signed always; sent only when 1 or more
};
