/*
 * Sends the game's requests to the game server or the Quillo portal and turns the answers into
 * stored player data and calls to the listener. A request that passes the offline test is built by
 * KEPRequests and goes through send(); its answer arrives in onReceive(), which sorts it into
 * failed, unreadable, refused or successful. The request's tag travels with it and decides how the
 * reply is treated. One shared instance holds the mode, the sign-in and the store, and it starts
 * offline, so setMode() must come before the requests that are to reach the server.
 */
#include "net/KEPConnect.h"

#include "app/NodeTick.h"
#include "base/Log.h"
#include "bridge/RandomString.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "net/KEPReplyReader.h"
#include "net/KEPRequests.h"
#include "net/PendingPurchases.h"
#include "platform/UserDefault.h"
#include "startup/KEPConnErrorScene.h"

using namespace KEPRequests;

namespace {
KEPConnect* g_instance = nullptr; // never destroyed
bool g_tickAttached = false;

// Compared with the "code" member inside the reply's JSON, not with the HTTP status.
constexpr int kSuccessCode = 200;
constexpr float kFadeSeconds = 0.5f;
constexpr long kConnectTimeoutMs = 10000;
constexpr long kReadTimeoutMs = 30000;
// Both settings are written after a guest login; reqReloginByFacebook() clears them when it hands
// the guest over to the Facebook player.
const char* const kGuestIdKey = "guestId";
const char* const kGuestPlayerIdKey = "guestPlayerId";
} // namespace

KEPConnect* KEPConnect::singleton() {
    if (!g_instance) {
        g_instance = new KEPConnect; // its first reference is never released
        attachTick();
    }
    return g_instance;
}

KEPConnect::KEPConnect() { resetState(); }

// Also serves as the constructor's body, so a new member that must start afresh belongs here. The
// deployment is loaded with an empty path: defaults and environment, no file.
void KEPConnect::resetState() {
    mode_ = kOffline;
    listener_ = nullptr;
    setDeployment(DeploymentConfig::load(""));
    accessToken_.clear();
    guestId_ = 0;
    version_ = 1;
    underMaintenance_ = false;
    quilloUsername_.clear();
    quilloToken_.clear();
    connectTimeoutMs_ = kConnectTimeoutMs;
    readTimeoutMs_ = kReadTimeoutMs;
    http_ = nullptr;
    nonceSource_ = nullptr;
    deliveringOrigin_ = 0;
    store_ = KEPPlayerStore();
}

void KEPConnect::forgetListener(KEPConnectListener* listener) {
    // Reads g_instance directly, so that forgetting a listener never creates the instance. The
    // comparison keeps a listener that has since taken the place of this one.
    if (g_instance && g_instance->listener_ == listener) g_instance->listener_ = nullptr;
}

void KEPConnect::attachTick() {
    NodeTick* tick = NodeTick::shared();
    // Without a NodeTick nothing is attached and the flag stays false, so a later call can still
    // succeed. Once attached, the flag prevents a second listener, which would run tick() twice.
    if (g_tickAttached || !tick) return;
    tick->addListener([] { KEPConnect::singleton()->tick(); });
    g_tickAttached = true;
}

// The argument is not read: any call goes online. resetState() is what sets the mode back to
// offline.
void KEPConnect::setMode(int) {
    mode_ = kOnline;
    baseUrl_ = deployment_.serverUrl;
}

void KEPConnect::setDeployment(const DeploymentConfig& config) {
    deployment_ = config;
    baseUrl_ = config.serverUrl;
}

void KEPConnect::setTimeouts(long connectMs, long readMs) {
    connectTimeoutMs_ = connectMs;
    readTimeoutMs_ = readMs;
}

// Offline, the listener is told of success at once, before the request method returns, and the
// store is left as it is. True means the request is dealt with and must not be sent.
bool KEPConnect::answeredOffline() {
    if (online()) return false;
    if (listener_) listener_->onRequestSuccess();
    return true;
}

