/*
 * Looks up users in a fixed table built on first use and kept until the program ends, so the
 * returned pointers stay valid and must not be deleted.
 */
#include "DevUsers.h"

#include "SecretHash.h"

namespace devservices {

const std::vector<DevUser>& DevUsers::all() {
    static const std::vector<DevUser> users = {
        {"100001", "Ada Plum", "17d9351bef51176f582b95b162804c54d7276f3c526913241d82dd873b7fd035", 0xF17C62},
        {"100002", "Bruno Pip", "526aa5b12601ebab1ea04bf721083d22e6cf30b935a922b6376b0cdacc3ce6c7", 0x62A8F1},
        {"100003", "Chloe Fern", "6a667478d860d6c8186097bfa261510b23174d204b52d72e27012823dc59eec0", 0x7CC46A},
        {"100004", "Dario Moss", "723561c410642f6c2293e3f77ab077a345ada02894ffe69e9a47626fc2ebb9a8", 0xB98AD8},
    };
    return users;
}

const DevUser* DevUsers::byToken(const std::string& token) {
    if (token.empty()) return nullptr;
    // The table holds only digests, so the token is hashed once and its hex form compared with
    // each user's until one matches.
    const std::string digest = SecretHash::sha256Hex(token);
    for (const DevUser& user : all()) {
        if (SecretHash::equalConstantTime(user.tokenSha256, digest)) return &user;
    }
    return nullptr;
}

const DevUser* DevUsers::byId(const std::string& id) {
    for (const DevUser& user : all()) {
        if (user.id == id) return &user;
    }
    return nullptr;
}

} // namespace devservices
