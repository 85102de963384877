/*
 * Sums match records into rows and prints them as CSV. The constructor does all the grouping in
 * one pass, adding each record to its region, level, chibi and pet group, to its chibi's row and
 * to the total. Rows hold only sums and a maximum; means and rates are worked out when a line is
 * printed.
 */
#include "BalanceTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

void BalanceTable::Row::add(const MatchRecord& r) {
    ++matches;
    wins += r.won ? 1 : 0;
    unfinished += r.finished ? 0 : 1;
    // An unfinished match is not counted as refused, so the two counts never overlap.
    refused += r.finished && !r.accepted ? 1 : 0;
    score += r.score;
    coins += r.coins;
    specialBeads += r.specialBeads;
    happyTimes += r.happyTimes;
    clockSeconds += r.clockSeconds;
    gameSeconds += r.gameSeconds;
    happySeconds += r.happySeconds;
    longestGameSeconds = std::max(longestGameSeconds, r.gameSeconds);
}

BalanceTable::BalanceTable(const std::vector<MatchRecord>& records) {
    // The ordered map keys give the rows their sorting: region first, then level, chibi and pet.
    std::map<std::tuple<int, int, int, int>, Row> groups;
    std::map<int, Row> chibis;
    for (const MatchRecord& r : records) {
        // The first record of a group creates a zeroed row.
        Row& g = groups[{r.job.region, r.job.level, r.job.chibi, r.job.pet}];
        g.region = r.job.region;
        g.level = r.job.level;
        g.chibi = r.job.chibi;
        g.pet = r.job.pet;
        g.add(r);
        Row& c = chibis[r.job.chibi];
        c.chibi = r.job.chibi;
        c.add(r);
        total_.add(r);
    }
    for (const auto& [key, row] : groups) rows_.push_back(row);
    for (const auto& [key, row] : chibis) chibiRows_.push_back(row);
}

std::string BalanceTable::csvHeader() {
    return "region,level,chibi,pet,matches,wins,win_rate,score_mean,clock_s_mean,game_s_mean,game_s_max,happy_share,"
           "special_beads_mean,happy_times_mean,coins_per_hour,unfinished,refused";
}

// The values must stay in csvHeader()'s column order. With 3 wins in 4 matches, win_rate prints as
// 0.7500.
std::string BalanceTable::csvLine(const Row& r) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d,%d,%.4f,%.1f,%.2f,%.2f,%.2f,%.4f,%.2f,%.2f,%.1f,%d,%d", r.region,
                  r.level, r.chibi, r.pet, r.matches, r.wins, r.winRate(), r.mean(double(r.score)),
                  r.mean(r.clockSeconds), r.mean(r.gameSeconds), r.longestGameSeconds, r.happyShare(),
                  r.mean(double(r.specialBeads)), r.mean(double(r.happyTimes)), r.coinsPerHour(), r.unfinished,
                  r.refused);
    return buf;
}

std::string BalanceTable::csv() const {
    std::string out = csvHeader() + "\n";
    for (const Row& r : rows_) out += csvLine(r) + "\n";
    return out;
}
