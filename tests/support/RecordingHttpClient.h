// A stand-in transport for the server client: keeps every request it is given and delivers
// a reply only when the test says so.
#pragma once

#include <vector>

#include "net/HttpClient.h"

namespace engine::test {

class RecordingHttpClient : public HttpClient {
public:
    struct Sent {
        HttpRequest request;
        Callback done;
    };

    RequestId send(HttpRequest request, Callback done) override {
        sent.push_back({std::move(request), std::move(done)});
        return sent.size();
    }
    void cancel(RequestId) override {}
    HttpProgress progress(RequestId) const override { return {}; }
    size_t outstanding() const override { return sent.size(); }
    void deliverCompleted() override {}
    void shutdown() override {}

    /// Answers request `index` with a reply of that body (a transport failure when `arrived`
    /// is false).
    void reply(size_t index, const std::string& body, bool arrived = true) {
        HttpResponse response;
        response.tag = sent[index].request.tag;
        response.succeeded = arrived;
        response.statusCode = arrived ? 200 : 0;
        response.body = body;
        response.error = arrived ? "" : "Connection refused";
        Callback done = sent[index].done; // a reply may send again and grow `sent`
        done(response);
    }

    std::vector<Sent> sent;
};

} // namespace engine::test
