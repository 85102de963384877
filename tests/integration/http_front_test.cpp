// The HTTP front against real clients on bare sockets: slow heads and bodies are cut at their
// deadlines while others are answered at once, a body above the cap is refused unread and a
// chunked one dropped, one connection past the cap is answered "server busy", refusals say
// what they are and reach the access log, and stop() does not wait out idle connections.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <atomic>
#include <fstream>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "integration/RawClient.h"
#include "integration/ServerHarness.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kVersion = "GET /version.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

ServerHarness::Setup withTuning(void (*change)(ServerTuning&)) {
    ServerHarness::Setup setup;
    change(setup.tuning);
    return setup;
}

/// A refusal's words; empty when the reply is none or not JSON.
std::string refusalText(const RawClient::Reply& reply) {
    return reply.body.is_object() ? reply.body.value("err_msg", "") : "";
}

/// The resident memory of this process, in KiB (the server runs in it).
long residentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

/// Standard error sent to a file while it lives (the access log's lines).
class StderrToFile {
public:
    explicit StderrToFile(const std::string& path)
        : saved_(::dup(STDERR_FILENO)), file_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)), path_(path) {
        ::dup2(file_, STDERR_FILENO);
    }
    ~StderrToFile() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        ::close(file_);
    }
    /// True once a line holding `text` was written (waiting a bounded while).
    bool logged(const std::string& text) const {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(path_);
            for (std::string line; std::getline(in, line);)
                if (line.find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

private:
    int saved_, file_;
    std::string path_;
};

TEST(HttpFront, HeadersTrickledALineAtATimeHoldNoOneAndAreCutAtTheirDeadline) {
    ServerHarness server(withTuning([](ServerTuning& t) { t.headDeadline = 1500ms; }));
    ASSERT_TRUE(server.started());
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(slow.back()->send("GET /version.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        for (int line = 0; trickling; ++line) {
            for (auto& c : slow) c->send("X-Slow-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(200ms);
        }
    });
    const ServerAnswer version = server.get("/version.php"); // the client library's own timeout bounds the wait
    EXPECT_EQ(version.status, 200) << "answered while 64 heads trickle in";
    const auto until = RawClient::Clock::now() + 20s; // one generous bound for all of them
    const auto left = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(until - RawClient::Clock::now()); };
    int cut = 0;
    for (auto& c : slow) {
        const RawClient::Reply reply = c->readReply(left());
        cut += reply.status == 408 && refusalText(reply) == "request timed out" && c->closedByServer(left());
    }
    EXPECT_EQ(cut, 64) << "each slow head is answered 408 and closed";
    trickling = false;
    trickle.join();
}

TEST(HttpFront, ABodyDeclaredAboveTheCapIsRefusedUnreadAndAChunkedOneDropped) {
    // A body deadline longer than the replies' wait: a server that waited for the body would fail.
    ServerHarness server(withTuning([](ServerTuning& t) { t.bodyDeadline = 60s; }));
    ASSERT_TRUE(server.started());
    const std::string huge = "POST /login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                             "Content-Length: 1073741824\r\n";
    const long before = residentKib();
    const struct {
        std::string head;
        size_t bodySent;
    } cases[] = {
        {huge + "\r\n", 0},                               // the body has not come yet
        {huge + "\r\n", 16u << 20},                       // as much as the kernel takes
        {huge + "Expect: 100-continue\r\n\r\n", 0},     // refused instead of "100 Continue"
    };
    for (const auto& c : cases) {
        RawClient client(server.port());
        ASSERT_TRUE(client.send(c.head));
        client.sendWhileTaken(c.bodySent);
        const RawClient::Reply refused = client.readReply();
        EXPECT_EQ(refused.status, 413) << c.head << c.bodySent;
        EXPECT_EQ(refusalText(refused), "body too large");
        EXPECT_NE(refused.head.find("Connection: close"), std::string::npos);
        EXPECT_TRUE(client.closedByServer());
    }
    EXPECT_LT(residentKib() - before, 32 * 1024) << "no body was taken into memory";

    const std::string guest = std::string(R"({"method":"guest","token":")") + ServerHarness::kGuestToken + "\"}";
    const auto chunked = [](const std::string& body, size_t chunks) {
        std::string bytes = "POST /createplayer.php HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", body.size());
        for (size_t i = 0; i < chunks; ++i) bytes += size + body + "\r\n";
        return bytes + "0\r\n\r\n";
    };
    {
        RawClient small(server.port());
        ASSERT_TRUE(small.send(chunked(guest, 1)));
        EXPECT_EQ(small.readReply().status, 200) << "a chunked body under the cap reaches its endpoint";
    }
    RawClient large(server.port());
    large.send(chunked(std::string(8192, ' '), 10)); // 80 KiB of spaces: past the 64 KiB cap
    const RawClient::Reply dropped = large.readReply();
    EXPECT_EQ(dropped.status, 413);
    EXPECT_EQ(refusalText(dropped), "body too large");
    EXPECT_TRUE(large.closedByServer());
}

