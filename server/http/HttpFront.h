// The HTTP front of the game server: cpp-httplib's routing and parsing, with connections
// served our way. Every open connection has a thread of its own (ConnectionThreads) up to
// maxConnections, so no client waits behind a full pool; one more is answered 503 "server
// busy" at once and closed. Each request is read through a ClientStream, which gives heads
// and bodies their deadlines and caps. Refusals the endpoints did not write say what they
// are (RefusalText), and every answered request, refused ones included, reaches the access log.
#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>

#include "server/http/ServerTuning.h"

class ClientStream;
class ConnectionThreads;

class HttpFront : public httplib::Server {
public:
    /// One answered request and the milliseconds from its first byte to its answer.
    using AccessLog = std::function<void(const httplib::Request&, const httplib::Response&, double ms)>;

    explicit HttpFront(const ServerTuning& tuning);

    /// Set before listening.
    void setAccessLog(AccessLog log) { accessLog_ = std::move(log); }

private:
    bool process_and_close_socket(socket_t sock) override; // the library's hook for one accepted connection
    void serve(ClientStream& stream);
    void refuseBusy(socket_t sock);
    void installHandlers();

    const ServerTuning tuning_;
    AccessLog accessLog_;
    std::atomic<ConnectionThreads*> threads_{nullptr}; ///< the queue of the running listen()
};
