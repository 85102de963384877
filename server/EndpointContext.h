// What every endpoint works with: the store, the values shared with the client, the outside
// services and the clock (injectable so tests can move time).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/store/Database.h"
#include "server/OutsideVerifier.h"
#include "server/MatchTiming.h"
#include "server/ServedBuild.h"
#include "server/UnknownGuestLimit.h"

struct EndpointContext {
    Database& db;
    OutsideVerifier& verifier;
    std::string guestToken; ///< PLUMETTE_GUEST_TOKEN: creating a guest needs it
    std::string matchSalt;  ///< PLUMETTE_MATCH_SALT: signs the end-of-match request
    std::function<long long()> now; ///< server time in seconds
    ServedBuild build{};            ///< what the version request answers
    MatchTiming matchTiming{};      ///< PLUMETTE_MATCH_TIME_SCALE: how fast a match may end
    /// Unknown guest ids named per client address (shared by the copies of this context).
    std::shared_ptr<UnknownGuestLimit> unknownGuests = std::make_shared<UnknownGuestLimit>();
};
