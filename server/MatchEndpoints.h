// Starting a match (power-ups charged), ending it (signed, once, only for the match this
// player started, a won monster the level can field, a score and a length that fit the time
// since the start; rewards or the loss) and waking a sleeping chibi.
#pragma once

#include <string>

#include "server/EndpointContext.h"
#include "server/Reply.h"

struct KEPMatchOutcome;
class PlayerRecords;

class MatchEndpoints {
public:
    explicit MatchEndpoints(EndpointContext& ctx) : ctx_(ctx) {}

    Reply startMatch(const std::string& body, const std::string& address);
    Reply endMatch(const std::string& body, const std::string& address);
    Reply wakeChibi(const std::string& body, const std::string& address);

private:
    /// Checks the signed outcome's members and hash; nullopt with refusal set otherwise.
    std::optional<KEPMatchOutcome> signedOutcome(const nlohmann::json& body, Reply& refusal) const;

    EndpointContext& ctx_;
};
