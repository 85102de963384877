// One request on the wire: the curl easy handle set up from an HttpRequest, the buffers
// that must outlive it (body, header list, error text) and the reply as it arrives.
// Owned and used by the HTTP worker thread only.
#pragma once

#include <curl/curl.h>

#include <memory>

#include "net/HttpClient.h"

namespace engine {

class CurlTransfer {
public:
    /// Nullptr when libcurl cannot make an easy handle.
    static std::unique_ptr<CurlTransfer> create(HttpClient::RequestId id, HttpRequest request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    HttpClient::RequestId id() const { return id_; }
    CURL* easy() const { return easy_; }
    /// The transfer's own record from an easy handle it made (CURLOPT_PRIVATE).
    static CurlTransfer* from(CURL* easy);

    /// The response for a transfer that ended with `result`. A failed transfer hands back
    /// no status and no partial body, only the error text.
    HttpResponse finish(CURLcode result);

private:
    CurlTransfer(HttpClient::RequestId id, HttpRequest request, CURL* easy);
    void configure();
    void configureBody();
    static size_t onData(char* data, size_t size, size_t count, void* self);

    HttpClient::RequestId id_;
    HttpRequest request_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::string received_;
    char error_[CURL_ERROR_SIZE] = {};
};

} // namespace engine
