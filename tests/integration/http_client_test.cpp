// CurlHttpClient against a real cpp-httplib server on loopback: replies and their bodies,
// status codes and tags; delivery only inside deliverCompleted(); transport failures
// (refused, time-out, connection closed mid-reply); cancel; shutdown with requests in
// flight; many requests at once; and the director delivering at the start of a frame.
#include "director/Director.h"
#include "integration/ClosedPort.h"
#include "integration/Gate.h"
#include "integration/TestServer.h"
#include "net/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::ClosedPort;
using test::Gate;
using test::TestServer;

// Checks the HTTP client from outside by sending requests to a loopback server and looking at what
// its callbacks receive. A request runs in the background, its reply waits inside the client, and
// deliverCompleted() hands it over on the test's own thread. Simple cases go through roundTrip(),
// which takes all these steps at once; tests of delivery, cancelling and shutdown take them one by
// one. Gates in the server's handlers hold a reply back, so that a test can act while a request is
// certainly in flight.
HttpRequest get(const std::string& url, const std::string& tag = "") {
    HttpRequest r;
    r.url = url;
    r.tag = tag;
    return r;
}

// Sets no content type; a caller with a large body has to add one.
HttpRequest post(const std::string& url, const std::string& body, const std::string& tag = "") {
    HttpRequest r = get(url, tag);
    r.method = HttpRequest::Method::Post;
    r.body = body;
    return r;
}

// Sends one request, waits for its reply and delivers it; the response it was given.
HttpResponse roundTrip(CurlHttpClient& client, HttpRequest request) {
    HttpResponse got;
    int calls = 0;
    client.send(std::move(request), [&](const HttpResponse& r) {
        got = r;
        ++calls;
    });
    EXPECT_TRUE(client.waitForCompleted(1, 10s));
    // The callback runs inside this call, so got is filled before the function returns. If no
    // reply came in time it keeps its default values.
    client.deliverCompleted();
    EXPECT_EQ(calls, 1);
    return got;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            // Written on a server thread and read by the test only after the reply has been
            // delivered.
            seenHeader = req.get_header_value("X-Plumette");
            // The length is given because of the zero byte in the middle: 2 letters, the zero, 5
            // letters and 0xff make 9 bytes, where a plain C string would end after "hi".
            res.set_content(std::string("hi\0there\xff", 9), "application/octet-stream");
        });
        r.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            receivedBody = req.body;
            res.set_content(req.body, "application/octet-stream");
        });
        r.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204) res.set_content("status body", "text/plain"); // 204 has no body
        });
        r.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Far longer than the 100 ms read time-out of the test that asks for it.
            std::this_thread::sleep_for(600ms);
            res.set_content("late", "text/plain");
        });
        r.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // Promises 1000 bytes, sends 10, then the server drops the connection.
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                // Returning false gives up the transfer, which leaves the client 990 of the
                // promised 1000 bytes short.
                return false;
            });
        });
        r.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            // The handler, and the server thread with it, stays here until the test opens the
            // gate.
            gate.pass();
            res.set_content("released", "text/plain");
        });
        r.Get("/tag", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("i"), "text/plain");
        });
        r.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 's'), "application/octet-stream");
        });
        r.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]); // no length announced
            res.set_chunked_content_provider("application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
                // The provider is called again and again with the bytes sent so far; at the total
                // it must say that it is done, since no length tells the client where the body
                // ends.
                if (offset == total) {
                    sink.done();
                    return true;
                }
                // At most 1000 bytes a time, so a body of 5000 arrives in five chunks and a cap of
                // 4999 is passed only in the last one.
                const std::string chunk(std::min<size_t>(1000, total - offset), 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        r.Get("/stream", [this](const httplib::Request& req, httplib::Response& res) {
            // Two halves; the second waits at the gate, so a test sees the transfer midway.
            Gate& held = streamGates[req.has_param("chunked") ? 1 : 0];
            // The provider runs after this handler has returned. That works because held refers to
            // a gate of the fixture and not to a local object.
            auto half = [&held](size_t offset, httplib::DataSink& sink) {
                // The first call, at offset 0, goes straight through; the second, at 65536, waits.
                if (offset == kHalf) held.pass();
                const std::string bytes(kHalf, 'p');
                return sink.write(bytes.data(), bytes.size());
            };
            if (req.has_param("chunked")) {
                res.set_chunked_content_provider("application/octet-stream", [half](size_t offset, httplib::DataSink& sink) {
                    // Offsets 0 and 65536 send a half each; at 131072 both are out and the body is
                    // closed.
                    if (offset < 2 * kHalf) return half(offset, sink);
                    sink.done();
                    return true;
                });
            } else {
                res.set_content_provider(2 * kHalf, "application/octet-stream",
                                         [half](size_t offset, size_t, httplib::DataSink& sink) { return half(offset, sink); });
            }
        });
        // Started last, so no request can arrive before the routes are in place.
        ASSERT_TRUE(server.start());
    }

    static constexpr size_t kHalf = 64 * 1024;

    TestServer server{128};
    Gate gate;
    Gate streamGates[2]; // "/stream" and "/stream?chunked=1"
    std::string seenHeader;
    std::string receivedBody;
    // Declared last and so destroyed first: its requests are given up while the gates and the
    // server still exist.
    CurlHttpClient client;
};

