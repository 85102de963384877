// The portal screens against the reference server's portal stand-in on 127.0.0.1: signing in
// and registering through the scenes, the purchase popup creating a real transaction, opening
// its payment page and crediting or dropping it on the page's result, the close button at any
// time; and every reply's failure table against a tiny server that answers badly, a closed
// port and a portal too slow to answer. No secret reaches the log.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "DevServices.h"
#include "bridge/KEPManager.h"
#include "bridge/KXWebView.h"
#include "director/Director.h"
#include "integration/ClosedPort.h"
#include "integration/TestServer.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "net/PendingPurchases.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "store/KEPBuyPopUp.h"
#include "store/KEPBuyPopVorrel.h"
#include "store/KEPLoginVorrel.h"
#include "store/KEPRegVorrel.h"
#include "store/VorrelPortalClient.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// One configuration serves the mounted routes, the credentials that call() sends and the secrets
// that TearDown() looks for, so the three always agree.
const devservices::DevServicesConfig kPortal{};

// Takes the place of the real web view: it loads nothing and only notes what it was asked to do.
// The tests play the payment page's part themselves by sending its result through
// KEPManager::receiveMsgFromJava().
class RecordingWebView : public KXWebViewPeer {
public:
    void showWebView(const std::string& url, const PixelRect& rect) override {
        shown.push_back(url);
        lastRect = rect;
        open = true;
    }
    // Goes into the same list as the shown pages, so a test that compares the whole list also
    // fails on an extra navigation.
    void updateURL(const std::string& url) override { shown.push_back(url); }
    // Only the open flag falls; the addresses and the last rectangle stay readable after the page
    // has closed.
    void removeWebView() override { open = false; }
    std::vector<std::string> shown;
    PixelRect lastRect;
    bool open = false;
};

/// The coin store underneath the popup, telling what it was told.
class RecordingStore : public KEPBuyPopUp {
public:
    // Both callbacks write to one list, so its order is the order of the calls. The message of an
    // error is quoted, which makes an empty one visible as "error ''".
    void onSuccessBuyItem(int item, const std::string& token) override { heard.push_back("bought " + std::to_string(item) + " " + token); }
    void onRequestError(const std::string& message) override { heard.push_back("error '" + message + "'"); }
    std::vector<std::string> heard;
};

