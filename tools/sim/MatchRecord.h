// What the balance simulator measured in one match. A record is one CSV line, so worker
// processes hand records back through a pipe and the report reads them in job order.
#pragma once

#include <optional>
#include <string>

#include "SimJob.h"

struct MatchRecord {
    SimJob job;
    int monster = 0;            ///< the level's random choice for this seed
    bool finished = false;      ///< the match reached its result within the frame limit
    bool won = false;
    int score = 0;              ///< the score reported with the result
    double clockSeconds = 0;    ///< the match clock when the match ended
    double gameSeconds = 0;     ///< game time from the start of play to the result
    double happySeconds = 0;    ///< game time spent in happy time
    int happyTimes = 0;         ///< happy times earned
    int specialBeads = 0;       ///< bombs, tokens and colour removers made on the board
    int chains = 0;             ///< chains the bot drew
    bool accepted = false;      ///< the server's rules accept the result
    int coins = 0;              ///< coins the accepted result grants

    /// The CSV header of toCsv().
    static std::string csvHeader();
    /// One CSV line (no newline); every number is printed the same way on every run.
    std::string toCsv() const;
    /// The record of a toCsv() line; nothing for a line of another form.
    static std::optional<MatchRecord> fromCsv(const std::string& line);
};