TEST_F(HttpClientTest, GetHandsBackStatusBodyAndTag) {
    HttpRequest request = get(server.url("/hello"), "greeting");
    // Each header is one whole "Name: value" line.
    request.headers = {"X-Plumette: bead"};
    const HttpResponse r = roundTrip(client, request);
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, std::string("hi\0there\xff", 9));
    EXPECT_EQ(r.tag, "greeting");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(seenHeader, "bead");
}

TEST_F(HttpClientTest, PostBodyArrivesByteForByte) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 rng(3);
    std::string large(200 * 1024, '\0');
    for (char& c : large) c = static_cast<char>(rng());
    // An empty body, a single zero byte, ordinary JSON and 200 KiB of random bytes: the edge cases
    // for code that might treat a body as text or send it in one piece.
    const std::string bodies[] = {"", std::string(1, '\0'), "{\"code\":200}", large};
    for (const auto& body : bodies) {
        HttpRequest request = post(server.url("/echo"), body, "post");
        // Not libcurl's default form type, which the server caps at 8 KiB.
        request.headers = {"Content-Type: application/octet-stream"};
        const HttpResponse r = roundTrip(client, request);
        EXPECT_TRUE(r.succeeded) << r.error;
        EXPECT_EQ(r.statusCode, 200);
        EXPECT_EQ(receivedBody.size(), body.size());
        // Compared inside EXPECT_TRUE so that a failure prints the size and not 200 KiB of raw
        // bytes.
        EXPECT_TRUE(receivedBody == body) << "body of " << body.size() << " bytes differs on the server";
        EXPECT_TRUE(r.body == body) << "echo of " << body.size() << " bytes differs";
    }
}

