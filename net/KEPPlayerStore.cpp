/*
 * Answers lookups in the data the reply readers stored, and counts waiting times down. Records are
 * keyed by the id as text, so the lookups by number go through find or field, which turn the id
 * into text first. A missing record or field yields a default instead of an error, and no lookup
 * adds an entry.
 */
#include "net/KEPPlayerStore.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "net/LeadingInt.h"

namespace {
constexpr int kTopLevel = 90;      ///< the last level; anything beyond reads as "all done"
constexpr int kAllLevelsDone = 91;
constexpr int kMaxPetLevel = 5;
constexpr int kLeaderboardRanks = 10;

/// The text up to the first white space, leading white space skipped.
std::string firstWord(const std::string& name) {
    const char* space = " \t\n\v\f\r";
    const size_t begin = name.find_first_not_of(space);
    if (begin == std::string::npos) return "";
    const size_t end = name.find_first_of(space, begin);
    // For "  Ann Lee" begin is 2 and end is 5, which gives "Ann"; without a later space the rest
    // of the text is taken.
    return name.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}
} // namespace

std::string KEPPlayerStore::getPlayerString(const std::string& name) const {
    auto it = player_.find(name);
    return it == player_.end() ? std::string() : it->second;
}

int KEPPlayerStore::getPlayerInt(const std::string& name) const {
    auto it = player_.find(name);
    if (it == player_.end()) return 0;
    const int value = LeadingInt::parse(it->second);
    // Only this getter caps the level: a stored "95" reads 91 here but stays "95" in
    // getPlayerString.
    return name == "level" && value > kTopLevel ? kAllLevelsDone : value;
}

int KEPPlayerStore::getMatchInt(const std::string& name) const {
    auto it = match_.find(name);
    return it == match_.end() ? 0 : it->second;
}

int KEPPlayerStore::getPetLevel(int petId) const {
    // The default 0 lies outside 1 to 5, so a missing pet also ends up at level 1.
    const int level = field(pets_, petId, "level", 0);
    return level >= 1 && level <= kMaxPetLevel ? level : 1;
}

LEADERBOARD_ROW KEPPlayerStore::getLeaderboardRow(int rank) const {
    LEADERBOARD_ROW row;
    // Testing rank < 1 first keeps a negative rank from becoming a huge size_t.
    if (rank < 1 || rank > kLeaderboardRanks || size_t(rank) > leaderboard_.size()) return row;
    row = leaderboard_[size_t(rank - 1)];
    // Cuts the name in the copy; the stored row keeps the full one.
    row.name = firstWord(row.name);
    return row;
}

int KEPPlayerStore::popDailyReward() {
    const int coins = dailyReward_;
    dailyReward_ = 0;
    return coins;
}

void KEPPlayerStore::clearData() {
    engine::log("clear all maps!!!");
    chibis_.clear();
    pets_.clear();
    ownedDresses_.clear();
}

void KEPPlayerStore::tick() {
    countDown(chibis_);
    countDown(pets_);
}

void KEPPlayerStore::countDown(RecordMap& records) {
    for (auto& [id, record] : records) {
        auto wait = record.find("wait_time");
        // Stops at 0, and a record without the field does not gain one.
        if (wait != record.end() && wait->second > 0) --wait->second;
    }
}

std::vector<int> KEPPlayerStore::ids(const RecordMap& records) {
    std::vector<int> out;
    out.reserve(records.size());
    // Follows key order, so pets 1, 2 and 10 come out as 1, 10, 2.
    for (const auto& entry : records) out.push_back(LeadingInt::parse(entry.first));
    return out;
}

KEPPlayerStore::Record KEPPlayerStore::find(const RecordMap& records, int id) {
    // Matches plain decimal keys only: id 7 finds "7", not "07".
    auto it = records.find(std::to_string(id));
    return it == records.end() ? Record() : it->second;
}

int KEPPlayerStore::field(const RecordMap& records, int id, const char* name, int absent) {
    auto it = records.find(std::to_string(id));
    if (it == records.end()) return absent;
    auto f = it->second.find(name);
    return f == it->second.end() ? absent : f->second;
}

std::string KEPPlayerStore::toJsonLine() const {
    // Leaderboard rows and the pending daily reward are left out.
    nlohmann::json out = nlohmann::json::object();
    out["player"] = player_;
    out["chibi"] = chibis_;
    out["pets"] = pets_;
    out["dress"] = ownedDresses_;
    out["dressList"] = catalogue_;
    out["match"] = match_;
    // Keys come from replies that were valid JSON; replace keeps dump() from ever throwing.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