// Runs the scenes on a headless engine against a portal reached over real HTTP. Replies therefore
// take real time, and the tests poll with stepUntil() instead of counting frames.
class VorrelPortalTest : public ::testing::Test {
protected:
    // The routes are mounted before the server starts, and the portal's address is asked for only
    // afterwards. The deployment is set after resetState(), so the reset cannot undo it.
    void SetUp() override {
        devservices::mountDevServices(portal.routes(), kPortal);
        // The server closes each connection after one request, so no idle keep-alive connection
        // occupies one of its workers.
        portal.routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(portal.start());
        KEPConnect::singleton()->resetState();
        useVorrelUrl(portal.url("/dev/vorrel/"));
        KEPManager::singleton()->resetState();
        // The peer is a plain pointer to a member of the fixture; TearDown() has to take it out
        // again before that member is destroyed.
        KXWebView::setPeer(&webView);
        // Each test begins signed out. One that needs a stored user writes it after this point,
        // before it opens the popup.
        UserDefault::instance().setStringForKey("vorrelUserId", "");
    }
    // The order matters: the scenes go first, then the late replies are drained, then the static
    // settings are put back, and the log is searched last so that lines written during the drain
    // count too.
    void TearDown() override {
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        Director::instance().reset();
        // No frames are stepped here, so finished replies must be delivered by hand. The wait is
        // bounded at 400 rounds of 5 ms, about 2 s, and running out of it does not fail the test.
        for (int i = 0; i < 400 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        // The timeouts are set through a static function and would otherwise carry over from a
        // failure case into the next test.
        VorrelPortalClient::setTimeouts(0, 0);
        KXWebView::setPeer(nullptr);
        KEPConnect::singleton()->resetState();
        KEPManager::singleton()->resetState();
        // Searches the whole log of the test, so a transaction id added to the secrets halfway
        // through is also looked for in the lines written before that.
        for (const std::string& line : log.lines())
            for (const std::string& secret : secrets)
                EXPECT_EQ(line.find(secret), std::string::npos) << "a secret in the log: " << line;
    }

    // Only the service address varies. The payment page stays on the working portal, even when a
    // failure case points the service at a bad server.
    void useVorrelUrl(const std::string& url) {
        DeploymentConfig config;
        config.vorrelUrl = url;
        config.vorrelPayUrl = portal.url("/dev/vorrel/pay");
        KEPConnect::singleton()->setDeployment(config);
    }

    // Asks the portal directly with its own HTTP client, past the client under test, so it can
    // prepare accounts and check independently what the portal holds. Fields in the body win over
    // the default credentials.
    json call(json body) {
        json full = {{"app_id", kPortal.vorrelAppId}, {"secret_key", kPortal.vorrelSecret}};
        full.update(body);
        httplib::Client client(portal.url(""));
        const auto res = client.Post("/dev/vorrel/", full.dump(), "application/json");
        // No answer gives a null value and a body that is not JSON gives a discarded one. Calling
        // value() on either throws, which fails the test at that point.
        return res ? json::parse(res->body, nullptr, false) : json();
    }
    // Creates the account at the portal only; nothing is stored on the device, so the application
    // still counts as signed out. Returns "" when the reply has no user id.
    std::string registered(const std::string& name, const std::string& password) {
        const json reply = call({{"_action", "register"}, {"referrer_id", ""}, {"username", name},
                                 {"email", name + "@example.org"}, {"secret", password}});
        return reply.value("user_id", "");
    }

    // Asks the condition before the first frame, so one that already holds costs no step. The
    // limit is real time, and the short sleep leaves the server threads room to answer.
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static Node* running() { return Director::instance().getRunningScene(); }
    // Null while a scene change is running, so polling for a screen also waits until its
    // transition is over.
    template <class T>
    static T* shown(const char* name) {
        return Director::instance().isChangingScene() ? nullptr : findByClass<T>(running(), name);
    }
    // Finds the button by the picture it shows in the running scene. False means that no such
    // button is there, so asserting on the result also checks that the screen offers it.
    bool tap(const std::string& picture) {
        auto items = findMenuItemsShowing(running(), picture);
        if (items.empty()) return false;
        engine.touchDown(items.front()->getWorldCenter());
        engine.touchUp(items.front()->getWorldCenter());
        engine.step();
        return true;
    }
    // Looks for the action with both its quotes, as in "_action":"sign_in", so a longer action
    // name that begins the same way does not match.
    bool requested(const char* action) const {
        for (const std::string& line : log.lines())
            if (line.starts_with("REQUEST:") && line.find(std::string("\"_action\":\"") + action + "\"") != std::string::npos)
                return true;
        return false;
    }

    /// The store's scene with the popup pushed over it, as the store's buy button does.
    KEPBuyPopVorrel* openPopup(int pack) {
        // Clears the scenes of an earlier call, which lets the failure tables open one popup after
        // another.
        Director::instance().reset();
        auto base = Scene::create();
        // The fixture keeps its own reference, so what the store heard can still be read after the
        // popup has gone. Each call begins with a new store and an empty list.
        store = makeRef<RecordingStore>();
        store->init();
        base->addChild(store);
        engine.launch([base] { return base; });
        auto popup = KEPBuyPopVorrel::create();
        auto scene = Scene::create();
        scene->addChild(popup, 100);
        Director::instance().pushScene(scene);
        engine.step(2);
        popup->buyStart(store.get(), pack);
        // The caller gets a pointer without ownership: the pushed scene keeps the popup alive.
        // Once the popup has left, a test may look only at the store and popupGone().
        return popup.get();
    }
    // Both conditions are needed: the popup counts as gone only when the scene change has finished
    // and the scene now running does not contain it.
    bool popupGone() { return !Director::instance().isChangingScene() && findByClass(running(), "KEPBuyPopVorrel") == nullptr; }

    // Declared first, so it is capturing before the engine and the portal are built and is
    // destroyed after them.
    LogCapture log;
    HeadlessEngine engine;
    TestServer portal;
    RecordingWebView webView;
    RefPtr<RecordingStore> store;
    // The values known beforehand, including the password the tests sign in with. Tests add each
    // transaction id once they learn it.
    std::vector<std::string> secrets{kPortal.vorrelAppId, kPortal.vorrelSecret, "plum-pie-42"};
};

TEST_F(VorrelPortalTest, TheStartUpSignInStoresThePortalUserAndOpensTheMainMenu) {
    const std::string userId = registered("ada", "plum-pie-42");
    ASSERT_NE(userId, "");
    engine.launch([] { return KEPLoginVorrel::scene(); });
    auto* login = shown<KEPLoginVorrel>("KEPLoginVorrel");
    ASSERT_NE(login, nullptr);
    login->form()->password()->setText("wrong-pie");
    login->form()->username()->setText("ada");
    ASSERT_TRUE(tap("UI/quillo/btn_login_1.png"));
    EXPECT_EQ(login->form()->status()->getString(), "processing..");
    // Input and closing are both locked while the request runs. The wait below takes the return of
    // input as the sign that the reply has been handled.
    EXPECT_FALSE(login->form()->isInputEnabled());
    EXPECT_FALSE(login->form()->isCloseEnabled());
    ASSERT_TRUE(stepUntil([&] { return login->form()->isInputEnabled(); }));
    EXPECT_EQ(login->form()->status()->getString(), "wrong username or password");
    EXPECT_TRUE(login->form()->isCloseEnabled());

    login->form()->password()->setText("plum-pie-42");
    ASSERT_TRUE(tap("UI/quillo/btn_login_1.png"));
    ASSERT_TRUE(stepUntil([&] { return shown<Node>("KEPMainScene") != nullptr; }));
    // A second UserDefault on the same file does not share the first one's memory, so it finds the
    // id only if it was really written out.
    EXPECT_EQ(UserDefault(UserDefault::instance().filePath()).getStringForKey("vorrelUserId", ""), userId)
        << "stored and flushed";
    EXPECT_TRUE(requested("sign_in"));
}

TEST_F(VorrelPortalTest, RegistrationCreatesTheAccountAndPopsItself) {
    engine.launch([] { return KEPLoginVorrel::scene(); });
    ASSERT_TRUE(tap("UI/vpay/btn_vpayreg_1.png"));
    ASSERT_TRUE(stepUntil([&] { return shown<KEPRegVorrel>("KEPRegVorrel") != nullptr; }));
    auto* reg = shown<KEPRegVorrel>("KEPRegVorrel");
    reg->field(KEPRegVorrel::kEmail)->setText("bo@example.org");
    // A letter outside ASCII and quotation marks inside the name: it must be escaped in the JSON
    // body and arrive unchanged, which the sign-in at the end proves with the same name.
    reg->field(KEPRegVorrel::kUsername)->setText("Zoë \"bo\"");
    reg->field(KEPRegVorrel::kPassword)->setText("plum-pie-42");
    reg->field(KEPRegVorrel::kConfirm)->setText("plum-pie-42");
    ASSERT_TRUE(tap("vorrel/btn_register_1.png"));
    EXPECT_EQ(reg->status()->getString(), "please wait..");
    // Waits for any other text rather than for the success text, so a failure shows its message in
    // the next check instead of running into the time limit.
    ASSERT_TRUE(stepUntil([&] { return reg->status()->getString() != "please wait.."; }));
    EXPECT_EQ(reg->status()->getString(), "register success");
    engine.advance(KEPRegVorrel::kLeaveSeconds + 0.1f);
    EXPECT_NE(shown<KEPLoginVorrel>("KEPLoginVorrel"), nullptr) << "back on the sign-in";
    const json signIn = call({{"_action", "sign_in"}, {"username", "Zoë \"bo\""}, {"secret", "plum-pie-42"}});
    EXPECT_EQ(signIn.value("status", ""), "100") << signIn.dump();
}

TEST_F(VorrelPortalTest, WithAStoredUserThePopupPaysAndCreditsWithTheTransactionId) {
    const std::string userId = registered("ada", "plum-pie-42");
    UserDefault::instance().setStringForKey("vorrelUserId", userId);
    KEPBuyPopVorrel* popup = openPopup(3);
    EXPECT_FALSE(popup->form()->inputGroup()->isVisible());
    EXPECT_EQ(popup->form()->status()->getString(), "user already login\ncreate transaction..");
    // The inner check runs at every poll, so the form appearing for even one polled frame fails
    // the test.
    ASSERT_TRUE(stepUntil([&] {
        EXPECT_FALSE(popup->form()->inputGroup()->isVisible()) << "the form is never shown";
        return webView.open;
    }));
    const std::string id = popup->getTransactionId();
    ASSERT_FALSE(id.empty());
    secrets.push_back(id);
    EXPECT_EQ(webView.shown, std::vector<std::string>{portal.url("/dev/vorrel/pay?transaction_id=" + id)});
    EXPECT_EQ(webView.lastRect.width, 640);
    EXPECT_EQ(webView.lastRect.height, 960);
    EXPECT_EQ(popup->form()->status()->getString(), "transaction success");
    // The purchase is already recorded while the page is open, before any result is known. A new
    // PendingPurchases object reads it, not the one the popup used.
    EXPECT_EQ(PendingPurchases().all(), (std::vector<PendingPurchases::Purchase>{{3, id}}));
    const json t = call({{"_action", "get_transaction"}, {"transaction_id", id}});
    EXPECT_EQ(t.value("product_no", ""), "chibiitem3");
    EXPECT_EQ(t.value("product_unit_price", ""), "10");
    EXPECT_EQ(t.value("user_id", ""), userId);
    EXPECT_EQ(KEPManager::singleton()->getVorrelListener(), popup);

    // Plays the payment page reporting success; the popup hears it as the registered listener.
    KEPManager::singleton()->receiveMsgFromJava("Vorrel success");
    engine.step(2);
    EXPECT_EQ(store->heard, std::vector<std::string>{"bought 3 " + id});
    // The connection now reports to the store, and the popup is no longer the Vorrel listener, so
    // a later message is not sent to a popup that has left.
    EXPECT_EQ(KEPConnect::singleton()->getListener(), store.get());
    EXPECT_FALSE(webView.open);
    EXPECT_EQ(KEPManager::singleton()->getVorrelListener(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return popupGone(); }));
    EXPECT_TRUE(store->isRunning()) << "back on the store";
}

