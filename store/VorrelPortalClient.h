// Sends the portal's calls: a POST of the request's body to the portal's API URL (deployment
// setting) through the engine's HTTP client, tagged, with short time-outs so that a portal
// that is down or slow ends in a failure text. At most one call in flight per client; the
// owner's destructor (through this one) drops a reply still on its way.
#pragma once

#include <functional>

#include "net/HttpClient.h"
#include "store/VorrelRequest.h"

class VorrelPortalClient {
public:
    /// nullptr when the request could not be sent at all (no reply will come).
    using Done = std::function<void(const engine::HttpResponse* response)>;

    static constexpr long kConnectTimeoutMs = 10000;
    static constexpr long kReadTimeoutMs = 20000; ///< the whole call

    VorrelPortalClient() = default;
    ~VorrelPortalClient() { cancel(); }
    VorrelPortalClient(const VorrelPortalClient&) = delete;
    VorrelPortalClient& operator=(const VorrelPortalClient&) = delete;

    /// The application's credentials from the server client's deployment settings.
    static VorrelRequest::Credentials credentials();

    /// Logs "REQUEST:%s" with the masked body and sends; a call still in flight is dropped.
    /// `done` runs on the render thread, inside send() only when nothing could be sent.
    void send(const VorrelRequest& request, Done done);
    void cancel();
    bool busy() const { return pending_ != 0; }

    /// Time-outs of later calls, milliseconds (tests of a slow portal); 0 restores the default.
    static void setTimeouts(long connectMs, long readMs);

private:
    engine::HttpClient::RequestId pending_ = 0;
};
