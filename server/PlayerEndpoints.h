// Version, dress catalogue, player creation and login, and the equipment changes.
#pragma once

#include <string>

#include "server/EndpointContext.h"
#include "server/Reply.h"

// Keeps no state between requests: each call takes the raw body, and the client's address where a
// caller must be confirmed, and answers with a Reply.
class PlayerEndpoints {
public:
    explicit PlayerEndpoints(EndpointContext& ctx) : ctx_(ctx) {}

    Reply version();
    Reply dressList();
    Reply createPlayer(const std::string& body, const std::string& address);
    Reply login(const std::string& body, const std::string& address);
    Reply updatePlayer(const std::string& body, const std::string& address);
    Reply updateChibi(const std::string& body, const std::string& address);

private:
    Reply createGuest(const nlohmann::json& body);
    Reply createFacebook(const FacebookUser& user);
    Reply attachGuest(const FacebookUser& user, const std::string& publicId);
    Reply loginFacebook(const FacebookUser& user);

    // Held by reference, so the context must outlive this object.
    EndpointContext& ctx_;
};