// Here succeeded means that a reply came in, not that the server was pleased: 404 and 503 count as
// well, and 302 is handed back as it is.
TEST_F(HttpClientTest, AnyStatusCodeIsAReply) {
    for (int status : {200, 201, 204, 302, 400, 404, 500, 503}) {
        const HttpResponse r = roundTrip(client, get(server.url("/status/" + std::to_string(status)), "s"));
        EXPECT_TRUE(r.succeeded) << status << ": " << r.error;
        EXPECT_EQ(r.statusCode, status);
        EXPECT_EQ(r.body, status == 204 ? "" : "status body") << status;
        EXPECT_EQ(r.tag, "s");
    }
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsideDeliverCompletedOnTheCallingThread) {
    int calls = 0;
    std::thread::id ranOn;
    // The callback notes its thread, because running at the right time on a worker would still be
    // wrong for code that touches the scene.
    client.send(get(server.url("/hello")), [&](const HttpResponse&) {
        ++calls;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_EQ(client.outstanding(), 1u);
    ASSERT_TRUE(client.waitForCompleted(1, 10s));
    std::this_thread::sleep_for(20ms); // a worker that ran callbacks itself would do so now
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.outstanding(), 1u); // finished but not yet delivered
    client.deliverCompleted();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(client.outstanding(), 0u);
    // A second delivery finds nothing, so a callback cannot run twice.
    client.deliverCompleted();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
    std::vector<std::string> bodies;
    client.send(get(server.url("/tag?i=first")), [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        // Sends from inside deliverCompleted(), so the client must not hold a lock there that
        // send() needs, nor be upset by a new request while it goes through the finished ones.
        client.send(get(server.url("/tag?i=second")), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    // Two rounds are needed: the first delivers "first" and thereby sends "second", the next
    // delivers that one.
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(client.waitForCompleted(1, 10s));
        client.deliverCompleted();
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HttpClientTest, TransportFailuresHandBackTheErrorAndNoReply) {
    ClosedPort closed;
    ASSERT_GT(closed.port(), 0);
    struct Case {
        const char* name;
        HttpRequest request;
        const char* errorPart; // libcurl's wording for this kind of failure
    };
    HttpRequest slow = get(server.url("/slow"), "slow");
    // The server answers after 600 ms, so 100 ms is certain to run out first.
    slow.readTimeoutMs = 100;
    // Only part of libcurl's message is compared; "onnect" fits both "Connect" and "connect".
    const Case cases[] = {
        {"refused", get(closed.url("/x"), "refused"), "onnect"},
        {"read time-out", slow, "timed out"},
        {"closed mid-reply", get(server.url("/truncated"), "truncated"), "990 bytes remaining"},
        {"malformed url", get("http://[::1", "bad"), "URL"},
    };
    for (const auto& c : cases) {
        const HttpResponse r = roundTrip(client, c.request);
        EXPECT_FALSE(r.succeeded) << c.name;
        // A failure shows no trace of a partial reply: in the truncated case a status and 10 bytes
        // had already come in, yet status and body stay empty. Only the tag still tells which
        // request it was.
        EXPECT_EQ(r.statusCode, 0) << c.name;
        EXPECT_EQ(r.body, "") << c.name;
        EXPECT_EQ(r.tag, c.request.tag) << c.name;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST_F(HttpClientTest, AReplyLongerThanItsCapFailsWithAnErrorAndNoBody) {
    // One byte more than a request allows when it sets no cap of its own.
    const size_t overDefault = HttpRequest::kDefaultMaxBodyBytes + 1;
    const struct {
        std::string path;
        size_t cap;
        bool taken;
    } cases[] = {
        {"/sized/5000", 4999, false}, // refused on the announced length
        {"/sized/5000", 5000, true},
        {"/chunked/5000", 4999, false}, // no length: stopped as the bytes pass the cap
        {"/chunked/5000", 5000, true},
        {"/sized/" + std::to_string(overDefault), HttpRequest::kDefaultMaxBodyBytes, false},
    };
    for (const auto& c : cases) {
        HttpRequest request = get(server.url(c.path), "capped");
        request.maxBodyBytes = c.cap;
        const HttpResponse r = roundTrip(client, request);
        const std::string label = c.path + " cap " + std::to_string(c.cap);
        EXPECT_EQ(r.succeeded, c.taken) << label;
        EXPECT_EQ(r.body.size(), c.taken ? 5000u : 0u) << label;
        EXPECT_EQ(r.statusCode, c.taken ? 200 : 0) << label;
        EXPECT_EQ(r.tag, "capped") << label;
        // The message names the cap and not the reply's length, for example "reply longer than
        // 4999 bytes".
        EXPECT_EQ(r.error, c.taken ? "" : "reply longer than " + std::to_string(c.cap) + " bytes") << label;
    }
}

// Bounded wait for a condition another thread makes true; false when it never does.
template <class Condition>
bool eventually(Condition condition) {
    // At least 5 s in steps of 1 ms, with one last look after the final sleep.
    for (int i = 0; i < 5000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

TEST_F(HttpClientTest, ProgressCountsTheBytesReceivedOfTheAnnouncedLength) {
    const struct {
        std::string path;
        uint64_t total; // what the server announced, 0 for none
        Gate& gate;
    } cases[] = {{"/stream", 2 * kHalf, streamGates[0]}, {"/stream?chunked=1", 0, streamGates[1]}};
    // Each path has its own gate, so opening it for the first case does not let the second case's
    // reply through.
    for (const auto& c : cases) {
        HttpResponse got;
        const auto id = client.send(get(server.url(c.path)), [&](const HttpResponse& r) { got = r; });
        ASSERT_TRUE(c.gate.waitForArrivals(1)) << c.path; // the first half is on its way, the second held
        // Polled, because the arrival at the gate shows that the server has written the first
        // half, not that the client has counted it yet.
        EXPECT_TRUE(eventually([&] { return client.progress(id).received >= kHalf; })) << c.path;
        // The second half is still held, so the count has to stay below 131072.
        EXPECT_LT(client.progress(id).received, 2 * kHalf) << c.path;
        EXPECT_EQ(client.progress(id).total, c.total) << c.path;

        c.gate.open();
        ASSERT_TRUE(client.waitForCompleted(1, 10s)) << c.path;
        EXPECT_TRUE(eventually([&] { return client.progress(id).received >= 2 * kHalf; })) << c.path;
        client.deliverCompleted();
        EXPECT_EQ(got.body.size(), 2 * kHalf) << c.path;
        // Progress lives only as long as the request does; afterwards its id reads as zero, just
        // like one that was never sent.
        EXPECT_EQ(client.progress(id).received, 0u) << c.path << ": forgotten once delivered";
    }
    EXPECT_EQ(client.progress(987654).total, 0u);
}

TEST_F(HttpClientTest, CancelDropsTheCallbackOfAFinishedOrRunningRequest) {
    std::vector<std::string> delivered;
    auto record = [&](const HttpResponse& r) { delivered.push_back(r.tag); };
    const auto finished = client.send(get(server.url("/hello"), "finished"), record);
    client.send(get(server.url("/hello"), "kept"), record);
    // Both replies are in but undelivered, so cancelling "finished" below tests a reply that is
    // already waiting, while "running" is still held in its handler.
    ASSERT_TRUE(client.waitForCompleted(2, 10s));
    const auto running = client.send(get(server.url("/hold"), "running"), record);
    ASSERT_TRUE(gate.waitForArrivals(1));

    client.cancel(finished);
    client.cancel(running);
    client.cancel(running); // twice, and an id never sent: no effect
    client.cancel(987654);
    // Of the three requests only "kept" is left; a cancelled one stops counting at once, even if
    // its transfer is still going on.
    EXPECT_EQ(client.outstanding(), 1u);
    gate.open();
    client.send(get(server.url("/hello"), "after"), record);
    // The cancelled running request may still finish, before or after "after" does; only
    // "kept" and "after" ever reach a callback.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (client.outstanding() > 0 && std::chrono::steady_clock::now() < deadline) {
        // The result does not matter here: the short wait only paces the loop, so that it comes
        // back to check the deadline.
        client.waitForCompleted(1, 100ms);
        client.deliverCompleted();
    }
    // "kept" comes first because its reply was already waiting when "after" was sent.
    EXPECT_EQ(delivered, (std::vector<std::string>{"kept", "after"}));
    EXPECT_EQ(client.outstanding(), 0u);
}

TEST_F(HttpClientTest, ACallbackMayCancelAReplyOfTheSameBatch) {
    int calls = 0;
    // Both ids exist before either callback is made, since each callback captures the other's.
    // They are read only during delivery, when both have been set.
    HttpClient::RequestId a = 0, b = 0;
    a = client.send(get(server.url("/hello")), [&](const HttpResponse&) {
        ++calls;
        client.cancel(b);
    });
    b = client.send(get(server.url("/hello")), [&](const HttpResponse&) {
        ++calls;
        client.cancel(a);
    });
    ASSERT_TRUE(client.waitForCompleted(2, 10s));
    client.deliverCompleted();
    // Whichever reply comes first cancels the other, so exactly one callback runs in either order.
    // The client therefore has to check for a cancel before each callback, not once for the batch.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.outstanding(), 0u);
}

TEST_F(HttpClientTest, ShutdownWithRequestsInFlightRunsNoCallbackAndReleasesThem) {
    // Each callback holds a copy, so a use count back at 1 proves that the client has destroyed
    // them all and not merely left them uncalled.
    auto token = std::make_shared<int>(0); // held by every callback
    int calls = 0;
    for (int i = 0; i < 5; ++i) client.send(get(server.url("/hold")), [&calls, token](const HttpResponse&) { ++calls; });
    client.send(get(server.url("/hello")), [&calls, token](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(gate.waitForArrivals(5));
    // Now both kinds are present: five requests in flight and one reply waiting for delivery.
    ASSERT_TRUE(client.waitForCompleted(1, 10s)); // "/hello" waits for delivery

    client.shutdown();
    EXPECT_EQ(gate.left(), 0); // returned without waiting for the held replies
    EXPECT_EQ(token.use_count(), 1) << "callbacks not destroyed";
    EXPECT_EQ(client.outstanding(), 0u);
    client.deliverCompleted();
    // After shutdown send() refuses the request and returns 0, which is no valid id.
    EXPECT_EQ(client.send(get(server.url("/hello")), [&calls](const HttpResponse&) { ++calls; }), 0u);
    client.cancel(1);
    client.shutdown(); // twice is fine
    // Lets the five handlers go, so that the server can finish; the delivery after it shows that
    // their late replies reach nobody.
    gate.open();
    client.deliverCompleted();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientWithRequestsInFlightIsSafe) {
    auto token = std::make_shared<int>(0);
    {
        // The inner scope ends with three requests held at the gate, so the destructor alone has
        // to give them up and release their callbacks.
        CurlHttpClient scoped;
        for (int i = 0; i < 3; ++i) scoped.send(get(server.url("/hold")), [token](const HttpResponse&) { ADD_FAILURE(); });
        ASSERT_TRUE(gate.waitForArrivals(3));
    }
    EXPECT_EQ(token.use_count(), 1);
    // The handlers are still waiting at the gate, and the server could not stop with them there.
    gate.open();
}

TEST_F(HttpClientTest, ManyConcurrentRequestsAreEachDeliveredOnce) {
    constexpr int kRequests = 100;
    std::map<std::string, int> calls;
    std::map<std::string, std::string> bodies;
    for (int i = 0; i < kRequests; ++i) {
        const std::string tag = "r" + std::to_string(i);
        // The same text goes into the address and the tag, so a body handed to the wrong request
        // shows up as a mismatch below.
        client.send(get(server.url("/tag?i=" + tag), tag), [&](const HttpResponse& r) {
            ++calls[r.tag];
            bodies[r.tag] = r.body;
        });
    }
    EXPECT_EQ(client.outstanding(), static_cast<size_t>(kRequests));
    ASSERT_TRUE(client.waitForCompleted(kRequests, 20s));
    client.deliverCompleted();
    // The second call would raise a count to 2 if a reply stayed in the queue after its delivery.
    client.deliverCompleted();
    ASSERT_EQ(calls.size(), static_cast<size_t>(kRequests));
    for (const auto& [tag, count] : calls) {
        EXPECT_EQ(count, 1) << tag;
        EXPECT_EQ(bodies[tag], tag);
    }
    EXPECT_EQ(client.outstanding(), 0u);
}

// The process-wide client: nothing creates it but instance(), and the director's frame
// delivers its completions. The one test here that uses instance().
TEST_F(HttpClientTest, TheDirectorDeliversTheProcessClientsCompletionsEachFrame) {
    Director& director = Director::instance();
    // Checked while nothing has made it yet: ctest runs each test alone, the whole binary in
    // one process runs tests that made it before this one.
    const bool madeBefore = HttpClient::existing() != nullptr;
    // A frame run before anything asked for the client must cope with there being none.
    director.mainLoop(0, false);
    if (!madeBefore) {
        EXPECT_EQ(HttpClient::existing(), nullptr) << "a frame must not create the client";
    }

    HttpClient& shared = HttpClient::instance();
    EXPECT_EQ(HttpClient::existing(), &shared);
    std::string body;
    HttpRequest request = get(server.url("/tag?i=frame"));
    request.headers = {"Connection: close"}; // so the server need not wait out a kept-alive connection
    shared.send(request, [&](const HttpResponse& r) { body = r.body; });
    // At most 1000 frames of 5 ms, about 5 s. Nothing here calls deliverCompleted(), so the body
    // can only arrive through the director's frame.
    for (int frame = 0; frame < 1000 && body.empty(); ++frame) {
        std::this_thread::sleep_for(5ms);
        director.mainLoop(0, false);
    }
    EXPECT_EQ(body, "frame");
    EXPECT_EQ(shared.outstanding(), 0u);
}

} // namespace
} // namespace engine
