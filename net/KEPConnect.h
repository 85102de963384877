// The one client of the game server: sends every request, reads every reply into the player
// data store and tells the one registered listener. Offline until the version check calls
// setMode: then every request succeeds at once and nothing is sent. Every failure except
// the version request's and a coin credit's also replaces the scene stack by the
// connection-error scene.
// A process-wide singleton, touched on the render thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "net/DeploymentConfig.h"
#include "net/HttpClient.h"
#include "net/KEPConnectListener.h"
#include "net/KEPIdentity.h"
#include "net/KEPPlayerStore.h"
#include "net/KEPRequestPlan.h"
#include "nodes/Node.h"

class KEPConnect : public engine::Node {
public:
    static constexpr int kOffline = 0;
    static constexpr int kOnline = 2;
    static constexpr int kBuildVersion = 2; ///< this build's version number
    static constexpr int kNonceLength = 32; ///< characters of an end-of-match nonce

    static KEPConnect* singleton();
    /// Clears the listener if it is `listener`; never creates the singleton. Called by
    /// every listener's destructor.
    static void forgetListener(KEPConnectListener* listener);
    /// Hooks tick() into the one-second NodeTick once it exists; safe to call again.
    static void attachTick();

    const char* className() const override { return "KEPConnect"; }
    /// Back to the state of a fresh process: offline, no listener, no identity, empty store,
    /// settings from the environment (tests and the headless driver).
    void resetState();

    /// Switches online (the argument is ignored) and resets the base URL to its setting.
    void setMode(int ignored);
    int getMode() const { return mode_; }
    void setListener(KEPConnectListener* listener) { listener_ = listener; }
    KEPConnectListener* getListener() const { return listener_; }

    /// The deployment settings in use; the base URL follows them at once.
    void setDeployment(const DeploymentConfig& config);
    const DeploymentConfig& getDeployment() const { return deployment_; }
    /// Connect and whole-transfer time-outs of every later request, milliseconds.
    void setTimeouts(long connectMs, long readMs);
    /// The transport for later requests; nullptr (the default) is the engine's shared client.
    void setHttpClient(engine::HttpClient* client) { http_ = client; }
    /// The transport in use; a scene that builds a request of its own (the revive's reset)
    /// sends it through this too.
    engine::HttpClient& httpClient() const { return http_ ? *http_ : engine::HttpClient::instance(); }
    /// Where end-of-match nonces come from; nullptr (the default) is the system's random source.
    void setNonceSource(std::function<std::string()> source) { nonceSource_ = std::move(source); }

    std::string getURL() const { return baseUrl_; }
    std::string getAccessToken() const { return accessToken_; }
    void clearAccessToken() { accessToken_.clear(); }
    int getGuestId() const { return guestId_; }
    bool isVersionUpdate() const { return version_ == kBuildVersion; }
    bool isUnderMaintenance() const { return underMaintenance_; }
    std::string getQuilloUsername() const { return quilloUsername_; }
    std::string getQuilloToken() const { return quilloToken_; }

    // Requests (bodies in KEPRequests).
    void reqVersion();
    void reqLoginAsGuest();
    void reqLoginByFacebook(const std::string& token);
    void reqReloginByFacebook();
    void reqGetPlayerData();
    void reqDressList();
    void reqUpdate(int chibiId, int ignored, int petId);
    void reqUpdateChibi(int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9);
    void reqBuyDress(int dressId);
    void reqBuyItem(int item, const std::string& receipt);
    void reqBuyItemQuillo(const std::string& username, const std::string& quilloToken, int item);
    void reqStartMatch(int chibiId, int petId, int powerUp1, int powerUp2, int powerUp3, int powerUp4);
    void reqEndMatch(const std::string& result, int monsterId, int levelComplete, int petId, int score,
                     int oneTimeOffer);
    void reqLeaderboards(int levelComplete);
    void reqLoginByQuillo(const std::string& username, const std::string& password);
    void reqRegisterByQuillo(const std::string& username, const std::string& password, const std::string& email);

    /// Starts the request (or setMode) of that name with text arguments (numbers in
    /// decimal); false with a reason for an unknown name or unfit arguments.
    bool callByName(const std::string& name, const std::vector<std::string>& args, std::string& error);

