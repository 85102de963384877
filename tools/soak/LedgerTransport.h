// The game's transport with the coin ledger on the side: every request the game sends goes
// through the engine's HTTP client unchanged, and its reply, on the render thread as ever,
// is shown to the ledger before the game reads it.
#pragma once

#include "CoinLedger.h"
#include "net/HttpClient.h"

class LedgerTransport : public engine::HttpClient {
public:
    LedgerTransport(engine::HttpClient& inner, CoinLedger& ledger) : inner_(inner), ledger_(ledger) {}

    RequestId send(engine::HttpRequest request, Callback done) override;
    void cancel(RequestId id) override { inner_.cancel(id); }
    engine::HttpProgress progress(RequestId id) const override { return inner_.progress(id); }
    size_t outstanding() const override { return inner_.outstanding(); }
    void deliverCompleted() override { inner_.deliverCompleted(); }
    void shutdown() override { inner_.shutdown(); }

    /// The path of a URL: what follows the host, without a query ("/startmatch.php").
    static std::string pathOf(const std::string& url);

private:
    engine::HttpClient& inner_;
    CoinLedger& ledger_;
};
