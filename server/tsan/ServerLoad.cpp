// Many players at once against a running plumette-server started with --dev-services and a
// large PLUMETTE_MATCH_TIME_SCALE (a loss is then accepted at once): each connection is a
// thread with one kept-alive client, a guest or one of the graph stand-in's Facebook users,
// playing rounds of the game's requests in the client's own wire format: version, login,
// equipping, a match start with a power-up now and then, its signed end (won or lost), waking
// the chibi a loss put to sleep, a dress, the chibis' dresses, the dress list, the leaderboard,
// and every third round a coin pack, by turns paid on the portal stand-in or bought through the
// second portal with a login's token, each credited and then sent again (refused). Some
// requests are refused on purpose: a few unknown guests (fewer than the per-address limit), a
// body that is not JSON, an unknown path, a declared body past the cap. With CROWD, that many
// more connections first send half a request head and wait, past the server's connection cap
// (a line "crowd busy=yes" once the last one is answered "server busy"), so the players meet
// "server busy" too. Prints one line at the end:
//   load requests=N failed=F
// ("failed": no answer, a 5xx, or a request that must succeed refused).
//
//   plumette-tsan-load CONFIG PORT CONNECTIONS ROUNDS [CROWD]   (CONFIG: the server's --config file)
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "net/DeploymentConfig.h"
#include "net/KEPRequests.h"

namespace {

using Json = nlohmann::json;

const char* const kFacebookTokens[] = {"plumette-dev-token-ada", "plumette-dev-token-bruno"};

struct Counts {
    std::atomic<long> requests{0};
    std::atomic<long> failed{0};
};

class Player {
public:
    Player(const DeploymentConfig& config, int port, Counts& counts, int index)
        : config_(config), client_("127.0.0.1", port), counts_(counts), index_(index) {
        client_.set_keep_alive(true);
        client_.set_read_timeout(30, 0);
    }

    void play(int rounds) {
        if (!signIn()) return;
        for (int round = 0; round < rounds; ++round) playRound(round);
    }

private:
    /// Every fourth connection is a Facebook user (two of them, so logins of one user overlap).
    bool signIn() {
        if (index_ < 8) send(KEPRequests::loginAsGuest(1000000007 + index_, ""), false); // no such guest: 404
        const std::string quilloName = "tsan" + std::to_string(index_);
        send(KEPRequests::registerByQuillo(quilloName, quilloName + "-secret", quilloName + "@example.org"));
        if (index_ % 4 == 3) {
            who_.accessToken = kFacebookTokens[(index_ / 4) % 2];
            send(KEPRequests::reloginByFacebook("", who_.accessToken), false); // 200, or 409 once it exists
            return send(KEPRequests::loginByFacebook(who_.accessToken)).is_object();
        }
        const Json created = send(KEPRequests::loginAsGuest(0, config_.guestToken));
        who_.guestId = created.is_object() ? created.value("guest_id", 0) : 0;
        return who_.guestId != 0;
    }

    void playRound(int round) {
        const int chibi = round % 9 + 1;
        send(KEPRequests::version());
        send(who_.accessToken.empty() ? KEPRequests::loginAsGuest(who_.guestId, "")
                                      : KEPRequests::loginByFacebook(who_.accessToken));
        send(KEPRequests::update(who_, chibi, 1));
        send(KEPRequests::startMatch(who_, chibi, 1, round % 4 == 0 ? 1 : 0, 0, 0, 0), !shared());
        const bool lost = round % 3 == 1;
        const KEPMatchOutcome outcome{lost ? "lose" : "win", 3, 1, 1, 1000 + round, 0};
        send(KEPRequests::endMatch(who_, outcome, config_.matchSalt, nonce(round)), !shared());
        if (lost) send(post("/reset.php", identity() + ",\"chibi_id\":" + std::to_string(chibi) + "}"), false);
        send(KEPRequests::buyDress(who_, 9 + round % 22), false); // 200, 402 or 409 once owned
        send(KEPRequests::updateChibi(who_, {0, 1, 2, 3, 4, 5, 6, 7, 8}));
        send(KEPRequests::dressList());
        if (!who_.accessToken.empty()) send(KEPRequests::leaderboards(who_.accessToken, 1));
        if (round % 6 == 2) buyCoinPack();
        if (round % 6 == 5) buyQuilloPack();
        if (round % 5 == 0) sendRefused();
    }

    /// Refusals of the HTTP front and the endpoints; the last one closes the connection.
    void sendRefused() {
        send(post("/login.php", "{not json"), false);
        send(post("/no-such-endpoint.php", "{}"), false);
        httplib::Headers tooLarge{{"Content-Length", "1000000"}};
        countRequest(client_.Post("/login.php", tooLarge, std::string(16, 'x'), "application/json"), false);
    }

    /// Pack 1 through the second portal: a fresh login token, credited once.
    void buyQuilloPack() {
        const std::string quilloName = "tsan" + std::to_string(index_);
        const Json login = send(KEPRequests::loginByQuillo(quilloName, quilloName + "-secret"));
        const std::string token = login.is_object() ? login.value("token", "") : "";
        if (token.empty()) return fail();
        send(KEPRequests::buyItemQuillo(who_, token, 1));
        const auto again = send(KEPRequests::buyItemQuillo(who_, token, 1), false);
        if (again.is_object() && again.value("code", 0) == 200) fail(); // a token is credited once
    }

