#include "progression/OwnRequests.h"

#include "net/KEPConnect.h"

void OwnRequests::send(int kind, const std::function<void()>& send) {
    const uint64_t first = client_.requestsSent() + 1;
    // A request sent while a reply is delivered continues that reply's chain.
    const uint64_t origin = client_.replyOrigin() != 0 ? client_.replyOrigin() : first;
    inCall_ = kind;
    answeredInCall_ = false;
    send();
    inCall_ = 0;
    // A request answered at once (offline) or never sent has nothing left to wait for.
    if (!answeredInCall_ && client_.requestsSent() >= first) kinds_[origin] = kind;
}

int OwnRequests::take() {
    const uint64_t origin = client_.replyOrigin();
    if (origin == 0) {
        if (inCall_ == 0) return 0;
        answeredInCall_ = true;
        return inCall_;
    }
    const auto it = kinds_.find(origin);
    if (it == kinds_.end()) return 0;
    const int kind = it->second;
    kinds_.erase(it);
    return kind;
}

bool OwnRequests::pending(int kind) const {
    for (const auto& [number, k] : kinds_)
        if (k == kind) return true;
    return false;
}
