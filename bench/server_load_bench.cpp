// The game server under load from another process: the real plumette-server executable runs
// as a child process while this program drives kConnections kept-alive connections (one
// httplib::Client per thread), each a guest playing start-match then a correctly signed
// end-match (a win on level 1 with the starter pet, so no chibi or pet ever rests). The same
// load then runs against a tiny cpp-httplib server in a forked child process, tuned like the
// game server, answering both paths with a fixed JSON reply. Printed: requests per second,
// p50/p99 latency of each request, and the game server's figures as a ratio of the fixed one.
// The game server's access log (standard error) goes to /dev/null.
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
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

#include "net/KEPRequests.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConnections = 8;
constexpr double kSeconds = 5.0;
constexpr const char* kGuestToken = "00112233445566778899aabbccddeeff";
constexpr const char* kSalt = "salt-of-thirty-two-ascii-chars!!";

// A child process whose first stdout line is "listening on 127.0.0.1:PORT".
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
    const std::string prefix = "listening on 127.0.0.1:";
    const std::string text = got ? line : "";
    return text.rfind(prefix, 0) == 0 ? std::atoi(text.c_str() + prefix.size()) : 0;
}

// The tiny server, in a forked child (forked before this process starts any thread).
Child startFixedServer() {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        httplib::Server http;
        http.new_task_queue = [] { return new httplib::ThreadPool(64); };
        http.set_tcp_nodelay(true);
        http.set_keep_alive_max_count(10000);
        const auto fixed = [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":"ok","player":{"gold":"5000"}})", "application/json");
        };
        http.Post("/startmatch.php", fixed);
        http.Post("/endmatch.php", fixed);
        const int port = http.bind_to_any_port("127.0.0.1");
        const std::string line = "listening on 127.0.0.1:" + std::to_string(port) + "\n";
        if (::write(out[1], line.data(), line.size()) < 0) ::_exit(1);
        ::close(out[1]);
        std::signal(SIGTERM, SIG_DFL);
        http.listen_after_bind();
        ::_exit(0);
    }
    ::close(out[1]);
    Child child{pid, 0};
    child.port = readPort(out[0]);
    return child;
}

// The real executable, its store in dataDir, its token and salt from a config file.
Child startGameServer(const std::filesystem::path& dir) {
    const std::string config = (dir / "server.conf").string();
    std::ofstream(config) << "PLUMETTE_GUEST_TOKEN=" << kGuestToken << "\nPLUMETTE_MATCH_SALT=" << kSalt << "\n";
    const std::string data = (dir / "data").string();
    std::filesystem::create_directories(data);
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY); // the access log, a line a request
        if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::unsetenv("PLUMETTE_GUEST_TOKEN");
        ::unsetenv("PLUMETTE_MATCH_SALT");
        const std::string exe = PLUMETTE_SERVER_EXE;
        std::vector<std::string> args{exe, "--port", "0", "--data", data, "--config", config};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Child child{pid, 0};
    child.port = readPort(out[0]);
    return child;
}

// 32 letters and digits, unique per connection and match.
std::string nonce(int connection, long long n) {
    char text[40] = {};
    std::snprintf(text, sizeof text, "c%04dn%026lld", connection, n);
    return std::string(text, 32);
}

struct Result {
    double requestsPerSecond = 0;
    double startP50 = 0, startP99 = 0, endP50 = 0, endP99 = 0; // microseconds
    long long failures = 0;
};

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

