// An endpoint's answer: the HTTP status and the JSON envelope ("code", "err_msg" on failure).
// A player reply is kept as rows until build(), so that its JSON is made after the
// transaction, outside the store's lock.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "server/PlayerSnapshot.h"

struct Reply {
    int status = 200;
    nlohmann::json body;
    std::optional<PlayerSnapshot> player; ///< the rows of a player reply not built yet

    static Reply ok(nlohmann::json body) { return Reply{200, std::move(body), std::nullopt}; }
    static Reply ok(PlayerSnapshot player) { return Reply{200, nlohmann::json(), std::move(player)}; }
    static Reply refused(int code, const std::string& message) {
        return Reply{code, nlohmann::json{{"code", code}, {"err_msg", message}}, std::nullopt};
    }

    /// The body complete: a player reply's JSON made from its rows.
    Reply& build() {
        if (player) {
            body = player->json();
            player.reset();
        }
        return *this;
    }
};
