// The game's transport with the coin ledger on the side: every request the game sends goes
// through the engine's HTTP client unchanged, and its reply, on the render thread as ever,
// is shown to the ledger before the game reads it.
#pragma once

#include "CoinLedger.h"
#include "net/ForwardingHttpClient.h"

class LedgerTransport : public engine::ForwardingHttpClient {
public:
    LedgerTransport(engine::HttpClient& inner, CoinLedger& ledger) : ForwardingHttpClient(inner), ledger_(ledger) {}

    RequestId send(engine::HttpRequest request, Callback done) override;

    /// The path of a URL: what follows the host, without a query ("/startmatch.php").
    static std::string pathOf(const std::string& url);

private:
    CoinLedger& ledger_;
};
