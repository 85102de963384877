// Starting a match (power-ups charged), ending it (signed, once, only for the match this
// player started; rewards or the loss) and waking a sleeping chibi.
#pragma once

#include <string>

#include "server/EndpointContext.h"
#include "server/Reply.h"

struct KEPMatchOutcome;
class PlayerRecords;

class MatchEndpoints {
public:
    explicit MatchEndpoints(EndpointContext& ctx) : ctx_(ctx) {}

    Reply startMatch(const std::string& body);
    Reply endMatch(const std::string& body);
    Reply wakeChibi(const std::string& body);

private:
    /// Checks the signed outcome's members and hash; nullopt with refusal set otherwise.
    std::optional<KEPMatchOutcome> signedOutcome(const nlohmann::json& body, Reply& refusal) const;

    EndpointContext& ctx_;
};
