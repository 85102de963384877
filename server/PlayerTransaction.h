// Runs one identified request: parses the body, confirms the caller, then applies the change
// to the caller's rows in one transaction that commits only when the change succeeds, so a
// refused or malformed request leaves everything as it was.
#pragma once

#include <functional>
#include <string>

#include "server/EndpointContext.h"
#include "server/PlayerRecords.h"
#include "server/Reply.h"
#include "server/store/Durability.h"

class PlayerTransaction {
public:
    using Change = std::function<Reply(const nlohmann::json& body, PlayerRecords& player)>;

    /// address: the client's, for the unknown-guest limit. Durability::Full for a change that
    /// moves coins or records a match result: its commit survives a power loss.
    static Reply run(EndpointContext& ctx, const std::string& body, const std::string& address, const Change& change,
                     Durability durability = Durability::Normal);
    /// The same for a body already parsed and a caller already confirmed.
    static Reply run(EndpointContext& ctx, const nlohmann::json& body, const class Caller& caller,
                     const Change& change, Durability durability = Durability::Normal);

    /// After a write transaction: a success not committed becomes a storage failure; a player
    /// reply gets its JSON, made here outside the store's lock.
    static Reply finish(Reply reply, bool committed);
};
