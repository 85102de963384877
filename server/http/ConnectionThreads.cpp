/*
 * Hands each task to a worker thread, or runs it on the caller when accept() turns it down. mutex_
 * guards the queue, open_ and stopping_, and workers sleep on wake_ between tasks. shutdown()
 * stops new work, wakes the sleepers and waits for the workers to end.
 */
#include "server/http/ConnectionThreads.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace {

thread_local bool refusingHere = false;

} // namespace

ConnectionThreads::ConnectionThreads(size_t cap) : cap_(cap), stopFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ConnectionThreads::~ConnectionThreads() {
    shutdown();
    if (stopFd_ >= 0) ::close(stopFd_);
}

bool ConnectionThreads::overCapacity() { return refusingHere; }

bool ConnectionThreads::accept(std::function<void()>& task) {
    std::lock_guard lock(mutex_);
    if (stopping_ || open_ >= cap_) return false;
    // Equal counts mean no thread is free: with 3 threads and 2 open tasks the idle one is reused,
    // with 3 open a fourth is started.
    if (threads_.size() == open_) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            return false; // the system gives no more threads: refused as past the cap
        }
    }
    ++open_;
    tasks_.push_back(std::move(task));
    wake_.notify_one();
    return true;
}

void ConnectionThreads::enqueue(std::function<void()> task) {
    if (accept(task)) return;
    refusingHere = true;
    task();
    refusingHere = false;
}

void ConnectionThreads::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // The queue is empty here only when stopping, so tasks already accepted still run
            // first.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        std::lock_guard lock(mutex_);
        --open_;
    }
}

void ConnectionThreads::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    const uint64_t one = 1;
    if (stopFd_ >= 0 && ::write(stopFd_, &one, sizeof one) < 0) {
        // an eventfd write of 1 fails only on overflow, and then it is readable already
    }
    wake_.notify_all();
    // Joined without holding mutex_, which workers need to finish; stopping_ keeps accept() from
    // adding threads meanwhile.
    for (std::thread& t : threads_) t.join();
}
