#include "ServerSteps.h"

#include <chrono>
#include <memory>

#include "ScriptDriver.h"
#include "net/HttpClient.h"
#include "net/KEPConnect.h"
#include "net/KEPConnectListener.h"

namespace {

constexpr double kReplySeconds = 30; // wall-clock bound for one request's reply

/// Becomes the server client's listener for one request and keeps its outcome. Replies to
/// requests that a scene sent before or after the script's own are not the script's answer.
class RequestWaiter : public KEPConnectListener {
public:
    explicit RequestWaiter(const KEPConnect& client) : client_(client) {}

    /// Marks the requests sent from here on as the script's own until ownCallEnded().
    void ownCallStarts() {
        first_ = client_.requestsSent() + 1;
        inCall_ = true;
    }
    void ownCallEnded() {
        last_ = client_.requestsSent();
        inCall_ = false;
    }

    void onRequestSuccess() override {
        if (isOwn()) done = true;
    }
    void onRequestError(const std::string& why) override {
        if (!isOwn()) return;
        done = true;
        error = why.empty() ? "request failed" : why;
    }
    bool done = false;
    std::optional<std::string> error;

private:
    /// An answer given inside the call itself (offline, or refused before sending) is ours;
    /// a delivered reply is ours when its chain began with one of our requests.
    bool isOwn() const {
        const uint64_t origin = client_.replyOrigin();
        if (origin == 0) return inCall_;
        return origin >= first_ && origin <= (inCall_ ? client_.requestsSent() : last_);
    }

    const KEPConnect& client_;
    uint64_t first_ = 0, last_ = 0;
    bool inCall_ = false;
};

ScriptDriver::Failure request(ScriptDriver& driver, std::ostream& out, const ScriptStep& step) {
    KEPConnect* client = KEPConnect::singleton();
    auto waiter = std::make_unique<RequestWaiter>(*client);
    client->setListener(waiter.get());
    std::vector<std::string> args(step.words.begin() + 1, step.words.end());
    std::string problem;
    const uint64_t sentBefore = client->requestsSent();
    waiter->ownCallStarts();
    const bool called = client->callByName(step.words[0], args, problem);
    waiter->ownCallEnded();
    if (!called) return problem;
    // An operation that sends nothing (setMode) has no reply to wait for.
    if (!waiter->done && client->requestsSent() == sentBefore) waiter->done = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kReplySeconds);
    while (!waiter->done) {
        if (std::chrono::steady_clock::now() >= deadline) return "no reply to " + step.words[0] + " within 30 s";
        if (!driver.frame()) return std::string("the game stopped");
    }
    out << (waiter->error ? "error: " + *waiter->error : std::string("success")) << std::endl;
    return std::nullopt;
}

} // namespace

void ServerSteps::addTo(ScriptDriver& driver, std::ostream& out) {
    StepSignature words{StepSignature::Args::Words, 1, StepSignature::kUnlimited, false, false, {}, {}, "request NAME ARG..."};
    driver.addStep("request", words, [&driver, &out](const ScriptStep& s) { return request(driver, out, s); });
    StepSignature none{StepSignature::Args::None, 0, 0, false, false, {}, {}, "print-store"};
    driver.addStep("print-store", none, [&out](const ScriptStep&) {
        out << KEPConnect::singleton()->storeAsJson() << std::endl;
        return ScriptDriver::Failure();
    });
    driver.requestsOutstanding = [] {
        engine::HttpClient* http = engine::HttpClient::existing();
        return http && http->outstanding() > 0;
    };
}
