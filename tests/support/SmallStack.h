// Runs a piece of a test on a thread with a small stack, the size an Android render
// thread has, so that code recursing once per level of outside input overflows it.
#pragma once

#include <pthread.h>

#include <functional>
#include <stdexcept>

namespace engine::test {

inline constexpr size_t kRenderThreadStack = size_t{1} << 20; // 1 MiB

/// Calls `body` on a new thread with `stackBytes` of stack and waits for it.
inline void runOnSmallStack(const std::function<void()>& body, size_t stackBytes = kRenderThreadStack) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) throw std::runtime_error("pthread_attr_init failed");
    const bool sized = pthread_attr_setstacksize(&attr, stackBytes) == 0;
    pthread_t thread;
    auto start = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    const bool started = sized && pthread_create(&thread, &attr, start, const_cast<std::function<void()>*>(&body)) == 0;
    pthread_attr_destroy(&attr);
    if (!started) throw std::runtime_error("cannot start a thread with a small stack");
    pthread_join(thread, nullptr);
}

} // namespace engine::test
