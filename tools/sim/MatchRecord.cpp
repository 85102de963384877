/*
 * Writes a match record as one CSV line and reads it back. The header, toCsv() and fromCsv() share
 * one column order, which must be changed in all three together with kFields. Reading is strict: a
 * line with a wrong field count or a field that is not a number gives no record at all.
 */
#include "MatchRecord.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {
constexpr size_t kFields = 17;

std::string seconds(double s) {
    char buf[32];
    // Three decimals round the times, so a record read back can differ slightly from the one
    // written: a single 1/60 s frame becomes 0.017.
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so "12x" is refused here. So is a trailing
    // newline, which callers must cut off first.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}
} // namespace

std::string MatchRecord::csvHeader() {
    return "region,level,chibi,pet,seed,monster,finished,won,score,clock_s,game_s,happy_s,happy_times,"
           "special_beads,chains,accepted,coins";
}

std::string MatchRecord::toCsv() const {
    std::ostringstream out;
    out << job.region << ',' << job.level << ',' << job.chibi << ',' << job.pet << ',' << job.seed << ',' << monster
        << ',' << int(finished) << ',' << int(won) << ',' << score << ',' << seconds(clockSeconds) << ','
        << seconds(gameSeconds) << ',' << seconds(happySeconds) << ',' << happyTimes << ',' << specialBeads << ','
        << chains << ',' << int(accepted) << ',' << coins;
    return out.str();
}

std::optional<MatchRecord> MatchRecord::fromCsv(const std::string& line) {
    std::vector<double> v;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        const auto n = number(field);
        if (!n) return std::nullopt;
        v.push_back(*n);
    }
    if (v.size() != kFields) return std::nullopt;
    MatchRecord r;
    // Fields pass through double, which holds whole numbers exactly up to 2^53, well above the
    // largest seed the command line accepts.
    r.job = {int(v[0]), int(v[1]), int(v[2]), int(v[3]), long(v[4])};
    r.monster = int(v[5]);
    r.finished = v[6] != 0;
    r.won = v[7] != 0;
    r.score = int(v[8]);
    r.clockSeconds = v[9];
    r.gameSeconds = v[10];
    r.happySeconds = v[11];
    r.happyTimes = int(v[12]);
    r.specialBeads = int(v[13]);
    r.chains = int(v[14]);
    r.accepted = v[15] != 0;
    r.coins = int(v[16]);
    return r;
}
