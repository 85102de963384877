// One player's rows, read and changed inside the caller's transaction, and the rows of the
// common player reply gathered from them. Times are server seconds; replies carry what is left.
#pragma once

#include "server/PlayerSnapshot.h"
#include "server/store/SqlConnection.h"

#include <optional>
#include <string>

class PlayerRecords {
public:
    PlayerRecords(SqlConnection& db, long long playerId, long long now) : db_(&db), id_(playerId), now_(now) {}

    /// A new player with the starting coins, chibis, dresses and pet; publicId is its
    /// unguessable "player_id".
    static std::optional<long long> create(SqlConnection& db, std::optional<long long> guestId, const std::string& publicId);
    static std::optional<long long> findBy(SqlConnection& db, const char* column, const std::string& value);
    static std::optional<long long> findByGuest(SqlConnection& db, long long guestId);

    long long id() const { return id_; }
    SqlConnection& db() const { return *db_; }
    long long now() const { return now_; }
    int level();
    long long gold();
    /// Adds delta (negative charges), at most up to economy::kMostCoins; false, changing
    /// nothing, when coins would go below 0.
    bool addGold(long long delta);
    bool setLevel(int level);
    bool setFacebook(const std::string& fbId, const std::string& name);
    bool hasFacebook();

    bool chibiSleeping(int chibiId);
    bool sleepChibi(int chibiId, int seconds);
    bool setChibiDress(int chibiId, int dressId);
    bool setEquipped(int chibiId, int petId);

    std::optional<int> petLevel(int petId);
    bool petWaiting(int petId);
    bool restPet(int petId, int seconds);
    /// A pet not yet owned joins at level 1; an owned one gains a level up to the top.
    bool grantPet(int petId);

    bool ownsDress(int dressId);
    bool addDress(int dressId);

    /// The rows of the player reply ("player", "chibi", "pets", "dress"), its JSON built later.
    PlayerSnapshot reply();

private:
    void readPlayer(PlayerSnapshot& out);
    void readChibis(PlayerSnapshot& out);
    void readPets(PlayerSnapshot& out);
    void readDresses(PlayerSnapshot& out);
    long long left(long long until) const { return until > now_ ? until - now_ : 0; }

    SqlConnection* db_;
    long long id_;
    long long now_;
    std::optional<int> level_; ///< read once a request; every change of it goes through setLevel
};
