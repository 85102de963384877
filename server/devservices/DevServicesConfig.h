// The settings the stand-ins need: the payment portal's application credentials (settings
// PLUMETTE_VORREL_APP_ID and PLUMETTE_VORREL_SECRET; the defaults are the documented
// development values) and a directory for their state.
#pragma once

#include <string>

namespace devservices {

struct DevServicesConfig {
    std::string vorrelAppId = "plumette-dev";
    std::string vorrelSecret = "plumette-dev-vorrel-secret";
    std::string dataDir; ///< reserved for persisted state; the stand-ins keep their state in memory
};

} // namespace devservices
