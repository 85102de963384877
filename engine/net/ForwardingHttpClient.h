// A client that hands everything to another one: the base of clients that look at or note
// the requests on their way (they override send() and keep the rest).
#pragma once

#include "net/HttpClient.h"

namespace engine {

class ForwardingHttpClient : public HttpClient {
public:
    explicit ForwardingHttpClient(HttpClient& inner) : inner_(inner) {}

    RequestId send(HttpRequest request, Callback done) override { return inner_.send(std::move(request), std::move(done)); }
    void cancel(RequestId id) override { inner_.cancel(id); }
    HttpProgress progress(RequestId id) const override { return inner_.progress(id); }
    size_t outstanding() const override { return inner_.outstanding(); }
    void deliverCompleted() override { inner_.deliverCompleted(); }
    void shutdown() override { inner_.shutdown(); }

protected:
    HttpClient& inner() const { return inner_; }

private:
    HttpClient& inner_;
};

} // namespace engine
