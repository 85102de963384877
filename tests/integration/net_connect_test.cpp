// KEPConnect over the real HTTP client against a cpp-httplib server on loopback answering
// canned replies: every request as the server receives it, guest and Facebook logins with
// the re-login, the listener changing or dying while a request is in flight, time-out,
// refused connection and unreadable replies.
#include "bridge/Md5.h"
#include "bridge/RandomString.h"
#include "director/Director.h"
#include "integration/ClosedPort.h"
#include "integration/Gate.h"
#include "integration/TestServer.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/RecordingListener.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// The same shape serves the handler's log and the expected column of the request table; both are
// brace-initialised, so the order method, path, body matters.
struct Received {
    std::string method, path, body;
};

// The test thread sends requests and pumps `deliverCompleted`, which is when a listener hears a
// reply; the server's handler runs on another thread. The two share `received` and `replies` under
// `mutex`, and `gate` lets a test hold one path's reply while it changes something.
class ConnectServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::instance().setFilePath(dir.file("settings.txt"));
        auto& r = server.routes();
        r.set_keep_alive_max_count(1); // no kept-alive connection makes stop() wait
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            std::string reply;
            {
                // Held for the log and the lookup only. It is released before the gate, so a test
                // can still call `reply` or `seen` while a request is being held.
                std::lock_guard lock(mutex);
                received.push_back({req.method, req.path, req.body});
                auto it = replies.find(req.path);
                // A path without a canned answer gets a bare success, so a test sets up only the
                // replies whose content matters to it.
                reply = it == replies.end() ? R"({"code":200})" : it->second;
            }
            if (req.path == heldPath) gate.pass();
            res.set_content(reply, "application/json");
        };
        r.Get(".*", answer);
        r.Post(".*", answer);
        ASSERT_TRUE(server.start());
        connect = KEPConnect::singleton();
        connect->resetState();
        DeploymentConfig config;
        config.serverUrl = server.url("");
        config.quilloUrl = server.url("/quillo/");
        config.guestToken = "guest-creation-token-0123456789ab";
        // The `reqEndMatch` row repeats this text at the front of the string it hashes, so the two
        // must change together.
        config.matchSalt = "salt-of-thirty-two-ascii-chars!!";
        connect->setDeployment(config);
        connect->setMode(0);
        connect->setListener(&listener);
    }
    void TearDown() override {
        // Comes first because a test may end early with a reply still held; `drain` would then use
        // up its whole wait on a request that cannot finish.
        gate.open();
        drain();
        connect->resetState();
        server.stop();
        UserDefault::instance().flush();
        Director::instance().reset();
    }

    // Replaces any earlier answer for `path`, which must equal the request's path exactly. It
    // applies from the next lookup on; a request already held at the gate keeps the reply it
    // picked up.
    void reply(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex);
        replies[path] = body;
    }
    // Returns a copy, so the caller can inspect it without the lock while the server goes on
    // recording.
    std::vector<Received> seen() {
        std::lock_guard lock(mutex);
        return received;
    }
    /// Delivers completions until `heard` reaches `count` things or the bounded wait ends.
    bool waitHeard(const RecordingListener& who, size_t count) {
        for (int i = 0; i < 1000; ++i) {
            HttpClient::instance().deliverCompleted();
            if (who.heard.size() >= count) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    /// Delivers until no request is outstanding (bounded).
    void drain() {
        // Running out of rounds is not reported, so a test that depends on everything being
        // finished checks `outstanding` itself.
        for (int i = 0; i < 1000 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
    }
    // The assertion leaves only this helper: an unknown name or bad arguments mark the test as
    // failed, but the caller carries on.
    void call(const std::string& name, const std::vector<std::string>& args) {
        std::string error;
        ASSERT_TRUE(connect->callByName(name, args, error)) << error;
    }

    // Declared first and so destroyed last, after the server and after `TearDown` has flushed the
    // settings file kept in it.
    TempDir dir;
    RecordingListener listener;
    TestServer server;
    Gate gate;
    // The handler reads this without the mutex, so set it before sending the request it should
    // hold.
    std::string heldPath = "/none"; ///< requests to this path wait for the gate
    std::mutex mutex;
    std::vector<Received> received;
    std::map<std::string, std::string> replies;
    KEPConnect* connect = nullptr;
};

TEST_F(ConnectServerTest, EveryRequestArrivesAsItsWireForm) {
    reply("/login.php", R"({"code":200,"guest_id":42,"player":{"player_id":"p-42"}})");
    reply("/quillo/login/mika/" + md5("pw") + "/0/412", R"({"code":1,"username":"mika","token":"qt"})");
    reply("/quillo/register_post/", R"({"code":1})");
    reply("/buyitem.php", R"({"code":200,"description":"Success"})");
    UserDefault::instance().setIntegerForKey("guestId", 42);
    // Seeding twice with the same value makes the first draw repeatable: the nonce is drawn here
    // to build the expected body, then the generator is rewound so `reqEndMatch` draws the same
    // one. Another draw from this generator in between would break the match.
    srand48(11);
    const std::string nonce = RandomString(32);
    srand48(11);
    connect->setNonceSource([] { return RandomString(32); }); // the seeded draws, to know the nonce
    // Left without its closing brace, so each row can append its own fields and close the object.
    const std::string G = R"({"method":"guest","guest_id":42)";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Received expected;
    } cases[] = {
        {"reqLoginAsGuest", {}, {"POST", "/login.php", G + "}"}},
        {"reqVersion", {}, {"GET", "/version.php", ""}},
        {"reqDressList", {}, {"GET", "/listdress.php", ""}},
        {"reqUpdate", {"3", "0", "12"}, {"POST", "/updateplayer.php", G + R"(,"chibi_id":3,"pet_id":12})"}},
        {"reqUpdateChibi", {"1", "0", "3", "0", "5", "0", "7", "0", "30"}, {"POST", "/updatechibi.php",
         G + R"(,"chibi":{"1":"1","2":"0","3":"3","4":"0","5":"5","6":"0","7":"7","8":"0","9":"30"}})"}},
        {"reqBuyDress", {"14"}, {"POST", "/updatedress.php", G + R"(,"dress_id":14})"}},
        {"reqBuyItem", {"3", "rc\\pt"}, {"POST", "/buyitem.php", G + R"(,"buy_item":3,"store":"vorrelpay","receipt":"rc\\pt"})"}},
        {"reqBuyItemQuillo", {"mika", "qt", "2"}, {"POST", "/buyitem.php",
         G + R"(,"buy_item":2,"store":"quillo","quillo_token":"qt"})"}},
        {"reqStartMatch", {"4", "21", "0", "1", "0", "1"}, {"POST", "/startmatch.php",
         G + R"(,"chibi_id":4,"pet_id":21,"use_powerup1":0,"use_powerup2":1,"use_powerup3":0,"use_powerup4":1})"}},
        {"reqEndMatch", {"lose", "23", "13", "5", "800", "0"}, {"POST", "/endmatch.php",
         G + R"(,"pet_id":5,"result":"lose","monster_id":23,"level_complete":13,"score":800,"nonce":")" + nonce +
             R"(","hash":")" + md5("salt-of-thirty-two-ascii-chars!!-lose-23-13-5-800-0-" + nonce) + "\"}"}},
        {"reqLoginByQuillo", {"mika", "pw"}, {"GET", "/quillo/login/mika/" + md5("pw") + "/0/412", ""}},
        {"reqRegisterByQuillo", {"mi ka", "p w", "m@x"}, {"POST", "/quillo/register_post/",
         "username=mi+ka&password=p+w&email=m%40x"}},
        {"reqLoginByFacebook", {"fb-token-1"}, {"POST", "/login.php", R"({"method":"fb","token":"fb-token-1"})"}},
        {"reqLeaderboards", {"23"}, {"POST", "/highscore.php",
         R"({"method":"fb","token":"fb-token-1","level_complete":"23"})"}},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        call(c.name, c.args);
        ASSERT_TRUE(waitHeard(listener, ++n)) << c.name;
        EXPECT_EQ(listener.heard.back(), "success") << c.name;
        const auto got = seen();
        // An exact count, so a call that sent an additional request would fail here.
        ASSERT_EQ(got.size(), n) << c.name;
        EXPECT_EQ(got.back().method, c.expected.method) << c.name;
        EXPECT_EQ(got.back().path, c.expected.path) << c.name;
        EXPECT_EQ(got.back().body, c.expected.body) << c.name;
    }
    EXPECT_EQ(UserDefault::instance().getStringForKey("guestPlayerId"), "p-42");
    EXPECT_EQ(connect->getQuilloToken(), "qt");
}

