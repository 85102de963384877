// A real cpp-httplib server on 127.0.0.1 and an ephemeral port, listening on a thread of
// its own from start() until stop() or destruction. Routes are added before start().
#pragma once

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <thread>

namespace engine::test {

class TestServer {
public:
    /// `threads` = 0 keeps cpp-httplib's default pool; a kept-alive connection holds one
    /// pool thread, so tests with many connections at once ask for more.
    explicit TestServer(size_t threads = 0) {
        if (threads > 0) server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server_.set_tcp_nodelay(true);
        server_.set_socket_options([this](socket_t fd) {
            const int yes = 1; // as cpp-httplib's own default options
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listenFd_ = fd;
        });
    }
    ~TestServer() { stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& routes() { return server_; }

    /// Binds, starts listening and waits until the accept loop runs. False on failure.
    bool start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        // cpp-httplib listens with a backlog of 5: a burst of connections overflows it and
        // the kernel drops handshakes, stalling clients for seconds. Widen it.
        ::listen(listenFd_, kBacklog);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is a no-op until the accept loop has started, so wait for it here.
        for (int i = 0; i < 1000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server_.is_running();
    }

    /// Stops accepting and joins the listener, which waits for running handlers.
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    static constexpr int kBacklog = 512;

    httplib::Server server_;
    socket_t listenFd_ = -1;
    std::thread thread_;
    int port_ = 0;
};

} // namespace engine::test
