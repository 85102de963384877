#include "bridge/KEPManager.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "bridge/KEPMessageMask.h"
#include "director/Director.h"

namespace {
KEPManager* g_instance = nullptr; // never destroyed

const char* const kProcessKey = "processMsg";
/// Store items 1..5 in order.
const char* const kProducts[] = {"plumette.item1", "plumette.item2", "plumette.item3", "plumette.item4", "plumette.item5"};
const char* const kBuyItemTexts[] = {"Buy item 1", "Buy item 2", "Buy item 3", "Buy item 4", "Buy item 5"};

/// A text member; missing or not text reads as "".
std::string member(const nlohmann::json& message, const char* name) {
    const auto it = message.find(name);
    return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

struct Operation {
    const char* name;
    void (KEPManager::*send)();
};
const Operation kOperations[] = {
    {"loginFB", &KEPManager::loginFB},         {"logoutFB", &KEPManager::logoutFB},
    {"inviteFB", &KEPManager::inviteFB},       {"buyItem1", &KEPManager::buyItem1},
    {"buyItem2", &KEPManager::buyItem2},       {"buyItem3", &KEPManager::buyItem3},
    {"buyItem4", &KEPManager::buyItem4},       {"buyItem5", &KEPManager::buyItem5},
    {"consumeAllItems", &KEPManager::consumeAllItems}, {"registerQuillo", &KEPManager::registerQuillo},
    {"registerVorrel", &KEPManager::registerVorrel},
};

bool contains(const std::string& text, const char* phrase) { return text.find(phrase) != std::string::npos; }
} // namespace

KEPManager* KEPManager::singleton() {
    if (!g_instance) {
        g_instance = new KEPManager; // its first reference is never released
        g_instance->init();
    }
    return g_instance;
}

void KEPManager::forgetListener(const KEPMsgListener* listener) {
    if (g_instance && g_instance->msgListener_ == listener) g_instance->msgListener_ = nullptr;
}

void KEPManager::forgetListener(const KEPBuyListener* listener) {
    if (g_instance && g_instance->buyListener_ == listener) g_instance->buyListener_ = nullptr;
}

void KEPManager::forgetListener(const KEPVorrelListener* listener) {
    if (g_instance && g_instance->vorrelListener_ == listener) g_instance->vorrelListener_ = nullptr;
}

void KEPManager::resetState() {
    engine::Director::instance().scheduler().unschedule(this, kProcessKey);
    pending_.clear();
    accessToken_.clear();
    userName_.clear();
    userId_.clear();
    msgListener_ = nullptr;
    buyListener_ = nullptr;
    vorrelListener_ = nullptr;
    pauseScreen_ = nullptr;
}

void KEPManager::send(const char* message) {
    if (!javaLayer_) {
        engine::log("sendMsgToJava: no Java layer, %s not sent", message);
        return;
    }
    javaLayer_->send(message);
}

void KEPManager::loginFB() { send("LoginFB"); }
void KEPManager::logoutFB() { send("LogoutFB"); }
void KEPManager::inviteFB() { send("InviteFB"); }
void KEPManager::buyItem1() { send("BuyItem1"); }
void KEPManager::buyItem2() { send("BuyItem2"); }
void KEPManager::buyItem3() { send("BuyItem3"); }
void KEPManager::buyItem4() { send("BuyItem4"); }
void KEPManager::buyItem5() { send("BuyItem5"); }
void KEPManager::consumeAllItems() { send("ConsumeAllItems"); }
void KEPManager::registerQuillo() { send("RegisterQuillo"); }
void KEPManager::registerVorrel() { send("RegisterVorrel"); }

bool KEPManager::callByName(const std::string& operation) {
    for (const Operation& op : kOperations) {
        if (operation == op.name) {
            (this->*op.send)();
            return true;
        }
    }
    return false;
}

std::vector<std::string> KEPManager::operationNames() {
    std::vector<std::string> names;
    for (const Operation& op : kOperations) names.push_back(op.name);
    return names;
}

bool KEPManager::hasPendingMsg() const { return engine::Director::instance().scheduler().isScheduled(this, kProcessKey); }

void KEPManager::receiveMsgFromJava(const std::string& message) {
    engine::log("*** KEPManager ***");
    if (message.size() > kMaxMessageBytes) {
        engine::log("Receive msg from Java: dropped a message of %zu bytes (at most %zu)", message.size(), kMaxMessageBytes);
        return;
    }
    engine::log("Receive msg from Java:%s", KEPMessageMask::forLog(message).c_str());
    pending_ = message;
    // Never shown, so the manager is not a running node: its one call is scheduled unpaused
    // on the director's scheduler (interval 0, no repeat, no delay: the next update).
    engine::Director::instance().scheduler().schedule(this, kProcessKey, [this](float dt) { processMsg(dt); }, 0, 0, 0, false);
}

void KEPManager::processMsg(float) {
    const std::string message = std::move(pending_);
    pending_.clear();
    // Parsed without exceptions: malformed JSON and invalid UTF-8 both read as plain text.
    const nlohmann::json parsed = nlohmann::json::parse(message, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        processText(message);
        return;
    }
    engine::log("Dump JSON:");
    engine::log("%s", KEPMessageMask::forLog(message).c_str());
    processJson(parsed);
}

void KEPManager::processJson(const nlohmann::json& message) {
    const std::string msg = member(message, "msg");
    if (msg == "BUY SUCCESS") processBuySuccess(message);
    else if (msg == "BUY FAIL") tellBuyFail();
    else if (msg == "LOGIN SUCCESS") processLoginSuccess(message);
    else if (msg == "LOGIN FAIL") {
        userName_.clear();
        userId_.clear();
        accessToken_.clear();
        tellMsgListener(msg);
    } else if (msg == "SHARE SUCCESS" || msg == "SHARE FAIL") tellMsgListener(msg);
    else if (msg == "CONSUME ALL SUCCESS" || msg == "CONSUME ALL FAIL") tellConsumeOver();
}

void KEPManager::processBuySuccess(const nlohmann::json& message) {
    const std::string token = member(message, "token");
    const std::string sku = member(message, "sku");
    engine::log("*** Buy Result ***");
    engine::log("sku: %s", sku.c_str());
    engine::log("token: %s", engine::maskSecret(token).c_str());
    for (int item = 1; item <= int(std::size(kProducts)); ++item) {
        if (sku == kProducts[item - 1]) tellBuySuccess(item, token);
    }
}

void KEPManager::processLoginSuccess(const nlohmann::json& message) {
    userId_ = member(message, "userId");
    userName_ = member(message, "userName");
    accessToken_ = member(message, "accessToken");
    engine::log("*** Buy Result ***");
    engine::log("userId: %s", userId_.c_str());
    engine::log("userName: %s", userName_.c_str());
    engine::log("accessToken: %s", engine::maskSecret(accessToken_).c_str());
    tellMsgListener("LOGIN SUCCESS");
}

// The first phrase found anywhere in the text decides, in this order.
void KEPManager::processText(const std::string& message) {
    if (contains(message, "Login success")) {
        processLoginText(message);
        return;
    }
    if (contains(message, "IAP ready!")) {
        engine::log("Google Play IAP OK!");
        return;
    }
    for (int item = 1; item <= int(std::size(kBuyItemTexts)); ++item) {
        if (contains(message, kBuyItemTexts[item - 1])) {
            engine::log("BuyItem%d OK!", item);
            tellBuySuccess(item, "");
            return;
        }
    }
    if (contains(message, "Buy fail!")) {
        engine::log("Buy fail!");
        tellBuyFail();
    } else if (contains(message, "Vorrel success")) {
        engine::log("Vorrel success!");
        tellVorrel(true);
    } else if (contains(message, "Vorrel fail")) {
        engine::log("Vorrel fail!");
        tellVorrel(false);
    } else {
        engine::log("Send msg to listener..");
        tellMsgListener(message);
    }
}

void KEPManager::processLoginText(const std::string& message) {
    if (const size_t colon = message.find(':'); colon != std::string::npos) {
        accessToken_ = message.substr(colon + 1);
        engine::log("Access Token: %s", engine::maskSecret(accessToken_).c_str());
    }
    tellMsgListener(message);
}

void KEPManager::onBuySuccess(int item, const std::string& receipt) {
    engine::log("ios success buy item %i", item);
    tellBuySuccess(item, receipt);
}

void KEPManager::onBuyFail() {
    engine::log("fail buy");
    tellBuyFail();
}

void KEPManager::tellMsgListener(const std::string& message) {
    if (msgListener_) msgListener_->receiveMsg(message);
}

void KEPManager::tellBuySuccess(int item, const std::string& token) {
    if (buyListener_) buyListener_->onSuccessBuyItem(item, token);
}

void KEPManager::tellBuyFail() {
    if (buyListener_) buyListener_->onFailBuyItem();
}

void KEPManager::tellConsumeOver() {
    if (buyListener_) buyListener_->onConsumeAllItemsOver();
}

void KEPManager::tellVorrel(bool ok) {
    if (vorrelListener_) vorrelListener_->onVorrelBuy(ok);
}
