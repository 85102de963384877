#include "net/CurlTransfer.h"

#include <utility>

namespace engine {

std::unique_ptr<CurlTransfer> CurlTransfer::create(HttpClient::RequestId id, HttpRequest request) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    std::unique_ptr<CurlTransfer> transfer(new CurlTransfer(id, std::move(request), easy));
    transfer->configure();
    return transfer;
}

CurlTransfer::CurlTransfer(HttpClient::RequestId id, HttpRequest request, CURL* easy)
    : id_(id), request_(std::move(request)), easy_(easy) {}

CurlTransfer::~CurlTransfer() {
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
}

CurlTransfer* CurlTransfer::from(CURL* easy) {
    char* self = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
    return reinterpret_cast<CurlTransfer*>(self);
}

void CurlTransfer::configure() {
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L); // time-outs must not raise signals in a thread
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, request_.connectTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, request_.readTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    if (request_.method == HttpRequest::Method::Post) configureBody();
    for (const auto& header : request_.headers) headers_ = curl_slist_append(headers_, header.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

void CurlTransfer::configureBody() {
    // The body is sent as is, NUL bytes included; request_ keeps it alive for the transfer.
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    // Without this, larger bodies wait for a "100 Continue" that many servers never send.
    headers_ = curl_slist_append(headers_, "Expect:");
}

size_t CurlTransfer::onData(char* data, size_t size, size_t count, void* self) {
    static_cast<CurlTransfer*>(self)->received_.append(data, size * count);
    return size * count;
}

HttpResponse CurlTransfer::finish(CURLcode result) {
    HttpResponse response;
    response.tag = std::move(request_.tag);
    if (result != CURLE_OK) {
        response.error = error_[0] ? error_ : curl_easy_strerror(result);
        return response;
    }
    response.succeeded = true;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.statusCode);
    response.body = std::move(received_);
    return response;
}

} // namespace engine