TEST_F(VorrelPortalTest, ACancelledPaymentDropsThePurchaseAndTheClosePopsAtAnyTime) {
    registered("ada", "plum-pie-42");
    KEPBuyPopVorrel* popup = openPopup(1);
    ASSERT_TRUE(popup->form()->inputGroup()->isVisible()) << "no stored user: the form";
    popup->form()->username()->setText("ada");
    popup->form()->password()->setText("plum-pie-42");
    ASSERT_TRUE(tap("UI/quillo/btn_login_1.png"));
    EXPECT_FALSE(popup->form()->inputGroup()->isVisible());
    ASSERT_TRUE(stepUntil([&] { return webView.open; }));
    const std::string id = popup->getTransactionId();
    secrets.push_back(id);
    // Signing in through the popup's form stores the user, just as the start-up sign-in does.
    EXPECT_NE(UserDefault::instance().getStringForKey("vorrelUserId", ""), "");

    KEPManager::singleton()->receiveMsgFromJava("Vorrel fail");
    engine.step(2);
    // A reported failure removes the record, unlike closing the page further down, where the
    // result stays unknown.
    EXPECT_TRUE(PendingPurchases().all().empty());
    EXPECT_FALSE(webView.open);
    EXPECT_EQ(popup->form()->status()->getString(), "payment cancelled");
    EXPECT_TRUE(popup->form()->isInputEnabled()) << "may sign in again";
    EXPECT_TRUE(store->heard.empty());

    // Try again, then leave while the payment page is open.
    ASSERT_TRUE(tap("UI/quillo/btn_login_1.png"));
    ASSERT_TRUE(stepUntil([&] { return webView.open; }));
    secrets.push_back(popup->getTransactionId());
    ASSERT_TRUE(tap("UI/btn_close_01.png"));
    EXPECT_FALSE(webView.open);
    EXPECT_EQ(KEPManager::singleton()->getVorrelListener(), nullptr);
    EXPECT_EQ(store->heard, std::vector<std::string>{"error ''"});
    // Exactly one: the first transaction was dropped with its failure, the second is the one left
    // open.
    EXPECT_EQ(PendingPurchases().all().size(), 1u) << "kept: the page may have been paid";
    ASSERT_TRUE(stepUntil([&] { return popupGone(); }));
}

