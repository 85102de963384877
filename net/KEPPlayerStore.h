// The player's state as the game server last reported it: the player record, the chibi,
// pet and owned-dress records, the dress catalogue, the values of the last match start, the
// leaderboard rows and the coins of a pending daily reward. Every map is ordered by the
// bytes of its keys ("1" < "10" < "2"). Memory only; render thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "net/LeaderboardRow.h"

class KEPPlayerStore {
public:
    using Record = std::map<std::string, int>;        ///< field -> value
    using RecordMap = std::map<std::string, Record>;  ///< id text -> record

    // Written by the reply readers.
    void setPlayerValue(const std::string& name, const std::string& value) { player_[name] = value; }
    void setChibi(const std::string& id, Record r) { chibis_[id] = std::move(r); }
    void setPet(const std::string& id, Record r) { pets_[id] = std::move(r); }
    void setOwnedDress(const std::string& id, Record r) { ownedDresses_[id] = std::move(r); }
    void setCatalogue(RecordMap catalogue) { catalogue_ = std::move(catalogue); }
    void setMatchValue(const std::string& name, int value) { match_[name] = value; }
    void setLeaderboard(std::vector<LEADERBOARD_ROW> rows) { leaderboard_ = std::move(rows); }
    void setDailyReward(int coins) { dailyReward_ = coins; }

    /// The player record's text for name; "" when absent.
    std::string getPlayerString(const std::string& name) const;
    /// The integer at the start of the player value; 0 when absent; "level" above 90 reads 91.
    int getPlayerInt(const std::string& name) const;
    int getMatchInt(const std::string& name) const;
    std::vector<int> getPets() const { return ids(pets_); }
    std::vector<int> getDress() const { return ids(ownedDresses_); }
    Record getPetMap(int petId) const { return find(pets_, petId); }
    Record getChibiMap(int chibiId) const { return find(chibis_, chibiId); }
    Record getDressListMap(int dressId) const { return find(catalogue_, dressId); }
    /// "level" when it is 1..5, otherwise 1.
    int getPetLevel(int petId) const;
    /// "wait_time"; 0 when absent.
    int getPetWaitTime(int petId) const { return field(pets_, petId, "wait_time", 0); }
    /// "sleep_time"; 60 when absent.
    int getPetSleepTime(int petId) const { return field(pets_, petId, "sleep_time", 60); }
    /// The catalogue's "cost"; 0 for an id or field the store does not hold (as below).
    int getDressPrice(int dressId) const { return field(catalogue_, dressId, "cost", 0); }
    int getChibiEquippedDress(int chibiId) const { return field(chibis_, chibiId, "equipped_dress", 0); }
    int getChibiSleepTime(int chibiId) const { return field(chibis_, chibiId, "wait_time", 0); }
    /// Row rank (1..10) with its name cut to the first word; the empty row otherwise.
    LEADERBOARD_ROW getLeaderboardRow(int rank) const;
    size_t leaderboardSize() const { return leaderboard_.size(); }

    /// The daily reward coins; the stored value becomes 0.
    int popDailyReward();
    /// Empties the chibi, pet and owned-dress records (nothing else).
    void clearData();
    /// One second: every chibi's, then every pet's "wait_time" above 0 goes down by 1.
    void tick();

    /// Player record, chibi, pet and owned-dress records, dress catalogue and match values
    /// as one line of JSON.
    std::string toJsonLine() const;

private:
    static std::vector<int> ids(const RecordMap& records);
    static Record find(const RecordMap& records, int id);
    static int field(const RecordMap& records, int id, const char* name, int absent);
    static void countDown(RecordMap& records);

    std::map<std::string, std::string> player_;
    RecordMap chibis_;
    RecordMap pets_;
    RecordMap ownedDresses_;
    RecordMap catalogue_;
    std::map<std::string, int> match_;
    std::vector<LEADERBOARD_ROW> leaderboard_;
    int dailyReward_ = 0;
};
