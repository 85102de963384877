/*
 * Posts a portal request and hands its reply to one callback, with pending_ as the number of the
 * call in flight and 0 for none.
 */
#include "store/VorrelPortalClient.h"

#include "base/Log.h"
#include "net/KEPConnect.h"

namespace {
// Shared by all clients; setTimeouts(500, 0) gives 500 ms to connect and the default 20000 ms for
// the call.
long g_connectMs = 0; // 0: the default
long g_readMs = 0;
} // namespace

VorrelRequest::Credentials VorrelPortalClient::credentials() {
    const DeploymentConfig& config = KEPConnect::singleton()->getDeployment();
    return {config.vorrelAppId, config.vorrelSecret};
}

void VorrelPortalClient::setTimeouts(long connectMs, long readMs) {
    g_connectMs = connectMs;
    g_readMs = readMs;
}

void VorrelPortalClient::send(const VorrelRequest& request, Done done) {
    cancel();
    engine::HttpRequest http;
    http.method = engine::HttpRequest::Method::Post;
    http.url = KEPConnect::singleton()->getDeployment().vorrelUrl;
    http.body = request.body();
    http.headers = {"Content-Type: application/json"};
    http.tag = request.tag();
    http.connectTimeoutMs = g_connectMs > 0 ? g_connectMs : kConnectTimeoutMs;
    http.readTimeoutMs = g_readMs > 0 ? g_readMs : kReadTimeoutMs;
    engine::log("REQUEST:%s", request.logBody().c_str());
    pending_ = engine::HttpClient::instance().send(std::move(http), [this, done](const engine::HttpResponse& response) {
        // Cleared before the callback, which may send the next call through this same client: a
        // sign-in reply starts the transaction that way.
        pending_ = 0;
        done(&response);
    });
    if (!pending_) done(nullptr);
}

void VorrelPortalClient::cancel() {
    if (!pending_) return;
    if (engine::HttpClient* http = engine::HttpClient::existing()) http->cancel(pending_);
    pending_ = 0;
}
