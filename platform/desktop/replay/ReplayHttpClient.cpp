/*
 * Stands in for the network during a replay. send() numbers each request and compares it with the
 * recorded request of the same number, while deliverCompleted() hands out the recorded replies
 * that have fallen due, finding their callbacks by that number. Both report a mismatch through
 * driftAt(), which keeps the first one.
 */
#include "ReplayHttpClient.h"

#include "director/Director.h"

namespace {
unsigned currentFrame() { return engine::Director::instance().frameCount(); }

/// Where two bodies part: the byte and a little of each from there.
std::string whereTheyDiffer(const std::string& recorded, const std::string& sent) {
    size_t at = 0;
    while (at < recorded.size() && at < sent.size() && recorded[at] == sent[at]) ++at;
    return " (bodies differ from byte " + std::to_string(at) + ": recorded '" + recorded.substr(at, 24) + "', sent '" +
           sent.substr(at, 24) + "')";
}
} // namespace

ReplayHttpClient::ReplayHttpClient(const ReplayBundle& bundle, SecretMask mask) : bundle_(bundle), mask_(std::move(mask)) {}

std::string ReplayHttpClient::describe(bool post, const std::string& url) { return (post ? "POST " : "GET ") + url; }

void ReplayHttpClient::driftAt(unsigned frame, const std::string& what) {
    if (!drift_) drift_ = "frame " + std::to_string(frame) + ": " + what;
}

engine::HttpClient::RequestId ReplayHttpClient::send(engine::HttpRequest request, Callback done) {
    if (shutDown_) return 0;
    const unsigned frame = currentFrame();
    const uint32_t seq = nextSeq_++;
    const bool post = request.method == engine::HttpRequest::Method::Post;
    // Compared in masked form, so a drift message quotes the placeholders and not the values they
    // replace.
    const std::string url = mask_.apply(request.url), body = mask_.apply(request.body);
    const std::string sent = "the game sent " + describe(post, url);
    if (seq >= bundle_.requests.size()) {
        driftAt(frame, sent + ", a request the recording did not send");
    } else if (const auto& q = bundle_.requests[seq]; q.post != post || q.url != url || q.body != body) {
        driftAt(frame, sent + " where the recording sent " + describe(q.post, q.url) + (q.url == url ? whereTheyDiffer(q.body, body) : ""));
    } else if (q.frame != frame) {
        driftAt(frame, sent + ", which the recording sent at frame " + std::to_string(q.frame));
    }
    pending_.emplace(seq, Pending{request.tag, std::move(done)});
    // Ids are the sequence number plus one, since 0 is the answer after shutdown; cancel() takes
    // the one off again.
    return RequestId{seq} + 1;
}

void ReplayHttpClient::cancel(RequestId id) { pending_.erase(static_cast<uint32_t>(id - 1)); }

void ReplayHttpClient::deliverCompleted() {
    const unsigned frame = currentFrame();
    // Strictly earlier, because a request recorded for the current frame may still be sent in it:
    // one recorded at frame 10 is reported missing at frame 11.
    if (nextSeq_ < bundle_.requests.size() && bundle_.requests[nextSeq_].frame < frame) {
        const auto& q = bundle_.requests[nextSeq_];
        driftAt(frame, "the recording sent " + describe(q.post, q.url) + " at frame " + std::to_string(q.frame) + "; the game did not");
    }
    // drift_ is tested on every round because a callback may send a request that differs from the
    // recording, and the replies behind it must then stay undelivered.
    while (!drift_ && nextReply_ < bundle_.replies.size() && bundle_.replies[nextReply_].frame <= frame) {
        const ReplayBundle::Reply& r = bundle_.replies[nextReply_++];
        auto it = pending_.find(r.seq);
        if (it == pending_.end()) {
            const auto& q = bundle_.requests[r.seq];
            driftAt(frame, "the recording delivered the reply to " + describe(q.post, q.url) +
                               (r.seq < nextSeq_ ? ", which the game cancelled" : ", which the game has not sent"));
            break;
        }
        // Moved out and erased before the callback runs, so a callback that sends, cancels or
        // shuts down can change pending_ without touching the entry in use.
        Pending pending = std::move(it->second);
        pending_.erase(it);
        engine::HttpResponse response{pending.tag, r.succeeded, r.status, r.body, r.error};
        if (pending.done) pending.done(response);
    }
}

void ReplayHttpClient::shutdown() {
    shutDown_ = true;
    // The waiting callbacks are dropped without being called.
    pending_.clear();
}
