/*
 * Sits between the game and the real client: send() numbers and notes a request, then wraps its
 * callback so that the reply is noted under the same number.
 */
#include "RecordingHttpClient.h"

#include "director/Director.h"

RecordingHttpClient::RecordingHttpClient(engine::HttpClient& real, SecretMask mask, Sink sink)
    : ForwardingHttpClient(real), mask_(std::move(mask)), sink_(std::make_shared<Sink>(std::move(sink))) {}

// Empties the shared Sink rather than dropping the pointer, so callbacks still waiting find no
// function to call.
RecordingHttpClient::~RecordingHttpClient() { *sink_ = Sink{}; }

engine::HttpClient::RequestId RecordingHttpClient::send(engine::HttpRequest request, Callback done) {
    const uint32_t seq = nextSeq_++;
    // Noted before it is sent, while `request` has not yet been moved from.
    if (sink_->request) {
        sink_->request({engine::Director::instance().frameCount(), seq, request.method == engine::HttpRequest::Method::Post,
                        mask_.apply(request.url), mask_.apply(request.body)});
    }
    return inner().send(std::move(request), [sink = sink_, seq, done = std::move(done)](const engine::HttpResponse& r) {
        if (sink->reply)
            sink->reply({engine::Director::instance().frameCount(), seq, r.succeeded, static_cast<int32_t>(r.statusCode), r.body, r.error});
        // Runs after the note, so a request sent from `done` is recorded behind this reply.
        if (done) done(r);
    });
}
