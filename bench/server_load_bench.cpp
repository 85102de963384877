// The game server under load from another process: the real plumette-server executable runs
// as a child process while this program drives kept-alive connections (one httplib::Client
// per thread), each a guest playing start-match then a correctly signed end-match (a win on
// level 1 with the starter pet, so no chibi or pet ever rests). The same load then runs
// against a fixed-reply server in a forked child process, set up as the game server's front
// is (its tuning, Nagle setting, keep-alive count and backlog), answering both paths with a
// fixed JSON reply. Each of 1, 8, 32 and 128 connections is measured in one run; for each,
// one line in the form scripts read:
//   connections=32 server_rps=... fixed_rps=... ratio=... server_p99_ms=... failed=...
// ("failed" counts the game server's requests that got no answer or not 200). The game
// server's access log (standard error) goes to /dev/null.
//
//   server_load_bench [PLUMETTE_SERVER_EXE]   (another executable, to compare two builds)
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ListeningServer.h"
#include "net/KEPRequests.h"
#include "server/GameServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConnectionCounts[] = {1, 8, 32, 128};
constexpr int kMostConnections = 128;
constexpr double kSeconds = 4.0;
constexpr const char* kGuestToken = "00112233445566778899aabbccddeeff";
constexpr const char* kSalt = "salt-of-thirty-two-ascii-chars!!";

// The fixed-reply server, forked from this process; it writes its port the way the game
// server does.
struct Child {
    pid_t pid = 0;
    int port = 0;
    void stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = 0;
    }
};

int readPort(int fd) {
    FILE* in = ::fdopen(fd, "r");
    char line[256] = {};
    const bool got = in && std::fgets(line, sizeof line, in);
    if (in) std::fclose(in);
    std::string text = got ? line : "";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return ListeningServer::portOf(text);
}

// The fixed-reply server on the game server's front: the same tuning (pool, Nagle, keep-alive,
// backlog), set up the way GameServer sets up its cpp-httplib server. When the game server's
// front becomes a class of its own, this builds on that class instead.
void serveFixedReplies(int out) {
    const ServerTuning tuning;
    HttpFront http(tuning); // the game server's own front, tuned the same way
    http.set_tcp_nodelay(true);
    socket_t listenFd = INVALID_SOCKET;
    http.set_socket_options([&listenFd](socket_t fd) {
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenFd = fd;
    });
    const auto fixed = [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"ok","player":{"gold":"5000"}})", "application/json");
    };
    http.Post("/startmatch.php", fixed);
    http.Post("/endmatch.php", fixed);
    const int port = http.bind_to_any_port("127.0.0.1");
    if (port > 0) ::listen(listenFd, tuning.backlog);
    const std::string line = "listening on 127.0.0.1:" + std::to_string(port) + "\n";
    if (::write(out, line.data(), line.size()) < 0) ::_exit(1);
    ::close(out);
    std::signal(SIGTERM, SIG_DFL);
    http.listen_after_bind();
}

// Forked before this process starts any thread.
Child startFixedServer() {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        serveFixedReplies(out[1]);
        ::_exit(0);
    }
    ::close(out[1]);
    Child child{pid, 0};
    child.port = readPort(out[0]);
    return child;
}

// The real executable, its store in dataDir, its token and salt from a config file (none from
// this process's environment), its access log (a line a request) dropped.
bool startGameServer(ListeningServer& server, const std::string& exe, const std::filesystem::path& dir) {
    const std::string config = (dir / "server.conf").string();
    std::ofstream(config) << "PLUMETTE_GUEST_TOKEN=" << kGuestToken << "\nPLUMETTE_MATCH_SALT=" << kSalt << "\n";
    std::string error;
    const bool started =
        server.start({exe, "--port", "0", "--data", (dir / "data").string(), "--config", config},
                     {{"PLUMETTE_GUEST_TOKEN", std::nullopt}, {"PLUMETTE_MATCH_SALT", std::nullopt}}, "/dev/null", error);
    if (!started) std::fprintf(stderr, "could not start %s: %s\n", exe.c_str(), error.c_str());
    return started;
}

// 32 letters and digits, unique per round, connection and match.
std::string nonce(int round, int connection, long long n) {
    char text[40] = {};
    std::snprintf(text, sizeof text, "r%dc%03dn%025lld", round, connection, n);
    return std::string(text, 32);
}

struct Result {
    double requestsPerSecond = 0;
    double startP50 = 0, startP99 = 0, endP50 = 0, endP99 = 0, p99 = 0; // microseconds
    long long failures = 0;
};

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

