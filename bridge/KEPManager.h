// The native end of the Java message bridge: sends the outgoing messages to the Java layer,
// takes its answers into one pending slot, and on the next scheduler tick hands the answer
// to the registered message, buy or Vorrel listener. Keeps the Facebook login data that the
// answers carry (not persisted) and the match's pause screen for the background handling.
// A process-wide singleton, touched on the render thread only; it is the target of its one
// scheduled call and is never shown.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bridge/KEPBuyListener.h"
#include "bridge/KEPJavaLayer.h"
#include "bridge/KEPMsgListener.h"
#include "bridge/KEPVorrelListener.h"
#include "bridge/MyIAPListener.h"
#include "nodes/Layer.h"

class KEPPauseScreen;
struct KEPJavaMessage;

class KEPManager : public engine::Layer, public MyIAPListener {
public:
    /// Longer messages from the Java layer are dropped with a log line.
    static constexpr size_t kMaxMessageBytes = 64 * 1024;

    static KEPManager* singleton();
    /// Clears the listener slot if it holds `listener`; never creates the singleton. Called
    /// by every listener's destructor.
    static void forgetListener(const KEPMsgListener* listener);
    static void forgetListener(const KEPBuyListener* listener);
    static void forgetListener(const KEPVorrelListener* listener);

    const char* className() const override { return "KEPManager"; }
    /// Back to the state of a fresh process (tests): nothing pending, no login data, no
    /// listeners, no pause screen. The Java layer stays.
    void resetState();

    /// Where outgoing messages go (not owned); nullptr logs and drops them.
    void setJavaLayer(KEPJavaLayer* layer) { javaLayer_ = layer; }
    KEPJavaLayer* getJavaLayer() const { return javaLayer_; }

    // Outgoing messages.
    void loginFB();
    void logoutFB();
    void inviteFB();
    void buyItem1();
    void buyItem2();
    void buyItem3();
    void buyItem4();
    void buyItem5();
    void consumeAllItems();
    void registerQuillo();
    void registerVorrel();
    /// Runs the outgoing operation of that name ("loginFB", "buyItem3", ...); false for an
    /// unknown name (driver scripts and tests).
    bool callByName(const std::string& operation);
    /// The operation names callByName knows, in table order.
    static std::vector<std::string> operationNames();
    /// True while a message from the Java layer waits for the next scheduler update.
    bool hasPendingMsg() const;

    // One listener of each kind, not owned; null clears the slot.
    void setMsgListener(KEPMsgListener* listener) { msgListener_ = listener; }
    void setBuyListener(KEPBuyListener* listener) { buyListener_ = listener; }
    void setVorrelListener(KEPVorrelListener* listener) { vorrelListener_ = listener; }
    KEPMsgListener* getMsgListener() const { return msgListener_; }
    KEPBuyListener* getBuyListener() const { return buyListener_; }
    KEPVorrelListener* getVorrelListener() const { return vorrelListener_; }

    /// The match's pause screen while it exists (not owned); it registers and clears itself.
    void setPauseScreen(KEPPauseScreen* screen) { pauseScreen_ = screen; }
    KEPPauseScreen* getPauseScreen() const { return pauseScreen_; }

    std::string getAccessToken() const { return accessToken_; }
    std::string getUserName() const { return userName_; }
    std::string getUserId() const { return userId_; }
    void clearAccessToken() { accessToken_.clear(); }

    /// A message posted by the Java layer: replaces any message not yet dispatched and
    /// dispatches it at the next scheduler update.
    void receiveMsgFromJava(const std::string& message);
    /// Dispatches the pending message (the scheduled call).
    void processMsg(float dt);

    // MyIAPListener: forwarded to the buy listener.
    void onBuySuccess(int item, const std::string& receipt) override;
    void onBuyFail() override;

private:
    KEPManager() = default;
    void send(const char* message);
    void apply(const KEPJavaMessage& message);
    void tellMsgListener(const std::string& message);
    void tellBuySuccess(int item, const std::string& token);
    void tellBuyFail();
    void tellConsumeOver();
    void tellVorrel(bool ok);

    std::string pending_;
    std::string accessToken_;
    std::string userName_;
    std::string userId_;
    KEPMsgListener* msgListener_ = nullptr;
    KEPBuyListener* buyListener_ = nullptr;
    KEPVorrelListener* vorrelListener_ = nullptr;
    KEPPauseScreen* pauseScreen_ = nullptr;
    KEPJavaLayer* javaLayer_ = nullptr;
};
