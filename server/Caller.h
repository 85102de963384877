// Who sent an identified request: a guest by id, or a Facebook user whose token the graph
// API confirmed. Built before any transaction, since checking a token asks an outside service.
#pragma once

#include "server/store/SqlConnection.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "server/EndpointContext.h"
#include "server/Reply.h"

class Caller {
public:
    /// nullopt with refusal set when the identity members are missing or not confirmed.
    static std::optional<Caller> from(const nlohmann::json& body, EndpointContext& ctx, Reply& refusal);

    bool isGuest() const { return !facebook_; }
    long long guestId() const { return guestId_; }
    const std::optional<FacebookUser>& facebook() const { return facebook_; }

    /// The caller's player row, if it exists.
    std::optional<long long> player(SqlConnection& db) const;

private:
    long long guestId_ = 0;
    std::optional<FacebookUser> facebook_;
};
