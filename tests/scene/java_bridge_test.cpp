// The Java bridge on the desktop: the stand-in Java layer's answers travel back through the
// bridge's pending slot and reach the listeners on the next frame; the Facebook login as the
// development user, and its failures; bytes that no JVM would send (invalid UTF-8); a
// message nested too deeply to log; a listener that dies before its answer arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DesktopJavaLayer.h"
#include "DesktopWebView.h"
#include "SystemBrowser.h"
#include "VorrelPaymentWatch.h"
#include "bridge/KEPManager.h"
#include "bridge/KEPMessageMask.h"
#include "bridge/KXWebView.h"
#include "director/Director.h"
#include "support/LogCapture.h"
#include "support/RecordingBridgeListener.h"
#include "support/RecordingHttpClient.h"
#include "support/SmallStack.h"

using namespace engine;
using engine::test::RecordingBridgeListener;

namespace {

// Requests stay in the recording client until a test replies to them, so no server has to listen
// at this address.
const char* kGraph = "http://127.0.0.1:9/dev/graph";
const char* kToken = "plumette-dev-token-ada";

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is a singleton that outlives each test. Its state is cleared first and the
        // listener registered afterwards, the same order the failure cases below repeat.
        KEPManager::singleton()->resetState();
        listener.listen();
    }
    void TearDown() override {
        // The manager and the web view hold plain pointers to objects that belong to a test, so
        // both are cleared before the fixture destroys the layer.
        KEPManager::singleton()->setJavaLayer(nullptr);
        KXWebView::setPeer(nullptr);
        KEPManager::singleton()->resetState();
    }

    /// The desktop Java layer with that development token, on the recording transport.
    void useDesktopLayer(const std::string& token) {
        layer = std::make_unique<DesktopJavaLayer>(
            DesktopJavaLayer::Settings{token, kGraph, "http://127.0.0.1:9/quillo/", "http://127.0.0.1:9/vorrel/"}, browser);
        layer->setHttpClient(&http);
        KEPManager::singleton()->setJavaLayer(layer.get());
    }
    /// One frame: the pending answer is dispatched.
    static void frame() { Director::instance().mainLoop(1.0f / 60, false); }
    // Compares whole lines, so a line that merely contains the text does not count.
    bool logged(const std::string& line) const {
        return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
    }

    engine::test::LogCapture log;
    SystemBrowser browser{true}; // headless: pages are only logged
    engine::test::RecordingHttpClient http;
    // Declared after browser and http, which it is given, so that it is destroyed before them.
    std::unique_ptr<DesktopJavaLayer> layer;
    RecordingBridgeListener listener;
};

TEST_F(JavaBridgeTest, LoginAsTheDevelopmentUserReachesTheMessageListener) {
    useDesktopLayer(kToken);
    KEPManager::singleton()->loginFB();
    // The reply below is addressed to request 0, so the test must not go on without it.
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].request.url, std::string(kGraph) + "/me?access_token=plumette-dev-token-ada");

    http.reply(0, R"({"id":"100001","name":"Ada Plum"})");
    EXPECT_TRUE(listener.heard.empty()) << "answers wait for the next scheduler update";
    frame();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"receiveMsg:LOGIN SUCCESS"});
    EXPECT_EQ(KEPManager::singleton()->getUserId(), "100001");
    EXPECT_EQ(KEPManager::singleton()->getUserName(), "Ada Plum");
    EXPECT_EQ(KEPManager::singleton()->getAccessToken(), kToken);
    // The request URL carries the token, so this also covers any logging of the request.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST_F(JavaBridgeTest, LoginFailsWithoutAnAcceptedDevelopmentUser) {
    struct Case {
        const char* name;
        const char* body;
        // False stands for a request that got no response at all, as opposed to one answered with
        // an unusable body.
        bool arrived;
    };
    const Case cases[] = {
        {"refused token", R"({"error":{"message":"Invalid OAuth access token","code":190}})", true},
        {"no graph server", "", false},
        {"not JSON", "<html>", true},
        {"no id", R"({"name":"Ada Plum"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so a token or pending answer left by one must not reach the
        // next.
        KEPManager::singleton()->resetState();
        listener.heard.clear();
        listener.listen();
        http.sent.clear();
        useDesktopLayer(kToken);
        KEPManager::singleton()->loginFB();
        ASSERT_EQ(http.sent.size(), 1u);
        http.reply(0, c.body, c.arrived);
        frame();
        EXPECT_EQ(listener.heard, std::vector<std::string>{"receiveMsg:LOGIN FAIL"});
        EXPECT_EQ(KEPManager::singleton()->getAccessToken(), "");
    }

    listener.heard.clear();
    http.sent.clear();
    useDesktopLayer(""); // none configured: fails at once, asks nobody
    KEPManager::singleton()->loginFB();
    frame();
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(listener.heard, std::vector<std::string>{"receiveMsg:LOGIN FAIL"});
}

