// One client's connection as the HTTP library reads and writes it, with the limits that keep
// a slow or oversized client from holding the server: the head of each request is read whole
// before the library parses it, within a deadline from its first byte and a size cap; the
// body gets a cap (a declared length above it is refused before a byte is read) and a deadline
// of its own. Replies are buffered and sent in one go when the request is done or before the
// next wait for input. Every wait for input also ends when the server stops.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

#include "server/http/ServerTuning.h"

class ClientStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    /// Why the current request cannot be read on; the connection closes after its answer.
    enum class Refusal {
        None,
        HeadTimedOut, ///< headers unfinished at the head deadline (408)
        HeadTooLarge, ///< no end of headers within maxHeadBytes (431)
        BodyTimedOut, ///< body unfinished at the body deadline (408)
        BodyTooLarge, ///< declared or sent past maxBodyBytes (413)
        Stopping,     ///< the server stops (503)
    };
    /// The status a refusal is answered with.
    static int statusOf(Refusal refusal);

    ClientStream(socket_t sock, int stopFd, const ServerTuning& tuning);

    /// Waits up to the idle timeout for the next request and reads its head. False when no
    /// byte came (the client closed or stayed idle, or the server stops); true with a head to
    /// parse, whole or cut short (then refusal() says why).
    bool nextRequest();
    /// Sends the reply and forgets the request's bytes; false when the reply could not be sent.
    bool finishRequest();

    Refusal refusal() const { return refusal_; }
    /// The head declares a body above the cap: it is refused unread.
    bool declaredBodyTooLarge() const { return declaredTooLarge_; }
    /// The connection must close after this request's answer.
    bool mustClose() const { return refusal_ != Refusal::None || declaredTooLarge_ || peerClosed_ || broken_; }
    Clock::time_point requestStart() const { return requestStart_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

private:
    enum class Wait { Ready, TimedOut, Stopped, Failed };
    Wait waitFor(short events, Clock::time_point until, bool watchStop) const;
    /// Appends what the client sent (waiting until `until`); false, with the refusal or
    /// peerClosed_ set, when nothing came.
    bool receive(Clock::time_point until, Refusal onTimeout);
    void readHead();
    ssize_t readBody(char* ptr, size_t size);
    bool sendAll(const char* data, size_t size);
    bool flush();

    socket_t sock_;
    int stopFd_;
    const ServerTuning& tuning_;
    std::string in_;      ///< received bytes of the current request (and any that follow it)
    size_t pos_ = 0;      ///< bytes of in_ the library has read
    size_t headEnd_ = 0;  ///< bytes of in_ that are the head
    size_t bodyLeft_ = 0; ///< body bytes the library may still read
    std::string out_;     ///< reply bytes not sent yet
    Clock::time_point requestStart_;
    Clock::time_point headDeadline_;
    Clock::time_point bodyDeadline_;
    Refusal refusal_ = Refusal::None;
    bool headComplete_ = false;
    bool declaredTooLarge_ = false;
    bool peerClosed_ = false; ///< the client sends no more (it may still read the reply)
    bool broken_ = false;     ///< a reply could not be sent
};
