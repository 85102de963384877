/*
 * Asks for a payment's state repeatedly until it is paid or cancelled, then passes one message to
 * KEPManager. watch() takes the transaction id from the page's URL, the frame hook sends a request
 * when one is due, and onStatus() either sets the next time or ends the watch. An empty
 * transaction_ means nothing is watched; a zero inFlight_ means no request is pending.
 */
#include "VorrelPaymentWatch.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "bridge/KEPManager.h"
#include "director/Director.h"

namespace {

constexpr const char* kQuery = "?transaction_id=";
constexpr long kConnectMs = 5000;
constexpr long kReadMs = 10000;

bool isIdCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

} // namespace

VorrelPaymentWatch::VorrelPaymentWatch(std::string payUrl) : payUrl_(std::move(payUrl)) {
    frameHook_ = engine::Director::instance().addFrameHook([this] { onFrame(); });
}

VorrelPaymentWatch::~VorrelPaymentWatch() {
    // The hook and the reply callback both hold this object's address, so both are withdrawn
    // before it goes.
    engine::Director::instance().removeFrameHook(frameHook_);
    stop();
}

std::string VorrelPaymentWatch::transactionOf(const std::string& url) const {
    const std::string prefix = payUrl_ + kQuery;
    // With payUrl_ "P", "P?transaction_id=ab-1" gives "ab-1"; an id containing "&" or "%" gives an
    // empty string, so the id needs no escaping in the status URL.
    if (payUrl_.empty() || url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) return "";
    const std::string id = url.substr(prefix.size());
    for (char c : id)
        if (!isIdCharacter(c)) return "";
    return id;
}

bool VorrelPaymentWatch::watch(const std::string& url) {
    // Runs first, so a refused URL also ends the earlier watch.
    stop();
    transaction_ = transactionOf(url);
    if (transaction_.empty()) return false;
    page_ = url;
    nextPoll_ = engine::Director::instance().totalTime() + kPollSeconds;
    engine::log("vorrel: watching the payment page");
    return true;
}

void VorrelPaymentWatch::stop() {
    if (inFlight_) http().cancel(inFlight_);
    inFlight_ = 0;
    page_.clear();
    transaction_.clear();
}

void VorrelPaymentWatch::onFrame() {
    if (transaction_.empty() || inFlight_ || engine::Director::instance().totalTime() < nextPoll_) return;
    engine::HttpRequest request;
    request.url = payUrl_ + "/status" + kQuery + transaction_;
    request.tag = "VorrelStatus";
    request.connectTimeoutMs = kConnectMs;
    request.readTimeoutMs = kReadMs;
    inFlight_ = http().send(std::move(request), [this](const engine::HttpResponse& r) { onStatus(r); });
}

std::string VorrelPaymentWatch::stateOf(const engine::HttpResponse& response) {
    if (!response.succeeded || response.statusCode != 200) return "";
    // Parses without exceptions: broken JSON gives a discarded value, which is not an object.
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object()) return "";
    const auto state = reply.find("state");
    if (state == reply.end() || !state->is_string()) return "";
    const std::string text = state->get<std::string>();
    return text == "open" || text == "paid" || text == "cancelled" ? text : "";
}

void VorrelPaymentWatch::onStatus(const engine::HttpResponse& response) {
    // Cleared first, so the stop() below does not cancel the request just answered.
    inFlight_ = 0;
    // The pause counts from the reply, not from the sending, so slow replies space the requests
    // further apart.
    nextPoll_ = engine::Director::instance().totalTime() + kPollSeconds;
    const std::string state = stateOf(response);
    if (state.empty() || state == "open") return; // asked again; a portal that is down is retried
    // Ended before the message goes out, so a receiver that calls watch() keeps its new watch.
    stop();
    engine::log("vorrel: payment %s", state.c_str());
    KEPManager::singleton()->receiveMsgFromJava(state == "paid" ? "Vorrel success" : "Vorrel fail");
}
