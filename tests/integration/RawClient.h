// A client on a bare socket of 127.0.0.1, for what an HTTP client library will not send:
// headers a line at a time, a declared body that never comes, chunks past a cap, a
// connection opened and left idle. Every wait is bounded.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine::test {

class RawClient {
public:
    using Clock = std::chrono::steady_clock;

    struct Reply {
        int status = 0; ///< 0 when no whole reply came
        std::string head;
        nlohmann::json body;
    };

    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) close();
    }
    ~RawClient() { close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    /// Sends all of bytes; false when the connection would not take them.
    bool send(std::string_view bytes) {
        while (!bytes.empty() && fd_ >= 0) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return fd_ >= 0;
    }
    /// Sends filler bytes, up to `most`, as long as the connection takes them without
    /// waiting; the bytes sent.
    size_t sendWhileTaken(size_t most) {
        const std::string filler(64 * 1024, 'x');
        size_t sent = 0;
        while (sent < most) {
            const ssize_t n = ::send(fd_, filler.data(), std::min(filler.size(), most - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        return sent;
    }

    /// Reads one reply (head and Content-Length body) within `within`.
    Reply readReply(std::chrono::milliseconds within = std::chrono::seconds(10)) {
        const auto until = Clock::now() + within;
        size_t headEnd = 0;
        while ((headEnd = received_.find("\r\n\r\n")) == std::string::npos)
            if (!receive(until)) return {};
        Reply reply;
        reply.head = received_.substr(0, headEnd + 4);
        const size_t length = contentLength(reply.head);
        while (received_.size() < headEnd + 4 + length)
            if (!receive(until)) return {};
        reply.status = std::atoi(reply.head.c_str() + reply.head.find(' ') + 1);
        reply.body = nlohmann::json::parse(received_.substr(headEnd + 4, length), nullptr, false);
        received_.erase(0, headEnd + 4 + length);
        return reply;
    }

    /// True when the server closes the connection within `within` (the bytes before it are kept).
    bool closedByServer(std::chrono::milliseconds within = std::chrono::seconds(10)) {
        const auto until = Clock::now() + within;
        while (receive(until)) {
        }
        return closed_;
    }

private:
    static size_t contentLength(const std::string& head) {
        const std::string name = "content-length:";
        for (size_t i = head.find("\r\n"); i != std::string::npos; i = head.find("\r\n", i + 2)) {
            std::string line = head.substr(i + 2, name.size());
            for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (line == name) return std::strtoull(head.c_str() + i + 2 + name.size(), nullptr, 10);
        }
        return 0;
    }

    /// Appends what came; false at the deadline or once the server closed.
    bool receive(Clock::time_point until) {
        if (fd_ < 0 || closed_) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buf[16 * 1024];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            closed_ = true; // an orderly close or a reset
            return false;
        }
        received_.append(buf, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string received_;
    bool closed_ = false;
};

} // namespace engine::test