TEST_F(ConnectServerTest, ARefusedFacebookLoginIsRetriedOnceAsARelogin) {
    reply("/login.php", R"({"code":403,"err_msg":"no such player"})");
    reply("/createplayer.php", R"({"code":200,"player":{"fbname":"Mika Sato","gold":"10"}})");
    connect->reqLoginByFacebook("fb-token-1");
    ASSERT_TRUE(waitHeard(listener, 1));
    // Pumps on after the first callback, so a second callback or a third request would show up in
    // the checks below.
    drain();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"success"}));
    const auto got = seen();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].path, "/createplayer.php");
    EXPECT_EQ(got[1].body, R"({"method":"fb","token":"fb-token-1"})");
    EXPECT_EQ(connect->getPlayerString("fbname"), "Mika Sato");
}

TEST_F(ConnectServerTest, TheListenerSetWhenTheReplyArrivesHearsIt) {
    heldPath = "/updatedress.php";
    reply(heldPath, R"({"code":200,"player":{"gold":"75"}})");
    RecordingListener second;
    connect->reqBuyDress(3);
    // Once the request has reached the server, the listener is swapped with the reply certainly
    // still pending.
    ASSERT_TRUE(gate.waitForArrivals(1));
    connect->setListener(&second);
    gate.open();
    ASSERT_TRUE(waitHeard(second, 1));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"success"}));
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(connect->getPlayerInt("gold"), 75);
}

