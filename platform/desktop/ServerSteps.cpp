#include "ServerSteps.h"

#include <chrono>
#include <memory>

#include "ScriptDriver.h"
#include "net/HttpClient.h"
#include "net/KEPConnect.h"
#include "net/KEPConnectListener.h"

namespace {

constexpr double kReplySeconds = 30; // wall-clock bound for one request's reply

/// Becomes the server client's listener for one request and keeps its outcome.
class RequestWaiter : public KEPConnectListener {
public:
    void onRequestSuccess() override { done = true; }
    void onRequestError(const std::string& why) override {
        done = true;
        error = why.empty() ? "request failed" : why;
    }
    bool done = false;
    std::optional<std::string> error;
};

ScriptDriver::Failure request(ScriptDriver& driver, std::ostream& out, const ScriptStep& step) {
    auto waiter = std::make_unique<RequestWaiter>();
    KEPConnect* client = KEPConnect::singleton();
    client->setListener(waiter.get());
    std::vector<std::string> args(step.words.begin() + 1, step.words.end());
    std::string problem;
    if (!client->callByName(step.words[0], args, problem)) return problem;
    // An operation that sends nothing (setMode) has no reply to wait for.
    engine::HttpClient* http = engine::HttpClient::existing();
    if (!waiter->done && (!http || http->outstanding() == 0)) waiter->done = true;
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
