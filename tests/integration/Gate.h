// Holds server handlers until the test opens it, and counts the handlers that arrived and
// left, so a test knows its requests are in flight on the server. Every wait is bounded.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine::test {

class Gate {
public:
    /// Called by a handler: counts it, then waits until open() or `limit` passes.
    void pass(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait_for(lock, limit, [&] { return open_; });
        ++left_;
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    /// Handlers that have passed, whether opened or timed out.
    int left() const {
        std::lock_guard lock(mutex_);
        return left_;
    }
    /// True once `count` handlers have arrived; false when `limit` passes first.
    bool waitForArrivals(int count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return arrived_ >= count; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    int left_ = 0;
    bool open_ = false;
};

} // namespace engine::test