TEST_F(JavaBridgeTest, OtherMessagesAreAnsweredAsADevelopmentBuildCan) {
    useDesktopLayer(kToken);
    struct Case {
        void (KEPManager::*send)();
        // An empty list means the call must leave the listener without any callback, even after a
        // frame.
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {&KEPManager::inviteFB, {"receiveMsg:SHARE SUCCESS"}},
        {&KEPManager::buyItem1, {"onFailBuyItem"}},
        {&KEPManager::buyItem5, {"onFailBuyItem"}},
        {&KEPManager::consumeAllItems, {"onConsumeAllItemsOver"}},
        {&KEPManager::logoutFB, {}},
        {&KEPManager::registerQuillo, {}},
        {&KEPManager::registerVorrel, {}},
    };
    for (const Case& c : cases) {
        listener.heard.clear();
        (KEPManager::singleton()->*c.send)();
        frame();
        EXPECT_EQ(listener.heard, c.heard);
    }
    // The two registrations answer no listener; their effect is a page handed to the browser,
    // which here only logs it.
    EXPECT_TRUE(logged("browser: no display, not opening http://127.0.0.1:9/quillo/"));
    EXPECT_TRUE(logged("browser: no display, not opening http://127.0.0.1:9/vorrel/"));
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(JavaBridgeTest, WebViewOpensOnlyWebPagesAndWatchesOnlyPaymentPages) {
    VorrelPaymentWatch payments("http://127.0.0.1:9/dev/vorrel/pay");
    payments.setHttpClient(&http);
    DesktopWebView view(browser, payments);
    KXWebView::setPeer(&view);
    auto handle = KXWebView::create();
    handle->showWebView("https://example.org/groups", 0, 0, 640, 960);
    handle->updateURL("--help");
    handle->updateURL("file:///etc/passwd");
    EXPECT_TRUE(logged("browser: no display, not opening https://example.org/groups"));
    EXPECT_TRUE(logged("browser: refused to open '--help' (not an http:// or https:// URL)"));
    EXPECT_TRUE(logged("browser: refused to open 'file:///etc/passwd' (not an http:// or https:// URL)"));
    // One ordinary page and two refused URLs have gone by, and none of them may start a payment
    // watch.
    EXPECT_EQ(payments.page(), "");

    // A payment page is watched, and its transaction id (the receipt) never reaches the log.
    const std::string page = "http://127.0.0.1:9/dev/vorrel/pay?transaction_id=5eb63bbbe01eeed093cb22bb8f5acdc3";
    handle->updateURL(page.c_str());
    EXPECT_EQ(payments.page(), page);
    // Looks for the first 16 characters only, so an id cut short in the log would be caught as
    // well.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("5eb63bbbe01eeed0"), std::string::npos) << line;
    // The % of the escape is itself outside the allowed characters. The call also shows that
    // moving to a page that is no payment page ends the watch begun above.
    handle->updateURL("http://127.0.0.1:9/dev/vorrel/pay?transaction_id=a%22b");
    EXPECT_EQ(payments.page(), "") << "an id outside [A-Za-z0-9_-] is not a payment page";
    // The watch is started again so that the empty page below can only come from removing the
    // view.
    handle->updateURL(page.c_str());
    handle->removeWebView();
    EXPECT_EQ(payments.page(), "");
    // The view is local to this test, so the peer is cleared before it goes out of scope.
    KXWebView::setPeer(nullptr);
}

TEST_F(JavaBridgeTest, InvalidUtf8IsReadAsTextWithTheTokenStillMasked) {
    // Three kinds of broken text: bytes that never occur in UTF-8, a lead byte without its
    // continuation, and an encoded surrogate half.
    const std::string messages[] = {
        "{\"msg\":\"LOGIN SUCCESS\",\"userName\":\"\xff\xfe\",\"accessToken\":\"EAAB-secret-token\"}",
        "{\"msg\":\"SHARE \xc3\"}",
        "\xed\xa0\x80 Vorrel success",
    };
    // The first two arrive whole, as plain text, instead of being reduced to their "msg" value.
    // The third is still recognised as a successful Vorrel purchase despite the bytes in front.
    const std::vector<std::string> heard[] = {{"receiveMsg:" + messages[0]}, {"receiveMsg:" + messages[1]}, {"onVorrelBuy:true"}};
    for (size_t i = 0; i < std::size(messages); ++i) {
        listener.heard.clear();
        KEPManager::singleton()->receiveMsgFromJava(messages[i]);
        frame();
        EXPECT_EQ(listener.heard, heard[i]) << i;
    }
    // Since the first message is not read as JSON, its LOGIN SUCCESS must not store the token it
    // contains.
    EXPECT_EQ(KEPManager::singleton()->getAccessToken(), "");
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("EAAB-secret-token"), std::string::npos) << line;
}