    /// Pack 1 paid on the portal stand-in, credited, and refused when sent again.
    void buyCoinPack() {
        const Json created = portal({{"_action", "create_transaction"},
                                     {"user_id", "500000"},
                                     {"product_no", "a:1:{i:0;s:10:\"chibiitem1\";}"},
                                     {"product_description", "a:1:{i:0;s:8:\"90K coin\";}"},
                                     {"product_quantity", "a:1:{i:0;i:1;}"},
                                     {"product_unit_price", "a:1:{i:0;i:2;}"}});
        const std::string id = created.is_object() ? created.value("transaction_id", "") : "";
        if (id.empty()) return fail();
        countRequest(client_.Post("/dev/vorrel/pay", "transaction_id=" + id + "&choice=pay",
                                  "application/x-www-form-urlencoded"),
                     true);
        send(KEPRequests::buyItem(who_, 1, id));
        const auto again = send(KEPRequests::buyItem(who_, 1, id), false);
        if (again.is_object() && again.value("code", 0) == 200) fail(); // a receipt is credited once
    }

    /// Two connections share each Facebook user, so one's match may end the other's.
    bool shared() const { return !who_.accessToken.empty(); }

    std::string identity() const {
        return who_.accessToken.empty() ? R"({"method":"guest","guest_id":)" + std::to_string(who_.guestId)
                                        : R"({"method":"fb","token":")" + who_.accessToken + "\"";
    }

    static KEPRequestPlan post(const std::string& path, const std::string& body) {
        KEPRequestPlan plan;
        plan.method = engine::HttpRequest::Method::Post;
        plan.path = path;
        plan.body = body;
        return plan;
    }

    /// 32 letters and digits, unique per process, connection and round (a later run may
    /// reuse the store).
    std::string nonce(int round) const {
        char text[40] = {};
        std::snprintf(text, sizeof text, "p%07dc%04dr%018d", static_cast<int>(::getpid() % 10000000), index_ % 10000,
                      round);
        return std::string(text, 32);
    }

    Json portal(Json body) {
        body["app_id"] = config_.vorrelAppId;
        body["secret_key"] = config_.vorrelSecret;
        const auto res = client_.Post("/dev/vorrel/", body.dump(), "application/json");
        if (!countRequest(res, true)) return Json();
        const Json reply = Json::parse(res->body, nullptr, false);
        if (!reply.is_object() || reply.value("status", "") != "100") fail();
        return reply;
    }

    /// The reply's JSON; a refusal counts as failed when the request must succeed.
    Json send(const KEPRequestPlan& plan, bool mustSucceed = true) {
        const std::string path = (plan.base == KEPRequestPlan::Base::Quillo ? "/dev/quillo/" : "") + plan.path;
        const char* type = plan.base == KEPRequestPlan::Base::Quillo ? "application/x-www-form-urlencoded"
                                                                      : "application/json";
        const auto res = plan.method == engine::HttpRequest::Method::Post ? client_.Post(path, plan.body, type)
                                                                          : client_.Get(path);
        if (!countRequest(res, mustSucceed)) return Json();
        return Json::parse(res->body, nullptr, false);
    }

    bool countRequest(const httplib::Result& res, bool mustSucceed) {
        ++counts_.requests;
        if (!res || res->status >= 500 || (mustSucceed && res->status != 200)) {
            fail();
            return false;
        }
        return true;
    }

    void fail() { ++counts_.failed; }

    const DeploymentConfig& config_;
    httplib::Client client_;
    Counts& counts_;
    const int index_;
    KEPIdentity who_;
};

/// Connections that each send half a request head and wait; closed when it goes out of scope.
/// The server keeps the threads it made for earlier connections, so where it makes them too
/// slowly to hold them all within a head's deadline, a later wave finds them made.
class Crowd {
public:
    Crowd(int port, int count) : port_(port), count_(count) {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < static_cast<rlim_t>(count) + 256) {
            limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, static_cast<rlim_t>(count) + 256);
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
    }
    ~Crowd() { closeAll(); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// True once, in one of a few waves, the last connection was answered "server busy":
    /// every one before it is accepted and waiting then, so the cap is full.
    bool fill() {
        for (int wave = 0; wave < 8; ++wave) {
            if (openAll() && lastIsBusy()) return true;
            closeAll();
        }
        return false;
    }

private:
    bool openAll() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const std::string half = "POST /login.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (int i = 0; i < count_; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (fd < 0) return false;
            sockets_.push_back(fd);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
            (void)!::send(fd, half.data(), half.size(), MSG_NOSIGNAL);
        }
        return !sockets_.empty();
    }

    bool lastIsBusy() const {
        pollfd last{sockets_.back(), POLLIN, 0};
        if (::poll(&last, 1, 120000) != 1) return false;
        char reply[64] = {};
        const ssize_t got = ::recv(sockets_.back(), reply, sizeof reply - 1, 0);
        return got > 0 && std::string(reply).rfind("HTTP/1.1 503", 0) == 0;
    }

    void closeAll() {
        for (int fd : sockets_) ::close(fd);
        sockets_.clear();
    }

    const int port_;
    const int count_;
    std::vector<int> sockets_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: plumette-tsan-load CONFIG PORT CONNECTIONS ROUNDS [CROWD]\n");
        return 2;
    }
    const DeploymentConfig config = DeploymentConfig::load(argv[1]);
    const int port = std::atoi(argv[2]);
    const int connections = std::atoi(argv[3]);
    const int rounds = std::atoi(argv[4]);
    Crowd crowd(port, argc == 6 ? std::atoi(argv[5]) : 0);
    if (argc == 6) {
        std::printf("crowd busy=%s\n", crowd.fill() ? "yes" : "no");
        std::fflush(stdout);
    }
    Counts counts;
    std::vector<std::thread> threads;
    for (int i = 0; i < connections; ++i)
        threads.emplace_back([&, i] { Player(config, port, counts, i).play(rounds); });
    for (std::thread& t : threads) t.join();
    std::printf("load requests=%ld failed=%ld\n", counts.requests.load(), counts.failed.load());
    return counts.failed.load() == 0 ? 0 : 1;
}