TEST_F(VorrelPortalTest, AFailedTransactionOfAStoredUserReturnsToTheStoreAfterTwoSeconds) {
    UserDefault::instance().setStringForKey("vorrelUserId", "999999"); // unknown to the portal
    KEPBuyPopVorrel* popup = openPopup(2);
    ASSERT_TRUE(stepUntil([&] { return popup->form()->status()->getString() == "unknown user"; }));
    EXPECT_FALSE(popup->form()->inputGroup()->isVisible());
    // Stops 0.2 s short of the delay, where the store must have heard nothing; the 0.4 s that
    // follow end 0.2 s past it.
    engine.advance(KEPBuyPopVorrel::kBackSeconds - 0.2f);
    EXPECT_TRUE(store->heard.empty());
    engine.advance(0.4f);
    EXPECT_EQ(store->heard, std::vector<std::string>{"error ''"});
    ASSERT_TRUE(stepUntil([&] { return popupGone(); }));
    EXPECT_FALSE(webView.open);
    EXPECT_TRUE(PendingPurchases().all().empty());
}

// Failure tables: a tiny portal that answers badly.
class VorrelPortalFailures : public VorrelPortalTest {
protected:
    void SetUp() override {
        VorrelPortalTest::SetUp();
        auto& r = bad.routes();
        r.Post("/notjson", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>busy</html>", "text/html"); });
        // Everything a sign-in or a transaction needs is present, but the status is the number 100
        // and not the string "100". Both calls must treat that as a failure and show the message.
        r.Post("/numeric", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":100,"message":"status as a number","user_id":"5","is_transaction_created":"y","transaction_id":"t1"})",
                            "application/json");
        });
        // Promises 1000 bytes, sends 15 and breaks off. Those 15 already contain the status "100",
        // so a client that trusted the fragment would miss the failure.
        r.Post("/short", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write(R"({"status":"100",)", 15);
                return false;
            });
        });
        // The answer itself would be a success; only its delay of 800 ms makes the case fail.
        r.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(800ms);
            res.set_content(R"({"status":"100"})", "application/json");
        });
        bad.routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(bad.start());
    }

    // Two texts, because the calls word one failure differently: a body that is not JSON is
    // "server error" to the sign-in and "parsing error" to the transaction.
    struct Case {
        const char* name;
        std::string url;
        const char* signInText;
        const char* transactionText;
    };
    std::vector<Case> cases() const {
        return {
            {"not JSON", bad.url("/notjson"), "server error", "parsing error"},
            {"numeric status", bad.url("/numeric"), "status as a number", "status as a number"},
            {"cut short", bad.url("/short"), "request failed", "request failed"},
            {"closed port", closed.url("/"), "request failed", "request failed"},
            {"slow", bad.url("/slow"), "request failed", "request failed"},
        };
    }
    // Only the slow case sets the second timeout, to 200, well below the 800 ms its route waits.
    // The name is turned into a std::string so that the text is compared and not the pointer.
    void prepare(const Case& c) {
        useVorrelUrl(c.url);
        VorrelPortalClient::setTimeouts(2000, std::string(c.name) == "slow" ? 200 : 0);
        Director::instance().reset();
    }

    TestServer bad;
    ClosedPort closed;
};

