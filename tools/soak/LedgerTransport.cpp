/*
 * Wraps each request's callback so the ledger records the reply before the game's own callback
 * runs.
 */
#include "LedgerTransport.h"

engine::HttpClient::RequestId LedgerTransport::send(engine::HttpRequest request, Callback done) {
    // Path and body are copied here because the request is moved away below.
    std::string path = pathOf(request.url);
    std::string body = request.body;
    return inner().send(std::move(request), [this, path = std::move(path), body = std::move(body),
                                            done = std::move(done)](const engine::HttpResponse& response) {
        ledger_.record(path, body, response.succeeded, response.body);
        if (done) done(response);
    });
}

std::string LedgerTransport::pathOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    // With no query or fragment, the oversized length makes substr run to the end.
    return url.substr(start, url.find_first_of("?#", start) - start);
}
