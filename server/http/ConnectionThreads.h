// The HTTP front's task queue: every accepted connection gets a thread of its own for its
// whole kept-alive life, so no client waits behind others, up to a cap. Threads are made as
// connections need them and kept for later ones. Past the cap the connection's task runs at
// once on the accepting thread with overCapacity() true, which answers it "server busy"
// without waiting for anything.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(size_t cap);
    ~ConnectionThreads() override;
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    void enqueue(std::function<void()> task) override;
    /// Wakes every connection waiting for its client (stopFd()) and joins the threads once
    /// their connections are closed.
    void shutdown() override;

    /// True while a task runs on the accepting thread because all `cap` threads are taken.
    static bool overCapacity();
    /// Readable once shutdown() began: connections wait on it beside their socket.
    int stopFd() const { return stopFd_; }

private:
    void work();
    bool accept(std::function<void()>& task);

    const size_t cap_;
    int stopFd_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    size_t open_ = 0; ///< tasks accepted and not finished; never more than threads_
    bool stopping_ = false;
};
