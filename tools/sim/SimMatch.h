// One seeded bot match in this process, from the countdown to the result: the game's own match
// scene on the headless engine with stepped 1/60 s frames, played by the driver's AutoPlayer
// (KEPMatchBot), offline. A lost match's one-time offer is closed, as by a player who buys no
// rescue. The engine's singletons make one match per process: the pool forks for each.
#pragma once

#include <string>

#include "MatchRecord.h"

class SimMatch {
public:
    static constexpr float kFrame = 1.0f / 60;
    /// Game time after which a match that has not reached its result is given up (unfinished).
    static constexpr long kFrameLimit = 60L * 60 * 30;

    /// `contentDir` holds the game content; `scratchDir` is an empty folder for the settings.
    SimMatch(std::string contentDir, std::string scratchDir);
    MatchRecord play(const SimJob& job);

private:
    std::string contentDir_;
    std::string scratchDir_;
};