TEST_F(VorrelPortalFailures, TheSignInSceneShowsEachFailureAndStaysUsable) {
    for (const Case& c : cases()) {
        prepare(c);
        engine.launch([] { return KEPLoginVorrel::scene(); });
        auto* login = shown<KEPLoginVorrel>("KEPLoginVorrel");
        ASSERT_NE(login, nullptr) << c.name;
        login->form()->username()->setText("ada");
        login->form()->password()->setText("plum-pie-42");
        ASSERT_TRUE(tap("UI/quillo/btn_login_1.png")) << c.name;
        ASSERT_TRUE(stepUntil([&] { return login->form()->isInputEnabled(); })) << c.name;
        EXPECT_EQ(login->form()->status()->getString(), c.signInText) << c.name;
        EXPECT_TRUE(login->form()->isCloseEnabled()) << c.name;
        // No failure may leave a user behind, not even the numeric reply, which does carry the
        // user id "5".
        EXPECT_EQ(UserDefault::instance().getStringForKey("vorrelUserId", ""), "") << c.name;
    }
}

TEST_F(VorrelPortalFailures, RegistrationShowsEachFailureAndStaysUsable) {
    for (const Case& c : cases()) {
        prepare(c);
        engine.launch([] { return KEPRegVorrel::scene(); });
        auto* reg = shown<KEPRegVorrel>("KEPRegVorrel");
        ASSERT_NE(reg, nullptr) << c.name;
        // Only the two password fields are filled, with equal values; the request still goes out,
        // as the texts expected below are those of a failed call.
        reg->field(KEPRegVorrel::kPassword)->setText("plum-pie-42");
        reg->field(KEPRegVorrel::kConfirm)->setText("plum-pie-42");
        ASSERT_TRUE(tap("vorrel/btn_register_1.png")) << c.name;
        ASSERT_TRUE(stepUntil([&] { return reg->isInputEnabled(); })) << c.name;
        EXPECT_EQ(reg->status()->getString(), c.signInText) << c.name;
    }
}

