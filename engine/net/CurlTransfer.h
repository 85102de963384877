// One request on the wire: the curl easy handle set up from an HttpRequest, the buffers
// that must outlive it (body, header list, error text) and the reply as it arrives, never
// more of it than the request's maxBodyBytes. Owned and used by the HTTP worker thread only;
// its Progress is shared with the thread that asks for it.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>

#include "net/HttpClient.h"

namespace engine {

class CurlTransfer {
public:
    /// Bytes of the body so far and the announced length (0 while unknown), written by the
    /// worker as data arrives and read by any thread.
    struct Progress {
        std::atomic<uint64_t> received{0};
        std::atomic<uint64_t> total{0};
    };

    /// Nullptr when libcurl cannot make an easy handle. `progress` may be null.
    static std::unique_ptr<CurlTransfer> create(HttpClient::RequestId id, HttpRequest request,
                                                std::shared_ptr<Progress> progress);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    HttpClient::RequestId id() const { return id_; }
    CURL* easy() const { return easy_; }
    /// The transfer's own record from an easy handle it made (CURLOPT_PRIVATE).
    static CurlTransfer* from(CURL* easy);

    /// The response for a transfer that ended with `result`. A failed transfer, and a reply
    /// longer than maxBodyBytes, hands back no status and no partial body, only the error text.
    HttpResponse finish(CURLcode result);

private:
    CurlTransfer(HttpClient::RequestId id, HttpRequest request, CURL* easy, std::shared_ptr<Progress> progress);
    void configure();
    void configureBody();
    void configureProgress();
    bool take(const char* data, size_t size);
    static size_t onData(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t);

    HttpClient::RequestId id_;
    HttpRequest request_;
    CURL* easy_;
    std::shared_ptr<Progress> progress_;
    curl_slist* headers_ = nullptr;
    std::string received_;
    bool tooLong_ = false; ///< the reply passed maxBodyBytes; the transfer was stopped
    char error_[CURL_ERROR_SIZE] = {};
};

} // namespace engine
