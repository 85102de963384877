// The HTTP client on libcurl: one worker thread drives a curl multi handle (connections are
// kept alive and reused between requests); finished replies wait in a queue until the render
// thread calls deliverCompleted(). The worker never runs a callback and never logs. Each
// request's progress lives from send() until it is delivered or cancelled.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "net/CurlTransfer.h"
#include "net/HttpClient.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    /// Starts the worker thread.
    CurlHttpClient();
    /// Shuts down first: safe with requests still in flight.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId send(HttpRequest request, Callback done) override;
    void cancel(RequestId id) override;
    HttpProgress progress(RequestId id) const override;
    size_t outstanding() const override;
    void deliverCompleted() override;
    /// Idempotent; joins the worker. Callbacks not yet delivered are destroyed unrun.
    void shutdown() override;

    /// Blocks until at least `count` replies wait for deliverCompleted(), the client is shut
    /// down or `timeout` passes; true in the first case. For loops that have no frames.
    bool waitForCompleted(size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Completion {
        RequestId id;
        HttpResponse response;
    };
    struct Pending {
        HttpRequest request;
        std::shared_ptr<CurlTransfer::Progress> progress;
    };

    void wakeWorker();
    void run();
    bool takeWork();
    void startTransfer(RequestId id, Pending pending);
    void abortTransfer(RequestId id);
    void collectFinished();
    void complete(RequestId id, HttpResponse response);
    void abortAll();
    Callback takeCallback(RequestId id);

    CURLM* multi_ = nullptr;
    std::thread worker_;

    // Guarded by mutex_: the hand-over between the caller's thread and the worker.
    mutable std::mutex mutex_;
    mutable std::condition_variable completedChanged_;
    bool stopping_ = false;  ///< no new work; the worker leaves its loop
    bool shutDown_ = false;  ///< shutdown() has run or is running
    bool wakePending_ = false; ///< a wake-up is on its way to the worker
    mutable int waiters_ = 0;  ///< callers inside waitForCompleted(); none in a game frame
    RequestId nextId_ = 1;
    std::map<RequestId, Pending> incoming_;             ///< sent, not yet taken by the worker
    std::vector<RequestId> cancels_;                    ///< cancelled, for the worker to abort
    std::deque<Completion> completed_;                  ///< finished, in completion order
    std::unordered_map<RequestId, Callback> callbacks_; ///< neither delivered nor cancelled
    std::unordered_map<RequestId, std::shared_ptr<CurlTransfer::Progress>> progress_; ///< as callbacks_

    // Worker thread only.
    std::unordered_map<RequestId, std::unique_ptr<CurlTransfer>> transfers_;
};

} // namespace engine
