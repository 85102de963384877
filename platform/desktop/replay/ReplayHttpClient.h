// Answers the game's requests from a bundle, with no network: each request the game sends
// must be the next one the recording sent, at the same frame; each recorded reply is
// delivered at the frame the recording delivered it. The first difference is kept as the
// replay's drift; after it nothing more is delivered.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ReplayBundle.h"
#include "SecretMask.h"
#include "net/HttpClient.h"

class ReplayHttpClient final : public engine::HttpClient {
public:
    /// `bundle` must outlive the client.
    ReplayHttpClient(const ReplayBundle& bundle, SecretMask mask);

    RequestId send(engine::HttpRequest request, Callback done) override;
    void cancel(RequestId id) override;
    engine::HttpProgress progress(RequestId) const override { return {}; }
    size_t outstanding() const override { return pending_.size(); }
    void deliverCompleted() override;
    void shutdown() override;

    /// The first difference from the recording: "frame N: ...".
    const std::optional<std::string>& drift() const { return drift_; }

private:
    struct Pending {
        std::string tag;
        Callback done;
    };
    void driftAt(unsigned frame, const std::string& what);
    static std::string describe(bool post, const std::string& url);

    const ReplayBundle& bundle_;
    SecretMask mask_;
    uint32_t nextSeq_ = 0;   ///< the next request the game sends
    size_t nextReply_ = 0;   ///< the next recorded reply to deliver
    std::map<uint32_t, Pending> pending_; ///< sent, not yet answered nor cancelled
    std::optional<std::string> drift_;
    bool shutDown_ = false;
};
