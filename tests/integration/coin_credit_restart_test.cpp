// A paid coin pack whose credit is cut off by a game server that stops: the store stays open
// and keeps the purchase, and the next start, against the restarted server (the real
// executable with its portal stand-in, on the same data), credits it once and never again.
#include <gtest/gtest.h>

#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "director/Director.h"
#include "integration/ServerProcess.h"
#include "net/KEPConnect.h"
#include "net/PendingPurchases.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "startup/KEPMainScene.h"
#include "store/CoinPacks.h"
#include "store/KEPBuyPopUp.h"
#include "store/VorrelRequest.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr const char* kGuestToken = "00112233445566778899aabbccddeeff";
constexpr const char* kSalt = "salt-of-thirty-two-ascii-chars!!";
constexpr int kStartCoins = 5000;
constexpr int kPack = 2;

class CoinCreditRestart : public ::testing::Test {
protected:
    void SetUp() override {
        serverDir.write("deployment.conf", std::string("PLUMETTE_GUEST_TOKEN=") + kGuestToken + "\nPLUMETTE_MATCH_SALT=" + kSalt + "\n");
        startServer();
    }
    void TearDown() override {
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        KEPConnect::singleton()->resetState();
    }

    void startServer() {
        ASSERT_TRUE(server.start({"--port", "0", "--data", serverDir.path(), "--config", serverDir.file("deployment.conf"),
                                  "--dev-services"}));
        ASSERT_GT(server.port(), 0);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

    /// A fresh game process on this device: the server client online at the server's address.
    void startGame() {
        KEPConnect* connect = KEPConnect::singleton();
        connect->resetState();
        DeploymentConfig config;
        config.serverUrl = url();
        config.vorrelUrl = url() + "/dev/vorrel/";
        config.vorrelPayUrl = url() + "/dev/vorrel/pay";
        config.guestToken = kGuestToken;
        config.matchSalt = kSalt;
        connect->setDeployment(config);
        connect->setMode(KEPConnect::kOnline);
        UserDefault::instance().setStringForKey("loginState", "guest");
        Director::instance().reset();
        engine.launch([] { return KEPMainScene::scene(); });
    }

    /// Pays for a pack at the portal as a player would on its page; the transaction id.
    std::string paidTransaction() {
        httplib::Client portal("127.0.0.1", server.port());
        const DeploymentConfig defaults;
        const VorrelRequest::Credentials app{defaults.vorrelAppId, defaults.vorrelSecret};
        auto call = [&](const VorrelRequest& request) {
            const auto res = portal.Post("/dev/vorrel/", request.body(), "application/json");
            return res ? Json::parse(res->body, nullptr, false) : Json();
        };
        const Json signedIn = call(VorrelRequest::signIn(app, "plumette", "plumette"));
        const std::string userId = signedIn.value("user_id", "");
        EXPECT_FALSE(userId.empty()) << signedIn.dump();
        const Json created = call(VorrelRequest::createTransaction(app, userId, *coinpacks::find(kPack)));
        const std::string id = created.value("transaction_id", "");
        const auto paid = portal.Post("/dev/vorrel/pay", "transaction_id=" + id + "&choice=pay",
                                      "application/x-www-form-urlencoded");
        EXPECT_TRUE(paid && paid->status == 200);
        return id;
    }

    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static KEPMainScene* menu() {
        return Director::instance().isChangingScene()
                   ? nullptr
                   : findByClass<KEPMainScene>(Director::instance().getRunningScene(), "KEPMainScene");
    }
    bool fullMenuShown() {
        return stepUntil([] { return menu() && menu()->getShown() == KEPMainScene::Shown::FullMenu; });
    }
    long creditRequests() const {
        long n = 0;
        for (const std::string& line : log.lines())
            if (line.rfind("REQUEST:", 0) == 0 && line.find("/buyitem.php") != std::string::npos) ++n;
        return n;
    }

    TempDir serverDir;
    ServerProcess server;
    HeadlessEngine engine;
    LogCapture log;
};

TEST_F(CoinCreditRestart, ACreditCutOffByAStoppedServerIsMadeAtTheNextStartAndOnlyOnce) {
    const std::string transaction = paidTransaction();
    ASSERT_FALSE(transaction.empty());
    startGame();
    ASSERT_TRUE(fullMenuShown());
    ASSERT_EQ(KEPConnect::singleton()->getPlayerInt("gold"), kStartCoins);

    // The store is open and the portal reports the payment; the game server is gone.
    Director::instance().pushScene(KEPBuyPopUp::scene("main"));
    ASSERT_TRUE(stepUntil([] { return findByClass<KEPBuyPopUp>(Director::instance().getRunningScene(), "KEPBuyPopUp"); }));
    KEPBuyPopUp* store = findByClass<KEPBuyPopUp>(Director::instance().getRunningScene(), "KEPBuyPopUp");
    server.stop(SIGKILL);
    store->onSuccessBuyItem(kPack, transaction);
    ASSERT_TRUE(stepUntil([&] { return !store->getWaitText().empty() && !store->isWaiting(); }));
    EXPECT_EQ(store->getWaitText(), "Your coins are safe: they arrive at the next start.");
    EXPECT_EQ(findByClass<KEPBuyPopUp>(Director::instance().getRunningScene(), "KEPBuyPopUp"), store)
        << "the store stays, no connection-error screen";
    EXPECT_EQ(PendingPurchases().all(), (std::vector<PendingPurchases::Purchase>{{kPack, transaction}}));

    // The next start, against the server started again on its data: credited once.
    startServer();
    log.clear();
    startGame();
    ASSERT_TRUE(fullMenuShown());
    EXPECT_EQ(creditRequests(), 1);
    EXPECT_EQ(KEPConnect::singleton()->getPlayerInt("gold"), kStartCoins + coinpacks::coins(*coinpacks::find(kPack)));
    EXPECT_TRUE(PendingPurchases().empty());

    // And the start after it sends nothing more: the coins stay as they are.
    log.clear();
    startGame();
    ASSERT_TRUE(fullMenuShown());
    EXPECT_EQ(creditRequests(), 0);
    EXPECT_EQ(KEPConnect::singleton()->getPlayerInt("gold"), kStartCoins + coinpacks::coins(*coinpacks::find(kPack)));
}

} // namespace
} // namespace engine::test
