#include "server/Caller.h"

#include "server/BodyReader.h"
#include "server/PlayerRecords.h"

std::optional<Caller> Caller::from(const nlohmann::json& body, EndpointContext& ctx, Reply& refusal) {
    const auto method = BodyReader::text(body, "method");
    Caller caller;
    if (method == "guest") {
        const auto id = BodyReader::integer(body, "guest_id", true);
        if (id && *id > 1) {
            caller.guestId_ = *id;
            return caller;
        }
    } else if (method == "fb") {
        const auto token = BodyReader::text(body, "token");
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
