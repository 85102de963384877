// One thread with an Android render thread's stack (1 MiB) that runs the fuzz inputs of a
// target one at a time, so that reading that recurses once per level of the input overflows
// here as it would on the device. The thread is made once: a thread per input would cost
// more than most inputs.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>

namespace fuzz {

class SmallStackWorker {
public:
    static constexpr size_t kStackBytes = size_t{1} << 20;

    /// Runs body on the worker thread and returns when it has.
    static void run(const std::function<void()>& body) { instance().call(body); }

private:
    static SmallStackWorker& instance() {
        static SmallStackWorker* worker = new SmallStackWorker; // runs until the process ends
        return *worker;
    }

    SmallStackWorker() {
        pthread_attr_t attr;
        pthread_t thread;
        if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, kStackBytes) != 0 ||
            pthread_create(&thread, &attr, &SmallStackWorker::loop, this) != 0) {
            std::fprintf(stderr, "cannot start the small-stack worker\n");
            std::abort();
        }
        pthread_attr_destroy(&attr);
        pthread_detach(thread);
    }

    void call(const std::function<void()>& body) {
        std::unique_lock<std::mutex> lock(mutex_);
        body_ = &body;
        changed_.notify_all();
        changed_.wait(lock, [this] { return body_ == nullptr; });
    }

    static void* loop(void* self) {
        auto& worker = *static_cast<SmallStackWorker*>(self);
        std::unique_lock<std::mutex> lock(worker.mutex_);
        for (;;) {
            worker.changed_.wait(lock, [&] { return worker.body_ != nullptr; });
            (*worker.body_)();
            worker.body_ = nullptr;
            worker.changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* body_ = nullptr;
};

} // namespace fuzz
