// Who sent an identified request: a guest by id, or a Facebook user whose token the graph
// API confirmed. Built before any transaction, since checking a token asks an outside service.
// A guest id is refused outright from an address that has named too many unknown guests.
#pragma once

#include "server/store/SqlConnection.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "server/EndpointContext.h"
#include "server/Reply.h"

class Caller {
public:
    /// nullopt with refusal set when the identity members are missing or not confirmed, or
    /// for a guest from an address refused by the unknown-guest limit (429).
    static std::optional<Caller> from(const nlohmann::json& body, EndpointContext& ctx, const std::string& address,
                                      Reply& refusal);

    bool isGuest() const { return !facebook_; }
    long long guestId() const { return guestId_; }
    const std::optional<FacebookUser>& facebook() const { return facebook_; }

    /// The caller's player row, if it exists.
    std::optional<long long> player(SqlConnection& db) const;
    /// The caller named no player: a guest's miss counts against its address (logged
    /// without the id, which could be someone's).
    void unknown(EndpointContext& ctx, long long now) const;

private:
    std::string address_;
    long long guestId_ = 0;
    std::optional<FacebookUser> facebook_;
};
