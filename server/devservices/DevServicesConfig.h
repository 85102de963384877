// The settings the stand-ins need: the payment portal's application credentials (settings
// PLUMETTE_VORREL_APP_ID and PLUMETTE_VORREL_SECRET; the defaults are the documented
// development values), the portal's development account, and a directory for their state.
#pragma once

#include <string>

namespace devservices {

struct DevServicesConfig {
    std::string vorrelAppId = "3b9f5a1c7e2d4086a1f3c5e.00000001";
    std::string vorrelSecret = "9e107d9d372bb6826bd81d3.54294010";
    std::string dataDir; ///< the portal's accounts and transactions are kept here; empty keeps them in memory
    /// A portal account that exists from the start, so a newcomer can sign in without
    /// registering; a documented development value. An empty name adds none.
    std::string devUserName = "plumette";
    std::string devUserPassword = "plumette";
};

} // namespace devservices
