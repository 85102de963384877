// The player reply as plain rows: gathered inside the request's transaction, with the members
// an endpoint adds, and turned into JSON after the commit, outside the store's lock.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct PlayerSnapshot {
    struct Chibi {
        long long id = 0;
        long long dress = 0;
        long long waitLeft = 0; ///< seconds it still sleeps
    };
    struct Pet {
        long long id = 0;
        long long level = 0;
        long long waitLeft = 0; ///< seconds it still rests
    };

    bool found = false; ///< the player row was there
    std::string publicId;
    long long gold = 0;
    long long level = 0;
    long long chibiEquipped = 0;
    long long petEquipped = 0;
    std::string fbName;
    long long dressEquipped = 0; ///< the equipped chibi's dress
    std::vector<Chibi> chibis;
    std::vector<Pet> pets;
    std::vector<long long> dresses; ///< owned
    nlohmann::json extra = nlohmann::json::object(); ///< members the endpoint adds ("match", "guest_id")

    nlohmann::json& operator[](const char* member) { return extra[member]; }

    /// "player", "chibi", "pets", "dress" and "coin" with code 200, then the added members.
    nlohmann::json json() const;
};