void KEPConnect::send(const KEPRequestPlan& plan, std::function<void(const engine::HttpResponse&)> onAnswer) {
    const std::string& base = plan.base == KEPRequestPlan::Base::Quillo ? deployment_.quilloUrl : baseUrl_;
    engine::HttpRequest request{plan.method, base + plan.path, plan.body, {},
                                plan.tag, connectTimeoutMs_, readTimeoutMs_};
    engine::HttpClient& http = httpClient();
    // A request sent while a reply is being delivered inherits that reply's origin; any other gets
    // its own number. With sent_ at 4, a Facebook login gets origin 5, and the second login sent
    // on its refusal also has origin 5, though sent_ is then 6.
    const uint64_t origin = deliveringOrigin_ ? deliveringOrigin_ : sent_ + 1;
    ++sent_;
    http.send(std::move(request), [this, tag = plan.tag, origin, onAnswer = std::move(onAnswer)](
                                      const engine::HttpResponse& response) {
        // Runs before onReceive() and for failed answers too, so a purchase is already settled
        // when the listener hears of it.
        if (onAnswer) onAnswer(response);
        // The previous value is put back afterwards, so a delivery inside another one does not
        // lose the outer origin; 0 means that none is under way.
        const uint64_t outer = deliveringOrigin_;
        deliveringOrigin_ = origin;
        onReceive(tag, response);
        deliveringOrigin_ = outer;
    });
    // Only logPath and logBody may be printed. The path and body really sent can hold tokens,
    // passwords and receipts.
    engine::log("REQUEST:%s", (base + plan.logPath).c_str());
    if (plan.method != engine::HttpRequest::Method::Post) return;
    if (plan.tag == kTagLoginAsGuest) {
        engine::log("POST:%s", plan.logBody.c_str());
    } else {
        engine::log("POST:\n%s", plan.logBody.c_str());
    }
}

// Requests --------------------------------------------------------------------------------

void KEPConnect::reqVersion() {
    if (!answeredOffline()) send(KEPRequests::version());
}

void KEPConnect::reqLoginAsGuest() {
    if (answeredOffline()) return;
    auto& settings = engine::UserDefault::instance();
    // The id is read from the settings at every guest login, 0 when none is stored. After a
    // successful reply storeGuestId() replaces it with the server's.
    guestId_ = settings.getIntegerForKey(kGuestIdKey, 0);
    if (guestId_ == 1) { // a stored 1 counts as no guest
        guestId_ = 0;
        settings.setIntegerForKey(kGuestIdKey, 0);
        settings.flush();
    }
    send(KEPRequests::loginAsGuest(guestId_, deployment_.guestToken));
}

void KEPConnect::reqLoginByFacebook(const std::string& token) {
    // Kept for later calls: reqGetPlayerData() chooses the Facebook login by it, and the second
    // login attempt and the leaderboards send it.
    accessToken_ = token; // also offline
    if (!answeredOffline()) send(KEPRequests::loginByFacebook(accessToken_));
}

void KEPConnect::reqReloginByFacebook() {
    auto& settings = engine::UserDefault::instance();
    // A copy, so clearing the setting below does not empty what the request sends. After a guest
    // login it holds the player id that storeGuestPlayerId() saved.
    const std::string guestPlayerId = settings.getStringForKey(kGuestPlayerIdKey, "");
    if (!guestPlayerId.empty()) { // the guest's progress goes to the Facebook player, once
        settings.setStringForKey(kGuestPlayerIdKey, "");
        settings.setIntegerForKey(kGuestIdKey, 0);
        settings.flush();
    }
    send(KEPRequests::reloginByFacebook(guestPlayerId, accessToken_));
}

void KEPConnect::reqGetPlayerData() {
    if (!accessToken_.empty()) {
        reqLoginByFacebook(accessToken_);
    } else {
        reqLoginAsGuest();
    }
}

void KEPConnect::reqDressList() {
    if (!answeredOffline()) send(KEPRequests::dressList());
}

void KEPConnect::reqUpdate(int chibiId, int, int petId) {
    if (!answeredOffline()) send(KEPRequests::update(identity(), chibiId, petId));
}

void KEPConnect::reqUpdateChibi(int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9) {
    if (!answeredOffline()) send(KEPRequests::updateChibi(identity(), {d1, d2, d3, d4, d5, d6, d7, d8, d9}));
}

void KEPConnect::reqBuyDress(int dressId) {
    if (!answeredOffline()) send(KEPRequests::buyDress(identity(), dressId));
}

void KEPConnect::reqBuyItem(int item, const std::string& receipt) {
    if (answeredOffline()) return;
    // Kept until the server has answered, so that a failure on the way loses no paid pack.
    PendingPurchases().remember(item, receipt);
    // The receipt is captured by value because the answer comes after this method has returned. A
    // readable refusal also forgets it, so a pack the server has turned down is not kept for
    // another try.
    send(KEPRequests::buyItem(identity(), item, receipt), [receipt](const engine::HttpResponse& response) {
        if (answeredByServer(response)) PendingPurchases().forget(receipt);
    });
}

