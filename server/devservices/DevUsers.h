// The fixed development users of the graph stand-in; all of them are each other's friends.
#pragma once

#include <string>
#include <vector>

#include "DevUser.h"

namespace devservices {

class DevUsers {
public:
    static const std::vector<DevUser>& all();
    /// The user whose access token this is; nullptr for an unknown token.
    static const DevUser* byToken(const std::string& token);
    static const DevUser* byId(const std::string& id);
};

} // namespace devservices