Result drive(int port, const std::vector<long long>& guests, int connections, int round) {
    std::vector<std::vector<double>> starts(static_cast<size_t>(connections)), ends(static_cast<size_t>(connections));
    std::atomic<long long> failures{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    Clock::time_point until{};
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const long long id = guests[static_cast<size_t>(c)];
            const std::string startBody = R"({"method":"guest","guest_id":)" + std::to_string(id) +
                                          R"(,"chibi_id":1,"pet_id":1,"use_powerup1":0,"use_powerup2":0,"use_powerup3":0,"use_powerup4":0})";
            auto& startTimes = starts[static_cast<size_t>(c)];
            auto& endTimes = ends[static_cast<size_t>(c)];
            ++ready;
            while (!go.load()) std::this_thread::yield();
            for (long long n = 0; Clock::now() < until; ++n) {
                const std::string endBody = KEPRequests::endMatch(KEPIdentity{"", static_cast<int>(id)},
                                                                  KEPMatchOutcome{"win", 1, 1, 1, 100, 0}, kSalt,
                                                                  nonce(round, c, n))
                                                .body;
                const auto t0 = Clock::now();
                auto res = client.Post("/startmatch.php", startBody, "application/json");
                const auto t1 = Clock::now();
                if (!res || res->status != 200) ++failures;
                startTimes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                res = client.Post("/endmatch.php", endBody, "application/json");
                const auto t2 = Clock::now();
                if (!res || res->status != 200) ++failures;
                endTimes.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            }
        });
    }
    while (ready.load() < connections) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto begin = Clock::now();
    until = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kSeconds));
    go = true;
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    std::vector<double> allStarts, allEnds;
    for (int c = 0; c < connections; ++c) {
        allStarts.insert(allStarts.end(), starts[static_cast<size_t>(c)].begin(), starts[static_cast<size_t>(c)].end());
        allEnds.insert(allEnds.end(), ends[static_cast<size_t>(c)].begin(), ends[static_cast<size_t>(c)].end());
    }
    std::vector<double> all = allStarts;
    all.insert(all.end(), allEnds.begin(), allEnds.end());
    Result r;
    r.requestsPerSecond = static_cast<double>(all.size()) / elapsed;
    r.startP50 = percentile(allStarts, 0.50);
    r.startP99 = percentile(allStarts, 0.99);
    r.endP50 = percentile(allEnds, 0.50);
    r.endP99 = percentile(allEnds, 0.99);
    r.p99 = percentile(all, 0.99);
    r.failures = failures.load();
    return r;
}

std::vector<long long> newGuests(int port) {
    httplib::Client client("127.0.0.1", port);
    std::vector<long long> ids;
    for (int c = 0; c < kMostConnections; ++c) {
        const auto res = client.Post("/createplayer.php", std::string(R"({"method":"guest","token":")") + kGuestToken + "\"}",
                                     "application/json");
        const auto body = res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
        ids.push_back(body.is_object() ? body.value("guest_id", 0LL) : 0LL);
    }
    return ids;
}

void printDetail(const char* name, const Result& r) {
    std::printf("  %-12s %10.0f req/s  start p50 %7.0fus p99 %7.0fus  end p50 %7.0fus p99 %7.0fus  failed %lld\n", name,
                r.requestsPerSecond, r.startP50, r.startP99, r.endP50, r.endP99, r.failures);
}

/// Every connection count against both servers; false when the game server failed a request.
bool measure(int gamePort, int fixedPort, const std::vector<long long>& guests) {
    std::printf("%.0f s a measurement, %u cores\n", kSeconds, std::thread::hardware_concurrency());
    bool clean = true;
    int round = 0;
    for (const int connections : kConnectionCounts) {
        const Result g = drive(gamePort, guests, connections, round++);
        const Result f = drive(fixedPort, guests, connections, round);
        std::printf("%d connections:\n", connections);
        printDetail("game server", g);
        printDetail("fixed reply", f);
        std::printf("connections=%d server_rps=%.0f fixed_rps=%.0f ratio=%.3f server_p99_ms=%.2f failed=%lld\n",
                    connections, g.requestsPerSecond, f.requestsPerSecond, g.requestsPerSecond / f.requestsPerSecond,
                    g.p99 / 1000.0, g.failures);
        std::fflush(stdout);
        clean = clean && g.failures == 0;
    }
    return clean;
}

} // namespace

int main(int argc, char** argv) {
    const std::string exe = argc > 1 ? argv[1] : PLUMETTE_SERVER_EXE;
    Child fixed = startFixedServer(); // forked first, while this process has one thread
    char pattern[] = "/tmp/plumette-load-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made || fixed.port <= 0) {
        std::fprintf(stderr, "could not start the fixed-reply server\n");
        fixed.stop();
        return 1;
    }
    const std::filesystem::path dir = made;
    ListeningServer game;
    int rc = 0;
    if (!startGameServer(game, exe, dir)) { // it said why
        rc = 1;
    } else {
        const std::vector<long long> guests = newGuests(game.port());
        if (std::count(guests.begin(), guests.end(), 0LL) > 0) {
            std::fprintf(stderr, "could not create the guests\n");
            rc = 1;
        } else if (!measure(game.port(), fixed.port, guests)) {
            rc = 1;
        }
    }
    game.stop(SIGTERM);
    fixed.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