TEST(HttpFront, ABodyAskedForWithExpectContinueAndPipelinedRequestsAreServed) {
    ServerHarness server;
    ASSERT_TRUE(server.started());
    RawClient client(server.port());
    const std::string guest = std::string(R"({"method":"guest","token":")") + ServerHarness::kGuestToken + "\"}";
    ASSERT_TRUE(client.send("POST /createplayer.php HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
                            "Content-Length: " + std::to_string(guest.size()) + "\r\n\r\n"));
    EXPECT_EQ(client.readReply().status, 100) << "the server asks for the body before it waits for it";
    ASSERT_TRUE(client.send(guest));
    EXPECT_EQ(client.readReply().status, 200);
    ASSERT_TRUE(client.send(std::string(kVersion) + kVersion + kVersion)); // three requests in one go
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.readReply().status, 200) << i;
}

TEST(HttpFront, ABodyThatStopsComingIsCutAtItsDeadline) {
    ServerHarness server(withTuning([](ServerTuning& t) { t.bodyDeadline = 500ms; }));
    ASSERT_TRUE(server.started());
    RawClient client(server.port());
    ASSERT_TRUE(client.send("POST /login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"method\":"));
    const RawClient::Reply cut = client.readReply();
    EXPECT_EQ(cut.status, 408);
    EXPECT_EQ(refusalText(cut), "request timed out");
    EXPECT_TRUE(client.closedByServer());
}

TEST(HttpFront, OneConnectionPastTheCapIsAnsweredServerBusyWhileTheOthersAreServed) {
    ServerHarness server(withTuning([](ServerTuning& t) { t.maxConnections = 4; }));
    ASSERT_TRUE(server.started());
    TempDir logDir;
    StderrToFile log(logDir.file("access.log"));
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(held.back()->send(kVersion));
        ASSERT_EQ(held.back()->readReply().status, 200); // now kept alive on the server's four threads
    }
    RawClient past(server.port());
    const RawClient::Reply busy = past.readReply(); // answered before it asks anything
    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.body, (nlohmann::json{{"code", 503}, {"err_msg", "server busy"}}));
    EXPECT_TRUE(past.closedByServer());
    EXPECT_TRUE(log.logged("- - 503"));

    ASSERT_TRUE(held[0]->send(kVersion));
    EXPECT_EQ(held[0]->readReply().status, 200) << "the connections within the cap are still served";

    held[3].reset(); // one leaves: a newcomer is served once the server has seen it go
    int status = 0;
    for (int attempt = 0; attempt < 200 && status != 200; ++attempt) {
        RawClient next(server.port());
        next.send(kVersion);
        status = next.readReply().status;
        if (status != 200) std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(status, 200);
}

TEST(HttpFront, RefusalsSayWhatTheyAreAndReachTheAccessLog) {
    ServerHarness server;
    ASSERT_TRUE(server.started());
    TempDir logDir;
    StderrToFile log(logDir.file("access.log"));
    const struct {
        std::string request;
        int status;
        const char* text;
    } cases[] = {
        {"GET /nothing.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 404, "no such endpoint"},
        {"NONSENSE\r\n\r\n", 400, "bad request"},
        {"GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 414, "path too long"},
        {"GET /version.php HTTP/1.1\r\nX-Big: " + std::string(40000, 'b') + "\r\n\r\n", 431, "headers too large"},
        {"POST /login.php HTTP/1.1\r\nContent-Length: 70000\r\n\r\n", 413, "body too large"},
    };
    for (const auto& c : cases) {
        RawClient client(server.port());
        ASSERT_TRUE(client.send(c.request));
        const RawClient::Reply reply = client.readReply();
        EXPECT_EQ(reply.status, c.status) << c.text;
        EXPECT_EQ(reply.body, (nlohmann::json{{"code", c.status}, {"err_msg", c.text}})) << c.text;
    }
    EXPECT_TRUE(log.logged("GET /nothing.php 404"));
    EXPECT_TRUE(log.logged("POST /login.php 413"));
    EXPECT_TRUE(log.logged(" 431 "));
}

TEST(HttpFront, StopDoesNotWaitOutIdleKeptAliveConnections) {
    ServerHarness server(withTuning([](ServerTuning& t) { t.idleTimeout = 60s; }));
    ASSERT_TRUE(server.started());
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(idle.back()->send(kVersion));
        ASSERT_EQ(idle.back()->readReply().status, 200);
    }
    auto restarted = std::async(std::launch::async, [&] { server.restart(); });
    ASSERT_EQ(restarted.wait_for(10s), std::future_status::ready) << "stop() waited for idle clients";
    for (auto& c : idle) EXPECT_TRUE(c->closedByServer());
    EXPECT_EQ(server.get("/version.php").status, 200);
}

} // namespace
} // namespace engine::test
