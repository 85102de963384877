#include "server/http/HttpFront.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "server/Reply.h"
#include "server/http/ClientStream.h"
#include "server/http/ConnectionThreads.h"
#include "server/http/RefusalText.h"

namespace {

thread_local ClientStream* current = nullptr; // the connection this thread serves
thread_local bool closeAnnounced = false;     // its current request is answered "Connection: close" anyway

/// A thread per connection needs a descriptor per connection: the soft limit is raised
/// toward the hard one so that the cap, not the descriptors, decides who is refused.
void allowDescriptorsFor(size_t connections) {
    rlimit limit{};
    const rlim_t wanted = static_cast<rlim_t>(connections) + 256;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= wanted) return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

std::string refusalJson(int status) { return Reply::refused(status, RefusalText::forStatus(status)).body.dump(); }

double millisSince(ClientStream::Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(ClientStream::Clock::now() - start).count();
}

} // namespace

HttpFront::HttpFront(const ServerTuning& tuning) : tuning_(tuning) {
    allowDescriptorsFor(tuning_.maxConnections);
    new_task_queue = [this] {
        auto* threads = new ConnectionThreads(tuning_.maxConnections);
        threads_ = threads;
        return threads;
    };
    set_keep_alive_max_count(tuning_.keepAliveRequests);
    // Only the Keep-Alive header's figure: the waits themselves are ClientStream's.
    set_keep_alive_timeout(std::chrono::ceil<std::chrono::seconds>(tuning_.idleTimeout).count());
    set_payload_max_length(tuning_.maxBodyBytes);
    installHandlers();
}

void HttpFront::installHandlers() {
    set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (current && current->refusal() != ClientStream::Refusal::None && res.status == 400)
            res.status = ClientStream::statusOf(current->refusal()); // the library says 400 to any failed read
        if (current && current->mustClose() && !closeAnnounced) res.set_header("Connection", "close");
        if (res.body.empty()) res.set_content(refusalJson(res.status), "application/json");
    });
    // A declared body above the cap is refused before the client is asked to send it.
    set_expect_100_continue_handler([](const httplib::Request&, httplib::Response& res) {
        if (!current || !current->declaredBodyTooLarge()) return 100;
        res.status = 413;
        return 413;
    });
    set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (accessLog_) accessLog_(req, res, current ? millisSince(current->requestStart()) : 0.0);
    });
}

bool HttpFront::process_and_close_socket(socket_t sock) {
    if (ConnectionThreads::overCapacity()) {
        refuseBusy(sock);
    } else {
        const ConnectionThreads* threads = threads_;
        ClientStream stream(sock, threads ? threads->stopFd() : -1, tuning_);
        current = &stream;
        serve(stream);
        current = nullptr;
        ::shutdown(sock, SHUT_RDWR);
    }
    ::close(sock);
    return true;
}

void HttpFront::serve(ClientStream& stream) {
    const size_t most = keep_alive_max_count_;
    for (size_t served = 0; served < most && svr_sock_ != INVALID_SOCKET; ++served) {
        if (!stream.nextRequest()) return;
        const bool last = served + 1 == most || stream.mustClose();
        closeAnnounced = last;
        bool clientCloses = false;
        const bool answered = process_request(stream, last, clientCloses, {});
        if (!stream.finishRequest() || !answered || clientCloses || last || stream.mustClose()) return;
    }
}

/// Runs on the accepting thread: nothing here may wait for the client.
void HttpFront::refuseBusy(socket_t sock) {
    const std::string body = refusalJson(503);
    const std::string reply = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    const bool sent = ::send(sock, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL) ==
                      static_cast<ssize_t>(reply.size());
    ::shutdown(sock, SHUT_WR);
    char discard[4096]; // what the client sent already: closing over unread bytes would reset the reply
    for (int i = 0; i < 16 && ::recv(sock, discard, sizeof discard, MSG_DONTWAIT) > 0; ++i) {
    }
    if (!accessLog_ || !sent) return;
    httplib::Request req;
    req.method = "-"; // refused unread
    req.path = "-";
    httplib::Response res;
    res.status = 503;
    accessLog_(req, res, 0.0);
}
