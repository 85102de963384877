/*
 * Feeds the HTTP library one request at a time from the socket. nextRequest() collects a head into
 * in_, read() hands out that head and then the body, and write() gathers the reply in out_ until
 * finishRequest() sends it and drops the consumed bytes. Waits go through waitFor() with a
 * deadline. A refusal, a closed peer or a failed send stays set for the life of the object, so the
 * caller must stop once mustClose() is true.
 */
#include "server/http/ClientStream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "server/http/RequestHead.h"

namespace {

constexpr size_t kReceiveChunk = 16 * 1024;
constexpr size_t kReplyBuffer = 64 * 1024; ///< a larger reply (an asset pack) is sent as it comes

using SocketName = int (*)(int, sockaddr*, socklen_t*);

// The numeric flags avoid a name lookup. On failure ip and port keep the caller's values.
void nameOf(socket_t sock, SocketName which, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (which(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

} // namespace

int ClientStream::statusOf(Refusal refusal) {
    switch (refusal) {
    case Refusal::HeadTimedOut:
    case Refusal::BodyTimedOut: return 408;
    case Refusal::HeadTooLarge: return 431;
    case Refusal::BodyTooLarge: return 413;
    case Refusal::Stopping: return 503;
    case Refusal::None: break;
    }
    return 400;
}

ClientStream::ClientStream(socket_t sock, int stopFd, const ServerTuning& tuning)
    : sock_(sock), stopFd_(stopFd), tuning_(tuning) {}

ClientStream::Wait ClientStream::waitFor(short events, Clock::time_point until, bool watchStop) const {
    const nfds_t watched = watchStop && stopFd_ >= 0 ? 2 : 1;
    for (;;) {
        pollfd fds[2] = {{sock_, events, 0}, {stopFd_, POLLIN, 0}};
        // Rounding up turns 0.4 ms left into 1 ms, so the loop does not spin on zero timeouts near
        // the deadline. A deadline already past still polls once with 0, so bytes that are waiting
        // win over a timeout.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        const int ready = ::poll(fds, watched, static_cast<int>(std::clamp<long long>(left, 0, INT_MAX)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Wait::Failed;
        if (watched == 2 && fds[1].revents != 0) return Wait::Stopped;
        if (fds[0].revents != 0) return Wait::Ready; // readable, writable or closed: the call says which
        if (Clock::now() >= until) return Wait::TimedOut;
    }
}

bool ClientStream::receive(Clock::time_point until, Refusal onTimeout) {
    for (;;) {
        switch (waitFor(POLLIN, until, true)) {
        case Wait::TimedOut: refusal_ = onTimeout; return false;
        case Wait::Stopped: refusal_ = Refusal::Stopping; return false;
        case Wait::Failed: peerClosed_ = true; return false;
        case Wait::Ready: break;
        }
        char chunk[kReceiveChunk];
        const ssize_t n = ::recv(sock_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            in_.append(chunk, static_cast<size_t>(n));
            return true;
        }
        // Readiness can turn out empty; wait again against the same deadline.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        peerClosed_ = true;
        return false;
    }
}

// Bytes already received behind the previous request start the next one without a wait.
bool ClientStream::nextRequest() {
    // Waiting out an idle client is no refusal: the connection just closes.
    if (pos_ == in_.size() && !peerClosed_ && !receive(Clock::now() + tuning_.idleTimeout, Refusal::None)) return false;
    if (pos_ == in_.size()) return false;
    requestStart_ = Clock::now();
    headDeadline_ = requestStart_ + tuning_.headDeadline;
    readHead();
    return true;
}

void ClientStream::readHead() {
    size_t searched = 0;
    for (;;) {
        // The view is rebuilt each round because receive() may reallocate in_. Its cap keeps an
        // end of head beyond maxHeadBytes from being accepted.
        const std::string_view received(in_.data() + pos_, std::min(in_.size() - pos_, tuning_.maxHeadBytes));
        if (const auto end = RequestHead::end(received, searched)) {
            headEnd_ = pos_ + *end;
            headComplete_ = true;
            declaredTooLarge_ = RequestHead::declaredLength(received.substr(0, *end)) > tuning_.maxBodyBytes;
            // The budget is the cap, not the declared length, so it also bounds a body that
            // declares none. Zero makes the first body read refuse.
            bodyLeft_ = declaredTooLarge_ ? 0 : tuning_.maxBodyBytes;
            bodyDeadline_ = Clock::now() + tuning_.bodyDeadline;
            return;
        }
        searched = received.size();
        if (searched >= tuning_.maxHeadBytes) refusal_ = Refusal::HeadTooLarge;
        if (refusal_ != Refusal::None || !receive(headDeadline_, Refusal::HeadTimedOut)) break;
    }
    headEnd_ = std::min(in_.size(), pos_ + tuning_.maxHeadBytes); // the library parses what came, then reads no more
}

bool ClientStream::finishRequest() {
    const bool sent = flush();
    // Bytes past pos_ have not been read by the library and stay for the next request.
    in_.erase(0, std::min(pos_, in_.size()));
    pos_ = 0;
    headEnd_ = 0;
    headComplete_ = false;
    return sent;
}

bool ClientStream::is_readable() const {
    if (pos_ < in_.size()) return true;
    return headComplete_ && !peerClosed_ && waitFor(POLLIN, bodyDeadline_, true) == Wait::Ready;
}

bool ClientStream::is_writable() const { return !broken_; }

ssize_t ClientStream::read(char* ptr, size_t size) {
    if (!flush()) return -1; // e.g. "100 Continue": the client waits for it before it sends the body
    // A read stops at headEnd_, so one call never returns head and body bytes together, and the
    // body limits apply only past the head.
    if (pos_ < headEnd_) {
        const size_t n = std::min(size, headEnd_ - pos_);
        std::memcpy(ptr, in_.data() + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    return readBody(ptr, size);
}

ssize_t ClientStream::readBody(char* ptr, size_t size) {
    if (refusal_ != Refusal::None) return -1;
    if (!headComplete_) return 0; // the client closed inside the head: nothing follows
    if (bodyLeft_ == 0) {
        refusal_ = Refusal::BodyTooLarge;
        return -1;
    }
    if (pos_ == in_.size() && (peerClosed_ || !receive(bodyDeadline_, Refusal::BodyTimedOut)))
        return refusal_ != Refusal::None ? -1 : 0;
    // With 4 bytes left in the budget and 8 buffered, a large read gets 4; the next call finds
    // bodyLeft_ at 0 and refuses.
    const size_t n = std::min({size, in_.size() - pos_, bodyLeft_});
    std::memcpy(ptr, in_.data() + pos_, n);
    pos_ += n;
    bodyLeft_ -= n;
    return static_cast<ssize_t>(n);
}

ssize_t ClientStream::write(const char* ptr, size_t size) {
    if (broken_) return -1;
    if (out_.size() + size <= kReplyBuffer) {
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    // Held bytes go first to keep the order: with 60 KiB held, an 8 KiB write would pass 64 KiB,
    // so the 60 are sent and then the 8 directly.
    if (!flush() || !sendAll(ptr, size)) return -1;
    return static_cast<ssize_t>(size);
}

bool ClientStream::flush() {
    const bool sent = sendAll(out_.data(), out_.size());
    // Cleared even after a failure, since broken_ then stops further sends.
    out_.clear();
    return sent;
}

bool ClientStream::sendAll(const char* data, size_t size) {
    while (size > 0 && !broken_) {
        const ssize_t n = ::send(sock_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The timeout starts anew at each stall, so a slow client that keeps taking bytes is
            // served on. The stop descriptor is not watched, so a reply under way can finish
            // during shutdown.
            broken_ = waitFor(POLLOUT, Clock::now() + tuning_.writeTimeout, false) != Wait::Ready;
        } else {
            broken_ = true;
        }
    }
    return !broken_;
}

void ClientStream::get_remote_ip_and_port(std::string& ip, int& port) const { nameOf(sock_, ::getpeername, ip, port); }

void ClientStream::get_local_ip_and_port(std::string& ip, int& port) const { nameOf(sock_, ::getsockname, ip, port); }
