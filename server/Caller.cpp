/*
 * Settles who a request comes from, then finds that player's row. The method member picks the
 * guest or the Facebook branch, and a failed branch fills in the refusal. A guest id is taken as
 * claimed here; whether it exists shows in player, and a miss reported through unknown feeds the
 * limit that from checks.
 */
#include "server/Caller.h"

#include <cstdio>

#include "server/BodyReader.h"
#include "server/PlayerRecords.h"

std::optional<Caller> Caller::from(const nlohmann::json& body, EndpointContext& ctx, const std::string& address,
                                   Reply& refusal) {
    const auto method = BodyReader::text(body, "method");
    Caller caller;
    caller.address_ = address;
    if (method == "guest") {
        // Checked before the id is read, so a refused address gets 429 even when its id exists.
        if (ctx.unknownGuests->refuses(address, ctx.now())) {
            std::fprintf(stderr, "too many unknown guests from %s: refused\n", address.c_str());
            refusal = Reply::refused(429, "too many unknown guests");
            return std::nullopt;
        }
        const auto id = BodyReader::integer(body, "guest_id", true);
        // The smallest id accepted is 2; a lower, missing or unreadable one falls through to the
        // 400 below.
        if (id && *id > 1) {
            caller.guestId_ = *id;
            return caller;
        }
    } else if (method == "fb") {
        const auto token = BodyReader::text(body, "token");
        // A missing or empty token skips the outside check and ends in the same 403 as a rejected
        // one.
        if (token && !token->empty()) caller.facebook_ = ctx.verifier.facebookUser(*token);
        if (caller.facebook_) return caller;
        refusal = Reply::refused(403, "facebook token not accepted");
        return std::nullopt;
    }
    refusal = Reply::refused(400, "missing identity");
    return std::nullopt;
}

std::optional<long long> Caller::player(SqlConnection& db) const {
    if (facebook_) return PlayerRecords::findBy(db, "fb_id", facebook_->id);
    return PlayerRecords::findByGuest(db, guestId_);
}

void Caller::unknown(EndpointContext& ctx, long long now) const {
    // Facebook callers are not counted, as their identity was already confirmed.
    if (facebook_) return;
    std::fprintf(stderr, "unknown guest from %s\n", address_.c_str());
    ctx.unknownGuests->miss(address_, now);
}
