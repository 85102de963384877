// Passes every request on to the real HTTP client and notes each request as it is sent and
// each reply as it is delivered, with the frame, for a replay bundle.
#pragma once

#include <functional>
#include <memory>

#include "ReplayBundle.h"
#include "SecretMask.h"
#include "net/ForwardingHttpClient.h"

class RecordingHttpClient final : public engine::ForwardingHttpClient {
public:
    struct Sink {
        std::function<void(const ReplayBundle::Request&)> request;
        std::function<void(const ReplayBundle::Reply&)> reply;
    };
    RecordingHttpClient(engine::HttpClient& real, SecretMask mask, Sink sink);
    ~RecordingHttpClient() override;

    RequestId send(engine::HttpRequest request, Callback done) override;

private:
    SecretMask mask_;
    /// Shared with the callbacks handed to the real client: a reply delivered after this
    /// client is gone is passed on but no longer noted.
    std::shared_ptr<Sink> sink_;
    uint32_t nextSeq_ = 0;
};
