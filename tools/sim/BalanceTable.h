// The balance report's numbers: the match records summed per region, level, chibi and pet
// (and per chibi over all levels), with the means and rates the report prints.
#pragma once

#include <string>
#include <vector>

#include "MatchRecord.h"

class BalanceTable {
public:
    /// The sums of one group of matches.
    struct Row {
        int region = 0, level = 0, chibi = 0, pet = 0; ///< 0 where the row sums over that key
        int matches = 0, wins = 0, unfinished = 0, refused = 0;
        long long score = 0, coins = 0, specialBeads = 0, happyTimes = 0;
        double clockSeconds = 0, gameSeconds = 0, happySeconds = 0, longestGameSeconds = 0;

        void add(const MatchRecord& r);
        double winRate() const { return matches ? double(wins) / matches : 0; }
        double mean(double total) const { return matches ? total / matches : 0; }
        /// Share of the game time spent in happy time, 0..1.
        double happyShare() const { return gameSeconds > 0 ? happySeconds / gameSeconds : 0; }
        /// Coins the accepted results earned per hour of game time.
        double coinsPerHour() const { return gameSeconds > 0 ? double(coins) * 3600 / gameSeconds : 0; }
    };

    explicit BalanceTable(const std::vector<MatchRecord>& records);

    /// One row per region, level, chibi and pet that was played, in that order.
    const std::vector<Row>& rows() const { return rows_; }
    /// One row per chibi over every level and pet played.
    const std::vector<Row>& chibiRows() const { return chibiRows_; }
    /// Every match together.
    const Row& total() const { return total_; }

    static std::string csvHeader();
    static std::string csvLine(const Row& row);
    /// The header and every row of rows(), a line each.
    std::string csv() const;

private:
    std::vector<Row> rows_;
    std::vector<Row> chibiRows_;
    Row total_;
};