// Tells whether the server has judged the request, whatever the verdict. A 200 whose JSON carries
// a refusal code counts; a 503, a 404 or an HTML page sent with status 200 does not, and the
// purchase stays remembered.
bool KEPConnect::answeredByServer(const engine::HttpResponse& response) {
    // Down, not the game's answer, or a player it does not know (signed in as another): kept.
    if (!response.succeeded || response.statusCode >= 500 || response.statusCode == 404) return false;
    KEPReplyReader::Json reply;
    return KEPReplyReader::parseObject(response.body, reply);
}

void KEPConnect::reqBuyItemQuillo(const std::string&, const std::string& quilloToken, int item) {
    if (!answeredOffline()) send(KEPRequests::buyItemQuillo(identity(), quilloToken, item));
}

void KEPConnect::reqStartMatch(int chibiId, int petId, int powerUp1, int powerUp2, int powerUp3, int powerUp4) {
    if (answeredOffline()) return;
    send(KEPRequests::startMatch(identity(), chibiId, petId, powerUp1, powerUp2, powerUp3, powerUp4));
}

void KEPConnect::reqEndMatch(const std::string& result, int monsterId, int levelComplete, int petId, int score,
                             int oneTimeOffer) {
    if (answeredOffline()) return;
    const KEPMatchOutcome outcome{result, monsterId, levelComplete, petId, score, oneTimeOffer};
    // The server takes each nonce once: it comes from the system, never from the game's seed.
    const std::string nonce = nonceSource_ ? nonceSource_() : RandomNonce(kNonceLength);
    // The salt goes into the hash of the result, so it must equal the server's own.
    send(KEPRequests::endMatch(identity(), outcome, deployment_.matchSalt, nonce));
}

void KEPConnect::reqLeaderboards(int levelComplete) {
    if (answeredOffline()) return;
    // Leaderboards need a Facebook token; without one the listener gets an error and nothing is
    // sent. The offline test comes first, so offline this still reports success.
    if (accessToken_.empty()) {
        if (listener_) listener_->onRequestError("must login facebook");
        return;
    }
    send(KEPRequests::leaderboards(accessToken_, levelComplete));
}

void KEPConnect::reqLoginByQuillo(const std::string& username, const std::string& password) {
    if (!answeredOffline()) send(KEPRequests::loginByQuillo(username, password));
}

void KEPConnect::reqRegisterByQuillo(const std::string& username, const std::string& password,
                                     const std::string& email) {
    if (!answeredOffline()) send(KEPRequests::registerByQuillo(username, password, email));
}

// Replies ---------------------------------------------------------------------------------

void KEPConnect::onReceive(const std::string& tag, const engine::HttpResponse& response) {
    engine::log("RECEIVE DATA...");
    if (!response.succeeded) {
        engine::log("response failed");
        engine::log("error buffer: %s", response.error.c_str());
        onConnectionError(tag);
        return;
    }
    engine::log("%s", KEPReplyReader::forLog(response.body).c_str());
    KEPReplyReader::Json reply;
    if (!KEPReplyReader::parseObject(response.body, reply)) {
        onUnreadable(tag, response.body);
        return;
    }
    int code = KEPReplyReader::number(reply, "code");
    // With a listener present, a description of "Success" stands for code 200 whatever code the
    // reply carries, and the reply then goes on as a normal success. Any other description ends
    // here with the portal's message.
    if (tag == kTagBuyItemQuillo && listener_) { // judged by its description first
        if (!KEPReplyReader::textsOrAbsent(reply, {"description", "err_msg"})) {
            onUnreadable(tag, response.body);
            return;
        }
        if (KEPReplyReader::text(reply, "description") != "Success") {
            listener_->onRequestError(KEPReplyReader::text(reply, "err_msg"));
            return;
        }
        code = kSuccessCode;
    }
    if (code != kSuccessCode) {
        onRefused(tag, reply);
        return;
    }
    // Tested before anything is stored, so a reply that fails here leaves store_ as it was.
    if (!KEPReplyReader::fitsSuccessReading(reply, tag)) {
        onUnreadable(tag, response.body);
        return;
    }
    // The store is filled first, so the listener can read the new data from within its callback.
    applySuccess(tag, reply);
    if (listener_) listener_->onRequestSuccess();
}

