/*
 * Maps the stored sign-in state, the menu's choice and the Java layer's messages to the next
 * action, without keeping any state of its own. onEntry() and afterLogin() first pass the stored
 * text through known().
 */
#include "startup/SignInRules.h"

namespace {
constexpr int kChibis = 9;
} // namespace

std::string SignInRules::known(const std::string& stored) {
    if (stored == kGuest || stored == kFacebook) return stored;
    return kNone;
}

SignInRules::Entry SignInRules::onEntry(const std::string& stored, bool hasFacebookToken) {
    const std::string state = known(stored);
    if (state == kGuest) return Entry::GuestLogin;
    if (state == kFacebook) return hasFacebookToken ? Entry::FacebookLogin : Entry::AskJava;
    return Entry::LoginPanel;
}

SignInRules::AfterLogin SignInRules::afterLogin(const std::string& stored, const std::string& chosen) {
    const std::string state = known(stored);
    // A known stored mode wins over the buttons and asks for no rebuild. Stored "none" with chosen
    // "guest" gives {"guest", true}; the rebuilt menu then finds "guest" and gets {"guest",
    // false}, which ends the cycle.
    if (state != kNone) return {state, false};
    // The first sign-in on this device: remember the mode the buttons chose.
    const std::string mode = known(chosen);
    return {mode, true};
}

SignInRules::Answer SignInRules::onMessage(const std::string& message, bool hasFacebookToken) {
    using Kind = Answer::Kind;
    if (message == "LOGIN SUCCESS") return {Kind::Rebuild, hasFacebookToken ? kFacebook : kNone};
    if (message == "LOGIN FAIL") return {Kind::Rebuild, kNone};
    if (message == "SHARE SUCCESS" || message == "SHARE FAIL") return {Kind::ResumeBackgrounds, ""};
    return {};
}

int SignInRules::firstAwakeChibi(const std::function<int(int)>& sleepTime) {
    for (int id = 1; id <= kChibis; ++id) {
        if (sleepTime(id) <= 0) return id;
    }
    return 0;
}
