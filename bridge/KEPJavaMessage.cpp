/*
 * Turns one string from the Java layer into a KEPJavaMessage value, without touching a listener or
 * the stored login. A JSON object goes to fromJson, which compares its "msg" member exactly;
 * everything else, valid JSON arrays and numbers included, goes to fromText, which searches for
 * phrases. Both build their result through told(), so whatever a message does not set keeps its
 * default, above all Login::Keep, which leaves the stored login alone.
 */
#include "bridge/KEPJavaMessage.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "bridge/KEPMessageMask.h"

namespace {

using Action = KEPJavaMessage::Action;
using Login = KEPJavaMessage::Login;

/// Store items 1..5 in order.
const char* const kProducts[] = {"plumette.item1", "plumette.item2", "plumette.item3", "plumette.item4", "plumette.item5"};
const char* const kBuyItemTexts[] = {"Buy item 1", "Buy item 2", "Buy item 3", "Buy item 4", "Buy item 5"};

/// A text member; missing or not text reads as "".
std::string member(const nlohmann::json& message, const char* name) {
    const auto it = message.find(name);
    // The type is tested before get, which would throw on a number or null.
    return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool contains(const std::string& text, const char* phrase) { return text.find(phrase) != std::string::npos; }

// Sets only the action and the text; callers fill in item, login or tokens afterwards.
KEPJavaMessage told(Action action, std::string text = {}) {
    KEPJavaMessage m;
    m.action = action;
    m.text = std::move(text);
    return m;
}

// Starts as None and becomes BuySuccess only on an exact sku match, so an unknown sku is logged
// but reaches no listener. "plumette.item3" equals kProducts[2] and gives item 3.
KEPJavaMessage buySuccess(const nlohmann::json& message) {
    KEPJavaMessage m = told(Action::None);
    const std::string sku = member(message, "sku");
    m.token = member(message, "token");
    engine::log("*** Buy Result ***");
    engine::log("sku: %s", sku.c_str());
    engine::log("token: %s", engine::maskSecret(m.token).c_str());
    for (int item = 1; item <= int(std::size(kProducts)); ++item) {
        if (sku == kProducts[item - 1]) {
            m.action = Action::BuySuccess;
            m.item = item;
        }
    }
    return m;
}

// Because login is Set, a member missing from the message overwrites the stored value with "".
KEPJavaMessage loginSuccess(const nlohmann::json& message) {
    KEPJavaMessage m = told(Action::Listener, "LOGIN SUCCESS");
    m.login = Login::Set;
    m.userId = member(message, "userId");
    m.userName = member(message, "userName");
    m.accessToken = member(message, "accessToken");
    engine::log("*** Buy Result ***");
    engine::log("userId: %s", m.userId.c_str());
    engine::log("userName: %s", m.userName.c_str());
    engine::log("accessToken: %s", engine::maskSecret(m.accessToken).c_str());
    return m;
}

KEPJavaMessage fromJson(const nlohmann::json& message) {
    const std::string msg = member(message, "msg");
    if (msg == "BUY SUCCESS") return buySuccess(message);
    if (msg == "BUY FAIL") return told(Action::BuyFail);
    if (msg == "LOGIN SUCCESS") return loginSuccess(message);
    if (msg == "LOGIN FAIL") {
        KEPJavaMessage m = told(Action::Listener, msg);
        // The three login strings stay empty here, and the manager copies them over its own.
        m.login = Login::Clear;
        return m;
    }
    if (msg == "SHARE SUCCESS" || msg == "SHARE FAIL") return told(Action::Listener, msg);
    // Both outcomes give the same action, so the listener learns that consumption ended but not
    // how.
    if (msg == "CONSUME ALL SUCCESS" || msg == "CONSUME ALL FAIL") return told(Action::ConsumeOver);
    return told(Action::None);
}

// "Login success:abc" gives the token "abc". Only the first colon splits, so later ones stay in
// the token; with no colon, login stays Keep and the stored token survives. The listener gets the
// whole text either way.
KEPJavaMessage loginText(const std::string& message) {
    KEPJavaMessage m = told(Action::Listener, message);
    if (const size_t colon = message.find(':'); colon != std::string::npos) {
        m.login = Login::Token;
        m.accessToken = message.substr(colon + 1);
        engine::log("Access Token: %s", engine::maskSecret(m.accessToken).c_str());
    }
    return m;
}

// The first phrase found anywhere in the text decides, in this order.
KEPJavaMessage fromText(const std::string& message) {
    if (contains(message, "Login success")) return loginText(message);
    if (contains(message, "IAP ready!")) {
        engine::log("Google Play IAP OK!");
        return told(Action::None);
    }
    for (int item = 1; item <= int(std::size(kBuyItemTexts)); ++item) {
        if (contains(message, kBuyItemTexts[item - 1])) {
            engine::log("BuyItem%d OK!", item);
            KEPJavaMessage m = told(Action::BuySuccess);
            m.item = item;
            return m;
        }
    }
    if (contains(message, "Buy fail!")) {
        engine::log("Buy fail!");
        return told(Action::BuyFail);
    }
    // Success is looked for first, so a text holding both phrases counts as a success.
    const bool vorrelSuccess = contains(message, "Vorrel success");
    if (vorrelSuccess || contains(message, "Vorrel fail")) {
        engine::log("%s", vorrelSuccess ? "Vorrel success!" : "Vorrel fail!");
        KEPJavaMessage m = told(Action::Vorrel);
        m.vorrelOk = vorrelSuccess;
        return m;
    }
    engine::log("Send msg to listener..");
    return told(Action::Listener, message);
}

} // namespace

KEPJavaMessage KEPJavaMessage::read(const std::string& message) {
    // Parsed without exceptions: malformed JSON and invalid UTF-8 both read as plain text.
    const nlohmann::json parsed = nlohmann::json::parse(message, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return fromText(message);
    engine::log("Dump JSON:");
    engine::log("%s", KEPMessageMask::forLog(message).c_str());
    return fromJson(parsed);
}
