#include "net/HttpClient.h"

#include <atomic>
#include <cstdlib>

#include "net/CurlHttpClient.h"

namespace engine {

namespace {

std::atomic<HttpClient*> g_existing{nullptr};
std::atomic<HttpClient*> g_override{nullptr};

void shutDownAtExit() {
    if (HttpClient* client = g_existing.load()) client->shutdown();
}

} // namespace

HttpClient& HttpClient::instance() {
    if (HttpClient* replaced = g_override.load()) return *replaced;
    // Never destroyed: code that runs during exit may still call it. The exit handler stops
    // the worker and frees every transfer before libcurl's and OpenSSL's own clean-up.
    static HttpClient* client = [] {
        auto* created = new CurlHttpClient;
        g_existing.store(created);
        std::atexit(shutDownAtExit);
        return created;
    }();
    return *client;
}

HttpClient* HttpClient::existing() {
    if (HttpClient* replaced = g_override.load()) return replaced;
    return g_existing.load();
}

void HttpClient::setOverride(HttpClient* client) { g_override.store(client); }

} // namespace engine