// The bridge logs, dumps and reads a message from Java on whatever thread the platform
// gives it, which on Android has a 1 MiB stack: 3 500 nested arrays (7 KB) once overflowed
// it. Too deep to log, the message is marked so in the log and still read by its "msg".
TEST_F(JavaBridgeTest, ADeeplyNestedMessageIsReadOnARenderThreadStackAndNotLogged) {
    // "msg" stands ahead of the nesting and the token sits at its innermost level, so the token
    // would surface if the message were logged in full.
    const std::string deep = R"({"msg":"SHARE SUCCESS","a":)" + std::string(3500, '[') + R"({"token":"deep-token"})" +
                             std::string(3500, ']') + "}";
    engine::test::runOnSmallStack([&] {
        KEPManager::singleton()->receiveMsgFromJava(deep);
        // The frame runs on the small stack too, so handing the answer to the listener is covered
        // along with receiving it.
        frame();
    });
    EXPECT_EQ(listener.heard, std::vector<std::string>{"receiveMsg:SHARE SUCCESS"});
    EXPECT_TRUE(logged(std::string("Receive msg from Java:") + KEPMessageMask::kTooDeep));
    // The printed line is cut to 200 characters so that a failure does not dump the whole message.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("deep-token"), std::string::npos) << line.substr(0, 200);
}

TEST_F(JavaBridgeTest, AListenerDestroyedBeforeItsAnswerIsNotCalled) {
    auto early = std::make_unique<RecordingBridgeListener>();
    // Takes over from the fixture's listener, which is why that one hears nothing below.
    early->listen();
    KEPManager::singleton()->receiveMsgFromJava(R"({"msg":"SHARE FAIL"})");
    // The answer is already waiting in the pending slot when its listener goes.
    early.reset();
    // Destroying the listener has to withdraw it from each of the three roles; the fixture's
    // listener is not put back in its place.
    EXPECT_EQ(KEPManager::singleton()->getMsgListener(), nullptr);
    EXPECT_EQ(KEPManager::singleton()->getBuyListener(), nullptr);
    EXPECT_EQ(KEPManager::singleton()->getVorrelListener(), nullptr);
    frame(); // would touch the dead listener
    EXPECT_TRUE(listener.heard.empty());
}

} // namespace