Result drive(int port, const std::vector<long long>& guests) {
    std::vector<std::vector<double>> starts(kConnections), ends(kConnections);
    std::atomic<long long> failures{0};
    std::atomic<bool> go{false};
    const auto deadline = [] { return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kSeconds)); };
    Clock::time_point until{};
    std::vector<std::thread> threads;
    for (int c = 0; c < kConnections; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const long long id = guests[static_cast<size_t>(c)];
            const std::string startBody = R"({"method":"guest","guest_id":)" + std::to_string(id) +
                                          R"(,"chibi_id":1,"pet_id":1,"use_powerup1":0,"use_powerup2":0,"use_powerup3":0,"use_powerup4":0})";
            while (!go.load()) std::this_thread::yield();
            for (long long n = 0; Clock::now() < until; ++n) {
                const std::string endBody =
                    KEPRequests::endMatch(KEPIdentity{"", static_cast<int>(id)}, KEPMatchOutcome{"win", 1, 1, 1, 100, 0}, kSalt, nonce(c, n)).body;
                auto t0 = Clock::now();
                auto res = client.Post("/startmatch.php", startBody, "application/json");
                auto t1 = Clock::now();
                if (!res || res->status != 200) ++failures;
                starts[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                res = client.Post("/endmatch.php", endBody, "application/json");
                const auto t2 = Clock::now();
                if (!res || res->status != 200) ++failures;
                ends[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto begin = Clock::now();
    until = deadline();
    go = true;
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    std::vector<double> allStarts, allEnds;
    for (int c = 0; c < kConnections; ++c) {
        allStarts.insert(allStarts.end(), starts[static_cast<size_t>(c)].begin(), starts[static_cast<size_t>(c)].end());
        allEnds.insert(allEnds.end(), ends[static_cast<size_t>(c)].begin(), ends[static_cast<size_t>(c)].end());
    }
    Result r;
    r.requestsPerSecond = static_cast<double>(allStarts.size() + allEnds.size()) / elapsed;
    r.startP50 = percentile(allStarts, 0.50);
    r.startP99 = percentile(allStarts, 0.99);
    r.endP50 = percentile(allEnds, 0.50);
    r.endP99 = percentile(allEnds, 0.99);
    r.failures = failures.load();
    return r;
}

std::vector<long long> newGuests(int port) {
    httplib::Client client("127.0.0.1", port);
    std::vector<long long> ids;
    for (int c = 0; c < kConnections; ++c) {
        const auto res = client.Post("/createplayer.php", std::string(R"({"method":"guest","token":")") + kGuestToken + "\"}",
                                     "application/json");
        const auto body = res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
        ids.push_back(body.is_object() ? body.value("guest_id", 0LL) : 0LL);
    }
    return ids;
}

} // namespace

int main() {
    Child fixed = startFixedServer(); // forked first, while this process has one thread
    char pattern[] = "/tmp/plumette-load-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made || fixed.port <= 0) {
        std::fprintf(stderr, "could not start the fixed-reply server\n");
        fixed.stop();
        return 1;
    }
    const std::filesystem::path dir = made;
    Child game = startGameServer(dir);
    int rc = 0;
    if (game.port <= 0) {
        std::fprintf(stderr, "could not start %s\n", PLUMETTE_SERVER_EXE);
        rc = 1;
    } else {
        const std::vector<long long> guests = newGuests(game.port);
        if (std::count(guests.begin(), guests.end(), 0LL) > 0) {
            std::fprintf(stderr, "could not create the guests\n");
            rc = 1;
        } else {
            const Result g = drive(game.port, guests);
            const Result f = drive(fixed.port, guests);
            std::printf("%d kept-alive connections, %.0f s each, %u cores\n", kConnections, kSeconds,
                        std::thread::hardware_concurrency());
            std::printf("%-14s %12s %10s %10s %10s %10s %9s\n", "server", "requests/s", "start p50", "start p99", "end p50",
                        "end p99", "failures");
            const auto row = [](const char* name, const Result& r) {
                std::printf("%-14s %12.0f %8.0fus %8.0fus %8.0fus %8.0fus %9lld\n", name, r.requestsPerSecond, r.startP50,
                            r.startP99, r.endP50, r.endP99, r.failures);
            };
            row("game server", g);
            row("fixed reply", f);
            std::printf("%-14s %12.3f %10.2f %10.2f %10.2f %10.2f\n", "game / fixed", g.requestsPerSecond / f.requestsPerSecond,
                        g.startP50 / f.startP50, g.startP99 / f.startP99, g.endP50 / f.endP50, g.endP99 / f.endP99);
            if (g.failures > 0) rc = 1;
        }
    }
    game.stop();
    fixed.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