TEST_F(VorrelPortalFailures, ThePopupShowsEachFailureOfBothCalls) {
    for (const Case& c : cases()) {
        prepare(c);
        // Needed in every round, since the second half of the round before stored a user and the
        // popup would skip its form.
        UserDefault::instance().setStringForKey("vorrelUserId", "");
        KEPBuyPopVorrel* popup = openPopup(4);
        popup->form()->username()->setText("ada");
        popup->form()->password()->setText("plum-pie-42");
        ASSERT_TRUE(tap("UI/quillo/btn_login_1.png")) << c.name;
        // The numeric status fails the sign-in, so no transaction follows.
        ASSERT_TRUE(stepUntil([&] { return popup->form()->isInputEnabled(); })) << c.name;
        EXPECT_EQ(popup->form()->status()->getString(), c.signInText) << c.name;
        EXPECT_TRUE(popup->form()->inputGroup()->isVisible()) << c.name;

        // With a stored user the popup goes straight to creating the transaction, so this time the
        // bad reply meets the second call.
        UserDefault::instance().setStringForKey("vorrelUserId", "500001");
        popup = openPopup(4);
        ASSERT_TRUE(stepUntil([&] { return popup->form()->status()->getString() == c.transactionText; })) << c.name;
        // The numeric reply even claims a created transaction "t1"; still no page may open and no
        // purchase may be recorded.
        EXPECT_FALSE(webView.open) << c.name;
        engine.advance(KEPBuyPopVorrel::kBackSeconds + 0.1f);
        EXPECT_TRUE(popupGone()) << c.name;
        EXPECT_TRUE(PendingPurchases().all().empty()) << c.name;
    }
}

} // namespace
} // namespace engine::test
