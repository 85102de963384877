// The engine's HTTP client: requests transfer on one worker thread; completions are handed
// back through a queue and delivered on the render thread by deliverCompleted(), which the
// director calls at the start of every frame. send(), cancel(), deliverCompleted() and
// shutdown() belong to the render thread; outstanding() and progress() may be asked from any
// thread, also while the transfer runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::string body;                 ///< raw POST body, sent as is
    std::vector<std::string> headers; ///< "Name: value"
    std::string tag;                  ///< the caller's name for the request, handed back
    long connectTimeoutMs = 10000;    ///< milliseconds to establish the connection
    long readTimeoutMs = 30000;       ///< milliseconds for the whole transfer
    /// The most reply bytes taken; a longer reply fails with an error text and no body.
    /// API replies are small; a download that is meant to be large raises it.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;

    static constexpr size_t kDefaultMaxBodyBytes = size_t{4} << 20;
};

struct HttpResponse {
    std::string tag;
    bool succeeded = false; ///< a reply arrived (any status code)
    long statusCode = 0;    ///< 0 without a reply
    std::string body;       ///< the reply's bytes; empty when no complete reply arrived
    std::string error;      ///< the transport's error text when no complete reply arrived
};

/// How far a transfer has come: bytes of the body received so far and the length the
/// server announced (0 while unknown, and for a reply sent without a length).
struct HttpProgress {
    uint64_t received = 0;
    uint64_t total = 0;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = uint64_t;

    /// The process-wide client, created (with its worker thread) on first use and shut down
    /// at process exit.
    static HttpClient& instance();
    /// The process-wide client when instance() has created it, else nullptr; never creates.
    static HttpClient* existing();
    /// Puts `client` in the process-wide client's place (a recording or a replay of the
    /// traffic) until called again with nullptr; the caller keeps it alive meanwhile.
    static void setOverride(HttpClient* client);
    virtual ~HttpClient() = default;

    /// Queues a request; `done` runs later inside deliverCompleted(), never inside send().
    /// Returns 0, and never calls `done`, once the client is shut down.
    virtual RequestId send(HttpRequest request, Callback done) = 0;
    /// The callback of a request not yet delivered is dropped (the transfer may still run).
    virtual void cancel(RequestId id) = 0;
    /// The progress of a request not yet delivered; zeros for an unknown id.
    virtual HttpProgress progress(RequestId id) const = 0;
    /// Requests sent and neither delivered nor cancelled.
    virtual size_t outstanding() const = 0;
    /// Runs the callbacks of every finished request, in completion order, on the calling thread.
    virtual void deliverCompleted() = 0;
    /// Stops the worker; transfers in flight are aborted and their callbacks dropped.
    virtual void shutdown() = 0;
};

} // namespace engine
