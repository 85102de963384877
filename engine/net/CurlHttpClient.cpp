/*
 * Carries requests to a worker thread and replies back through queues under one mutex. send()
 * files the callback, the progress record and the request under one id; the worker picks the
 * request up in takeWork(), drives it through libcurl and queues the reply with complete().
 * deliverCompleted() then pairs the reply with its callback. The entry in callbacks_ decides
 * whether a request still counts: once it is gone, a late reply is dropped without a call.
 */
#include "net/CurlHttpClient.h"

#include <curl/curl.h>

#include <utility>

#include "base/Log.h"
#include "net/CurlTransfer.h"

namespace engine {

namespace {

// The worker sleeps at most this long between looks at its queues; send(), cancel() and
// shutdown() wake it at once, so the value only bounds an idle wait.
constexpr int kIdlePollMs = 1000;

} // namespace

CurlHttpClient::CurlHttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT); // reference-counted by libcurl; undone in shutdown()
    multi_ = curl_multi_init();
    if (!multi_) {
        log("http: cannot create the transfer handle; requests will not be sent");
        // With this set send() returns 0, and shutdown() finds no thread to join but still
        // balances curl_global_init().
        stopping_ = true;
        return;
    }
    // Started last, since run() uses multi_ without taking the lock.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() { shutdown(); }

HttpClient::RequestId CurlHttpClient::send(HttpRequest request, Callback done) {
    std::lock_guard lock(mutex_);
    if (stopping_) return 0;
    const RequestId id = nextId_++;
    callbacks_.emplace(id, std::move(done));
    // Shared by progress_, which callers read, and the transfer, which writes it; either may let
    // go first.
    auto progress = std::make_shared<CurlTransfer::Progress>();
    progress_.emplace(id, progress);
    incoming_.emplace(id, Pending{std::move(request), std::move(progress)});
    wakeWorker();
    return id;
}

void CurlHttpClient::cancel(RequestId id) {
    Callback dropped; // destroyed after the lock is released, on this thread
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;
    dropped = std::move(it->second);
    callbacks_.erase(it);
    progress_.erase(id);
    // A count of 1 means the worker never took the request, so erasing it is enough. With 0 it may
    // be on the wire, and only the worker touches transfers_.
    if (incoming_.erase(id) == 0) {
        cancels_.push_back(id);
        wakeWorker();
    }
}

// The caller must hold mutex_, which guards wakePending_.
void CurlHttpClient::wakeWorker() {
    // One wake-up per batch: requests sent in a row cost the render thread one write.
    if (wakePending_) return;
    wakePending_ = true;
    curl_multi_wakeup(multi_);
}

HttpProgress CurlHttpClient::progress(RequestId id) const {
    std::lock_guard lock(mutex_);
    const auto it = progress_.find(id);
    if (it == progress_.end()) return {};
    return {it->second->received.load(std::memory_order_relaxed), it->second->total.load(std::memory_order_relaxed)};
}

size_t CurlHttpClient::outstanding() const {
    std::lock_guard lock(mutex_);
    return callbacks_.size();
}

HttpClient::Callback CurlHttpClient::takeCallback(RequestId id) {
    std::lock_guard lock(mutex_);
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return {};
    Callback done = std::move(it->second);
    callbacks_.erase(it);
    progress_.erase(id);
    return done;
}

void CurlHttpClient::deliverCompleted() {
    std::deque<Completion> batch;
    {
        std::lock_guard lock(mutex_);
        // Replies that finish while the callbacks run land in the emptied queue and wait for the
        // next call.
        batch.swap(completed_);
    }
    // The callback is looked up per reply, so one callback may cancel a later reply of the
    // same batch, or shut the client down, and the dropped ones are not run.
    for (auto& completion : batch) {
        // takeCallback() has released mutex_ before the callback runs, so the callback can call
        // send() or cancel() without deadlock.
        if (Callback done = takeCallback(completion.id)) done(completion.response);
    }
}

void CurlHttpClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (shutDown_) return;
        shutDown_ = true;
        stopping_ = true;
        if (multi_) curl_multi_wakeup(multi_);
    }
    // The worker detaches and frees its easy handles in abortAll() before it ends, so the multi
    // handle may be cleaned up only after the join.
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
    multi_ = nullptr;
    // Outlives the locked block below, so whatever the callbacks captured is destroyed without
    // mutex_ held.
    std::unordered_map<RequestId, Callback> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(callbacks_);
        progress_.clear();
        incoming_.clear();
        cancels_.clear();
        completed_.clear();
    }
    completedChanged_.notify_all();
    curl_global_cleanup();
}

bool CurlHttpClient::waitForCompleted(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // complete() notifies only while this is above zero. Both sides use it under mutex_, so no
    // reply slips in unnoticed between the test and the wait.
    ++waiters_;
    completedChanged_.wait_for(lock, timeout, [&] { return stopping_ || completed_.size() >= count; });
    --waiters_;
    // After a shutdown the result is false, whatever the count.
    return !stopping_ && completed_.size() >= count;
}

void CurlHttpClient::run() {
    while (takeWork()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectFinished();
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
    }
    abortAll();
}

bool CurlHttpClient::takeWork() {
    // Ordered by id, and ids only grow, so requests start in the order they were sent.
    std::map<RequestId, Pending> incoming;
    std::vector<RequestId> cancels;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        // Cleared under the same lock that empties the queues: a request sent after the swap
        // raises a new wake-up, which ends the next curl_multi_poll() at once.
        wakePending_ = false;
        incoming.swap(incoming_);
        cancels.swap(cancels_);
    }
    for (RequestId id : cancels) abortTransfer(id);
    for (auto& [id, pending] : incoming) startTransfer(id, std::move(pending));
    return true;
}

void CurlHttpClient::startTransfer(RequestId id, Pending pending) {
    HttpResponse failed;
    // Copied before the request is moved away, so a failure reply still carries its tag.
    failed.tag = pending.request.tag;
    auto transfer = CurlTransfer::create(id, std::move(pending.request), std::move(pending.progress));
    if (!transfer) {
        failed.error = "cannot create a transfer";
        complete(id, std::move(failed));
        return;
    }
    if (const CURLMcode rc = curl_multi_add_handle(multi_, transfer->easy()); rc != CURLM_OK) {
        failed.error = curl_multi_strerror(rc);
        complete(id, std::move(failed));
        return;
    }
    transfers_.emplace(id, std::move(transfer));
}

void CurlHttpClient::abortTransfer(RequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return; // finished already; its reply is skipped at delivery
    curl_multi_remove_handle(multi_, it->second->easy());
    transfers_.erase(it);
}

void CurlHttpClient::collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CurlTransfer* transfer = CurlTransfer::from(msg->easy_handle);
        const CURLcode result = msg->data.result; // msg is invalid once the handle is removed
        // The order matters: detach the handle, let finish() move the reply out, then erase the
        // transfer, which frees the handle.
        curl_multi_remove_handle(multi_, transfer->easy());
        const RequestId id = transfer->id();
        complete(id, transfer->finish(result));
        transfers_.erase(id);
    }
}

void CurlHttpClient::complete(RequestId id, HttpResponse response) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        completed_.push_back({id, std::move(response)});
        wake = waiters_ > 0;
    }
    // Notified after the lock is released, so a woken waiter does not block on it again.
    if (wake) completedChanged_.notify_all();
}

// Runs on the worker as its last step. No replies are queued for these transfers; shutdown() drops
// their callbacks.
void CurlHttpClient::abortAll() {
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer->easy());
    transfers_.clear();
}

} // namespace engine
