// The friends' best scores on one level, for a Facebook player.
#pragma once

#include <string>

#include "server/EndpointContext.h"
#include "server/Reply.h"

class LeaderboardEndpoint {
public:
    explicit LeaderboardEndpoint(EndpointContext& ctx) : ctx_(ctx) {}

    Reply highscores(const std::string& body, const std::string& address);

private:
    EndpointContext& ctx_;
};
