// KEPConnect on a stand-in transport, a temporary settings store, a recording listener and
// captured log lines; back to a fresh state after every test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "director/Director.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/RecordingHttpClient.h"
#include "support/RecordingListener.h"
#include "support/TempDir.h"

namespace engine::test {

class ConnectFixture : public ::testing::Test {
protected:
    static constexpr const char* kServer = "http://game.test";
    static constexpr const char* kQuillo = "http://quillo.test/api/";
    static constexpr const char* kGuestToken = "guest-creation-token-0123456789ab";
    static constexpr const char* kSalt = "salt-of-thirty-two-ascii-chars!!";

    void SetUp() override {
        UserDefault::instance().setFilePath(dir.file("settings.txt"));
        connect = KEPConnect::singleton();
        restart();
    }
    /// A fresh client: offline, on the stand-in transport, this fixture's listener.
    void restart() {
        connect->resetState();
        DeploymentConfig config;
        config.serverUrl = kServer;
        config.quilloUrl = kQuillo;
        config.guestToken = kGuestToken;
        config.matchSalt = kSalt;
        connect->setDeployment(config);
        connect->setHttpClient(&http);
        connect->setListener(&listener);
    }
    void TearDown() override {
        connect->resetState();
        UserDefault::instance().flush(); // while the directory exists
        Director::instance().reset();    // the connection-error scene some tests leave
    }

    /// Hands `body` to the receive path as the reply to a request tagged `tag`.
    void receive(const std::string& tag, const std::string& body, bool arrived = true) {
        HttpResponse response;
        response.tag = tag;
        response.succeeded = arrived;
        response.body = body;
        response.error = arrived ? "" : "Connection refused";
        connect->onReceive(tag, response);
    }
    bool logged(const std::string& line) const {
        return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
    }
    bool loggedAnywhere(const std::string& text) const {
        return std::any_of(log.lines().begin(), log.lines().end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    TempDir dir;
    RecordingHttpClient http;
    RecordingListener listener;
    LogCapture log;
    KEPConnect* connect = nullptr;
};

} // namespace engine::test
