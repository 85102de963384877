// Tells a server-client listener's own replies from the others' that reach it while it is
// the listener (a request another screen sent before it took over). Each own request is
// remembered under a kind (> 0) that the caller chooses, so one screen can keep a refresh
// and another request apart. An answer given inside the call itself (offline, or refused
// before sending) belongs to the request being made.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

class KEPConnect;

class OwnRequests {
public:
    explicit OwnRequests(const KEPConnect& client) : client_(client) {}

    /// Runs `send` (one request of the server client) and remembers it as `kind`.
    void send(int kind, const std::function<void()>& send);
    /// Inside onRequestSuccess/onRequestError: the kind of the own request this reply
    /// answers, now forgotten; 0 for another's reply.
    int take();
    /// True while an own request of `kind` waits for its reply.
    bool pending(int kind) const;
    void forgetAll() { kinds_.clear(); }

private:
    const KEPConnect& client_;
    std::map<uint64_t, int> kinds_; ///< the client's request number -> kind
    int inCall_ = 0;                ///< the kind being sent, while send runs
    bool answeredInCall_ = false;
};
