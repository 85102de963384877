// Turns fuzz bytes into the requests of one input, as a client could send them: an endpoint,
// a known player (or a stranger, or no identity), members mostly of the right type and near
// their valid ranges (sometimes text, extremes, other types or missing), an end of match
// signed with the shared salt, the seconds that pass before it; now and then raw bytes or a
// body cut short.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "fuzz/server/Endpoint.h"
#include "fuzz/server/EndpointWorld.h"

struct FuzzRequest {
    Endpoint endpoint = Endpoint::Version;
    std::string body;
    std::string address;
    long long secondsBefore = 0; ///< the server clock moves this much before the request
};

class RequestMaker {
public:
    RequestMaker(FuzzedDataProvider& in, const std::vector<EndpointWorld::KnownPlayer>& players)
        : in_(in), players_(players) {}

    FuzzRequest next();

private:
    using Json = nlohmann::json;

    std::string bodyFor(Endpoint endpoint, long long& secondsBefore);
    Json identity();
    Json facebook();
    /// An integer member near lo..hi: mostly in range, sometimes text, an extreme or another
    /// type; nullopt for a missing member.
    std::optional<Json> number(long long lo, long long hi);
    void put(Json& body, const char* name, std::optional<Json> value);
    int pick(int lo, int hi) { return in_.ConsumeIntegralInRange(lo, hi); }
    /// One time in outOf; never once the input's bytes have run out (they read as the low
    /// end of every range), so a short input takes the common paths.
    bool chance(int outOf) { return pick(1, outOf) == outOf; }

    Json playerUpdate();
    Json chibiDresses();
    Json dressPurchase();
    Json itemPurchase();
    Json matchStart();
    Json matchEnd(long long& secondsBefore);

    int petId();
    int levelIndex();

    FuzzedDataProvider& in_;
    const std::vector<EndpointWorld::KnownPlayer>& players_;
};
