// The desktop Facebook login end to end: the stand-in Java layer asks the graph API stand-in
// on a real server whose token it holds, and the answer reaches the bridge's message
// listener through the pending slot; also through the plumette command line and its
// `java` driver step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "CommandLine.h"

#include "DesktopJavaLayer.h"
#include "DevServices.h"
#include "SystemBrowser.h"
#include "bridge/KEPManager.h"
#include "director/Director.h"
#include "integration/TestServer.h"
#include "support/RecordingBridgeListener.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;

namespace {

class JavaBridgeLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        devservices::mountDevServices(server.routes(), {});
        server.routes().set_keep_alive_max_count(1); // no kept-alive connection makes stop() wait
        ASSERT_TRUE(server.start());
        KEPManager::singleton()->resetState();
        listener.listen();
    }
    void TearDown() override {
        KEPManager::singleton()->setJavaLayer(nullptr);
        KEPManager::singleton()->resetState();
    }

    /// Logs in with that development token; frames run until the listener hears (bounded).
    void login(const std::string& token) {
        DesktopJavaLayer layer({token, server.url("/dev/graph"), "", ""}, browser);
        KEPManager::singleton()->setJavaLayer(&layer);
        KEPManager::singleton()->loginFB();
        for (int i = 0; i < 1000 && listener.heard.empty(); ++i) {
            engine::Director::instance().mainLoop(1.0f / 60, false);
            std::this_thread::sleep_for(5ms);
        }
        KEPManager::singleton()->setJavaLayer(nullptr);
    }

    engine::test::TestServer server;
    SystemBrowser browser{true};
    engine::test::RecordingBridgeListener listener;
};

TEST_F(JavaBridgeLoginTest, DevelopmentUserSignsInWithTheGraphsIdentity) {
    login("plumette-dev-token-chloe");
    EXPECT_EQ(listener.heard, std::vector<std::string>{"receiveMsg:LOGIN SUCCESS"});
    EXPECT_EQ(KEPManager::singleton()->getUserId(), "100003");
    EXPECT_EQ(KEPManager::singleton()->getUserName(), "Chloe Fern");
    EXPECT_EQ(KEPManager::singleton()->getAccessToken(), "plumette-dev-token-chloe");
}

TEST_F(JavaBridgeLoginTest, TokenTheGraphDoesNotKnowFails) {
    login("plumette-dev-token-nobody");
    EXPECT_EQ(listener.heard, std::vector<std::string>{"receiveMsg:LOGIN FAIL"});
    EXPECT_EQ(KEPManager::singleton()->getUserId(), "");
}

TEST_F(JavaBridgeLoginTest, DriverStepPrintsWhatTheListenerGot) {
    engine::test::TempDir dir;
    dir.write("java.script", "java loginFB\njava buyItem1\njava registerVorrel\n");
    ::setenv(DesktopJavaLayer::kDevTokenVariable, "plumette-dev-token-bruno", 1);
    ::setenv("PLUMETTE_GRAPH_URL", server.url("/dev/graph").c_str(), 1);
    std::ostringstream out, err;
    const int status = CommandLine::run({"--headless", "--content-dir", PLUMETTE_CONTENT_DIR, "--data-dir", dir.file("data"),
                                         "--server", "http://127.0.0.1:9", "--script", dir.file("java.script")},
                                        dir.path(), out, err);
    ::unsetenv(DesktopJavaLayer::kDevTokenVariable);
    ::unsetenv("PLUMETTE_GRAPH_URL");
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), "receiveMsg:LOGIN SUCCESS 100002 Bruno Pip\nonFailBuyItem\nno answer\n");
}

} // namespace
