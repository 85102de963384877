#include "net/CurlTransfer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/TextFormat.h"

namespace engine {

std::unique_ptr<CurlTransfer> CurlTransfer::create(HttpClient::RequestId id, HttpRequest request,
                                                   std::shared_ptr<Progress> progress) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    std::unique_ptr<CurlTransfer> transfer(new CurlTransfer(id, std::move(request), easy, std::move(progress)));
    transfer->configure();
    return transfer;
}

CurlTransfer::CurlTransfer(HttpClient::RequestId id, HttpRequest request, CURL* easy, std::shared_ptr<Progress> progress)
    : id_(id), request_(std::move(request)), easy_(easy), progress_(std::move(progress)) {}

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
    // A reply that announces more than the cap fails before its first body byte.
    const size_t cap = std::min<size_t>(request_.maxBodyBytes, std::numeric_limits<curl_off_t>::max());
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    if (progress_) configureProgress();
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

void CurlTransfer::configureProgress() {
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
}

// Keeps at most maxBodyBytes; a reply that goes on is stopped (no buffering past the cap).
bool CurlTransfer::take(const char* data, size_t size) {
    if (size > request_.maxBodyBytes - received_.size()) {
        tooLong_ = true;
        return false;
    }
    if (received_.empty()) { // one allocation for a reply of announced length
        curl_off_t announced = -1;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (announced > 0) received_.reserve(std::min<size_t>(static_cast<size_t>(announced), request_.maxBodyBytes));
    }
    received_.append(data, size);
    return true;
}

size_t CurlTransfer::onData(char* data, size_t size, size_t count, void* self) {
    // Any count other than the one given makes libcurl end the transfer with an error.
    return static_cast<CurlTransfer*>(self)->take(data, size * count) ? size * count : 0;
}

int CurlTransfer::onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
    Progress& progress = *static_cast<CurlTransfer*>(self)->progress_;
    progress.total.store(downloadTotal > 0 ? static_cast<uint64_t>(downloadTotal) : 0, std::memory_order_relaxed);
    progress.received.store(downloaded > 0 ? static_cast<uint64_t>(downloaded) : 0, std::memory_order_relaxed);
    return 0;
}

HttpResponse CurlTransfer::finish(CURLcode result) {
    HttpResponse response;
    response.tag = std::move(request_.tag);
    if (tooLong_ || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = format("reply longer than %zu bytes", request_.maxBodyBytes);
        return response;
    }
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