TEST_F(ConnectServerTest, AListenerDestroyedInFlightIsNeverCalled) {
    heldPath = "/updatedress.php";
    reply(heldPath, R"({"code":200,"player":{"gold":"76"}})");
    auto doomed = std::make_unique<RecordingListener>();
    connect->setListener(doomed.get());
    connect->reqBuyDress(3);
    ASSERT_TRUE(gate.waitForArrivals(1));
    doomed.reset(); // ASan reports it if the reply still reaches the dead listener
    gate.open();
    // With no listener left there is nothing to count, so the wait is for the request itself to
    // finish.
    drain();
    EXPECT_EQ(HttpClient::instance().outstanding(), 0u);
    EXPECT_EQ(connect->getPlayerInt("gold"), 76) << "the reply was still read";
    EXPECT_EQ(connect->getListener(), nullptr);
}

TEST_F(ConnectServerTest, TransportFailuresReportRequestFailed) {
    heldPath = "/startmatch.php";
    // The read limit of 300 ms ends the held request well inside the roughly 5 s that `waitHeard`
    // allows.
    connect->setTimeouts(2000, 300);
    connect->reqStartMatch(1, 1, 0, 0, 0, 0); // held past the read time-out
    ASSERT_TRUE(waitHeard(listener, 1));
    EXPECT_EQ(listener.heard.back(), "error: Request failed");
    EXPECT_TRUE(Director::instance().isChangingScene()) << "the connection-error scene comes";
    gate.open();

    ClosedPort closed;
    DeploymentConfig config = connect->getDeployment();
    config.serverUrl = closed.url("");
    connect->setDeployment(config);
    // Clears the scene change the first failure left pending; otherwise the last check would see
    // that one.
    Director::instance().reset();
    connect->reqVersion();
    ASSERT_TRUE(waitHeard(listener, 2));
    EXPECT_EQ(listener.heard.back(), "error: Request failed");
    EXPECT_FALSE(Director::instance().isChangingScene()) << "a failed version request keeps the scene";
}

TEST_F(ConnectServerTest, UnreadableRepliesReportRequestFailed) {
    // In turn: nothing, not JSON, a code that is a string, an array instead of an object, and a
    // good code beside pets of the wrong type.
    const char* bodies[] = {"", "<html>Bad gateway</html>", R"({"code":"200"})", "[]", R"({"code":200,"pets":5})"};
    size_t n = 0;
    for (const char* body : bodies) {
        reply("/updateplayer.php", body);
        connect->reqUpdate(1, 0, 1);
        ASSERT_TRUE(waitHeard(listener, ++n)) << body;
        EXPECT_EQ(listener.heard.back(), "error: Request failed") << body;
    }
}

} // namespace
} // namespace engine::test
