/*
 * Passes named requests to the Java layer and brings its answers back in two steps.
 * receiveMsgFromJava stores the text in pending_ and schedules processMsg, which reads it into a
 * KEPJavaMessage on the next scheduler update; apply then updates the login strings and calls at
 * most one listener. The store callbacks onBuySuccess and onBuyFail skip that slot and reach the
 * buy listener at once. Listeners are borrowed pointers, so the tell methods check their slot for
 * null and a message without a listener is dropped.
 */
#include "bridge/KEPManager.h"

#include "base/Log.h"
#include "bridge/KEPJavaMessage.h"
#include "bridge/KEPMessageMask.h"
#include "director/Director.h"

namespace {
// Null until singleton() is first called, which is how forgetListener can tell that there is
// nothing to clear.
KEPManager* g_instance = nullptr; // never destroyed

// Together with the manager as target, this key identifies the scheduled call; scheduling,
// querying and unscheduling must all use the same one.
const char* const kProcessKey = "processMsg";
struct Operation {
    const char* name;
    void (KEPManager::*send)();
};
// Names match exactly, case included: "loginFB" is the operation, "LoginFB" the message it sends.
// A new operation needs a row here before callByName and operationNames know it.
const Operation kOperations[] = {
    {"loginFB", &KEPManager::loginFB},         {"logoutFB", &KEPManager::logoutFB},
    {"inviteFB", &KEPManager::inviteFB},       {"buyItem1", &KEPManager::buyItem1},
    {"buyItem2", &KEPManager::buyItem2},       {"buyItem3", &KEPManager::buyItem3},
    {"buyItem4", &KEPManager::buyItem4},       {"buyItem5", &KEPManager::buyItem5},
    {"consumeAllItems", &KEPManager::consumeAllItems}, {"registerQuillo", &KEPManager::registerQuillo},
    {"registerVorrel", &KEPManager::registerVorrel},
};
} // namespace

KEPManager* KEPManager::singleton() {
    if (!g_instance) {
        g_instance = new KEPManager; // its first reference is never released
        // The pointer is already set, so a call to singleton() during init() would get this object
        // and not create a second one.
        g_instance->init();
    }
    return g_instance;
}

// Compares before clearing, so a listener destroyed after another took its slot does not unhook
// the newer one.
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
    // If the call stayed scheduled, processMsg would read the emptied slot as plain text and send
    // "" to whichever message listener is registered by then.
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
    // The layer may answer from inside this call; an answer through receiveMsgFromJava only fills
    // the pending slot, so its listener runs later.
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

// True means the name is known, not that a message went out: without a Java layer, send() only
// logs.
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

// Asks the scheduler and not pending_, so an empty message that is waiting counts too.
bool KEPManager::hasPendingMsg() const { return engine::Director::instance().scheduler().isScheduled(this, kProcessKey); }

void KEPManager::receiveMsgFromJava(const std::string& message) {
    engine::log("*** KEPManager ***");
    // Exactly 65536 bytes still pass. A dropped message leaves an earlier pending one in place.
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
    // The slot is emptied before any listener runs, so a message that arrives during the callback
    // is kept for its own dispatch and not wiped afterwards.
    const std::string message = std::move(pending_);
    pending_.clear();
    apply(KEPJavaMessage::read(message));
}

void KEPManager::apply(const KEPJavaMessage& message) {
    using Action = KEPJavaMessage::Action;
    using Login = KEPJavaMessage::Login;
    // Login data changes before the listener is called, so a listener reading the getters sees the
    // new values. Set and Clear share the copy because a Clear message carries empty strings;
    // Token skips it and replaces only the access token below.
    if (message.login == Login::Set || message.login == Login::Clear) {
        userId_ = message.userId;
        userName_ = message.userName;
    }
    if (message.login != Login::Keep) accessToken_ = message.accessToken;
    switch (message.action) {
    case Action::None: break;
    case Action::Listener: tellMsgListener(message.text); break;
    case Action::BuySuccess: tellBuySuccess(message.item, message.token); break;
    case Action::BuyFail: tellBuyFail(); break;
    case Action::ConsumeOver: tellConsumeOver(); break;
    case Action::Vorrel: tellVorrel(message.vorrelOk); break;
    }
}

// Runs the buy listener inside the caller's own call, with the receipt passed on as the token and
// the item number unchecked.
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