    // Player data (KEPPlayerStore); three getters read 0 while offline.
    std::string getPlayerString(const std::string& key) const { return store_.getPlayerString(key); }
    int getPlayerInt(const std::string& key) const { return store_.getPlayerInt(key); }
    int getMatchInt(const std::string& key) const { return store_.getMatchInt(key); }
    std::vector<int> getPets() const { return store_.getPets(); }
    std::vector<int> getDress() const { return store_.getDress(); }
    KEPPlayerStore::Record getPetMap(int petId) const { return store_.getPetMap(petId); }
    int getPetLevel(int petId) const { return store_.getPetLevel(petId); }
    int getPetWaitTime(int petId) const { return store_.getPetWaitTime(petId); }
    int getPetSleepTime(int petId) const { return store_.getPetSleepTime(petId); }
    KEPPlayerStore::Record getDressListMap(int dressId) const { return store_.getDressListMap(dressId); }
    int getDressPrice(int dressId) const { return online() ? store_.getDressPrice(dressId) : 0; }
    KEPPlayerStore::Record getChibiMap(int chibiId) const { return store_.getChibiMap(chibiId); }
    int getChibiEquippedDress(int chibiId) const { return online() ? store_.getChibiEquippedDress(chibiId) : 0; }
    int getChibiSleepTime(int chibiId) const { return online() ? store_.getChibiSleepTime(chibiId) : 0; }
    LEADERBOARD_ROW getLeaderboardRow(int rank) const { return store_.getLeaderboardRow(rank); }
    int popDailyReward() { return store_.popDailyReward(); }
    void clearData() { store_.clearData(); }
    void tick() { store_.tick(); }
    /// The player data store as one line of JSON.
    std::string storeAsJson() const { return store_.toJsonLine(); }

    /// Reads a code-200 player reply that a scene's own request brought back (the revive's
    /// reset) into the player data store, as any code-200 reply is read; tells no listener.
    /// False, storing nothing, for a body that is not such a reply.
    bool acceptPlayerReply(const std::string& body);

    /// The HTTP completion of the request tagged `tag`.
    void onReceive(const std::string& tag, const engine::HttpResponse& response);

    /// Requests sent so far, numbered 1, 2, ... in sending order.
    uint64_t requestsSent() const { return sent_; }
    /// While a reply is being delivered: the number of the request that began its chain (a
    /// request sent while a reply is delivered, such as the Facebook re-login, continues that
    /// reply's chain); 0 outside a delivery. Lets a caller tell its own reply from another's.
    uint64_t replyOrigin() const { return deliveringOrigin_; }
    /// The common failure path: "Request failed" to the listener, then (except for the
    /// version request and a coin credit) the connection-error scene in place of the whole
    /// scene stack.
    void onConnectionError(const std::string& tag);

private:
    KEPConnect();
    bool online() const { return mode_ != kOffline; }
    /// Offline: tells the listener of success and returns true; the request is not sent.
    bool answeredOffline();
    KEPIdentity identity() const { return {accessToken_, guestId_}; }
    /// `onAnswer` sees the raw response before it is read (e.g. to settle a kept purchase).
    void send(const KEPRequestPlan& plan, std::function<void(const engine::HttpResponse&)> onAnswer = {});
    /// True when the game server itself settled a credit: a JSON reply below status 500,
    /// other than 404 (no such player).
    static bool answeredByServer(const engine::HttpResponse& response);
    void onUnreadable(const std::string& tag, const std::string& body);
    void onRefused(const std::string& tag, const nlohmann::json& reply);
    void applySuccess(const std::string& tag, const nlohmann::json& reply);
    void storeGuestId(int guestId);
    void storeGuestPlayerId();
    void showConnectionErrorScene();

    int mode_ = kOffline;
    KEPConnectListener* listener_ = nullptr; ///< not owned; cleared by the listener's destructor
    DeploymentConfig deployment_;
    std::string baseUrl_;
    std::string accessToken_;
    int guestId_ = 0;
    int version_ = 1;
    bool underMaintenance_ = false;
    std::string quilloUsername_;
    std::string quilloToken_;
    long connectTimeoutMs_ = 10000;
    long readTimeoutMs_ = 30000;
    engine::HttpClient* http_ = nullptr; ///< not owned; nullptr = HttpClient::instance()
    uint64_t sent_ = 0;
    uint64_t deliveringOrigin_ = 0;
    std::function<std::string()> nonceSource_;
    KEPPlayerStore store_;
};