// Takes a player reply that did not come through onReceive(). The listener is not told and no
// error scene opens; false means that the store was not touched. The empty tag marks the reply as
// belonging to no particular request.
bool KEPConnect::acceptPlayerReply(const std::string& body) {
    KEPReplyReader::Json reply;
    if (!KEPReplyReader::parseObject(body, reply) || KEPReplyReader::number(reply, "code") != kSuccessCode) return false;
    if (!KEPReplyReader::fitsSuccessReading(reply, "")) return false;
    KEPReplyReader::readPlayer(reply, store_);
    KEPReplyReader::readPlayerRest(reply, "", store_);
    return true;
}

void KEPConnect::onUnreadable(const std::string& tag, const std::string& body) {
    // An unreadable answer to a Quillo login counts as a failed login: the listener is told and
    // the current scene stays, where other requests go on to the connection error.
    if (tag == kTagLoginByQuillo) {
        if (listener_) listener_->onRequestError("login failed");
        return;
    }
    engine::log("Read JSON fail!");
    engine::log("Buffer:%s", KEPReplyReader::forLog(body).c_str());
    onConnectionError(tag);
}

// Handles readable replies whose code is not 200. Tags without a branch of their own are treated
// as a connection error, and so are the Quillo ones when there is no listener.
void KEPConnect::onRefused(const std::string& tag, const nlohmann::json& reply) {
    if (tag == kTagLoginByFacebook) {
        reqReloginByFacebook(); // the listener hears of the second attempt only
    } else if (tag == kTagLoginByQuillo && listener_) {
        // The Quillo portal does not answer with code 200: this is its success form.
        if (!KEPReplyReader::textsOrAbsent(reply, {"username", "token"})) {
            listener_->onRequestError("login failed");
            return;
        }
        quilloUsername_ = KEPReplyReader::text(reply, "username");
        quilloToken_ = KEPReplyReader::text(reply, "token");
        listener_->onRequestSuccess();
    } else if (tag == kTagRegisterByQuillo && listener_) {
        engine::log("REG SUCCESS");
        listener_->onRequestSuccess();
    } else if (tag == kTagBuyItem) {
        // A refused credit is the store's to show; the store stays open.
        if (listener_) listener_->onRequestError(KEPReplyReader::text(reply, "err_msg"));
    } else {
        onConnectionError(tag);
    }
}

void KEPConnect::applySuccess(const std::string& tag, const nlohmann::json& reply) {
    // Version and dress list replies return early, so that the player readers below never run on
    // them.
    if (tag == kTagVersion) {
        KEPReplyReader::readVersion(reply, version_, underMaintenance_);
        return;
    }
    if (tag == kTagDressList) {
        KEPReplyReader::readDressList(reply, store_);
        return;
    }
    const bool guestLogin = tag == kTagLoginAsGuest;
    if (guestLogin) storeGuestId(KEPReplyReader::number(reply, "guest_id"));
    KEPReplyReader::readPlayer(reply, store_);
    // Has to follow readPlayer(), because it saves the player_id that was just read into store_.
    if (guestLogin) storeGuestPlayerId();
    KEPReplyReader::readPlayerRest(reply, tag, store_);
}

void KEPConnect::storeGuestId(int guestId) {
    guestId_ = guestId;
    auto& settings = engine::UserDefault::instance();
    settings.setIntegerForKey(kGuestIdKey, guestId);
    settings.flush();
}

void KEPConnect::storeGuestPlayerId() {
    auto& settings = engine::UserDefault::instance();
    settings.setStringForKey(kGuestPlayerIdKey, store_.getPlayerString("player_id"));
    settings.flush();
}

void KEPConnect::onConnectionError(const std::string& tag) {
    engine::log("connection error..");
    // The listener hears of the failure before the scenes are replaced. A failed version request
    // ends with this call and opens no error scene.
    if (listener_) listener_->onRequestError("Request failed");
    // The store stays open on a failed credit: the purchase is kept and credited at the next start.
    if (tag != kTagVersion && tag != kTagBuyItem) showConnectionErrorScene();
}

void KEPConnect::showConnectionErrorScene() {
    auto& director = engine::Director::instance();
    // Goes back to the root first, so that the error scene replaces the last one left and no
    // pushed scenes stay beneath it.
    director.popToRootScene();
    director.replaceScene(engine::TransitionFade::create(kFadeSeconds, KEPConnErrorScene::scene()));
}
