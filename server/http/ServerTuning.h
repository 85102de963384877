// How the server meets its clients: how many it serves at once, and how long and how much it
// waits for each. The defaults fit the game's clients; tests shorten the deadlines.
#pragma once

#include <chrono>
#include <cstddef>

struct ServerTuning {
    using Millis = std::chrono::milliseconds;

    size_t maxConnections = 1024;    ///< served at once, a thread each; one more is answered 503 "server busy"
    size_t keepAliveRequests = 10000; ///< requests one connection may send before it is closed
    int backlog = 512;                ///< connections the kernel holds until they are accepted
    Millis idleTimeout{5000};         ///< wait for the next request on a kept-alive connection
    Millis headDeadline{10000};       ///< from a request's first byte to the end of its headers
    Millis bodyDeadline{10000};       ///< from the end of the headers to the end of the body
    Millis writeTimeout{5000};        ///< longest wait for the client to take more of a reply
    size_t maxHeadBytes = 32 * 1024;  ///< request line and headers together
    /// The largest body read (wire bytes, chunk framing included); the game's largest, an
    /// update of the chibis' dresses or a purchase with its receipt, is well under 2 KiB.
    size_t maxBodyBytes = 64 * 1024;
};
