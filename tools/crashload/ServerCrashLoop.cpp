/*
 * Repeatedly kills a loaded server and checks what survived. It creates the guests once, then in
 * each round runs one thread per client, kills the server, restarts it on the same store and lets
 * every client compare its state. Lost changes and failed integrity checks are tallied and the
 * loop goes on; trouble with the test itself ends it with a problem.
 */
#include "ServerCrashLoop.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "LoadClient.h"
#include "ListeningServer.h"
#include "StoreReader.h"

namespace {

// Server and load must agree on both values: they go into the server's config, the token is sent
// when creating guests, and the salt is handed to each client.
constexpr const char* kGuestToken = "00112233445566778899aabbccddeeff";
constexpr const char* kSalt = "salt-of-thirty-two-ascii-chars!!";

long long newGuest(int port) {
    httplib::Client http("127.0.0.1", port);
    const auto res = http.Post("/createplayer.php", std::string(R"({"method":"guest","token":")") + kGuestToken + "\"}",
                               "application/json");
    // 0 stands for no guest, and run() stops on it.
    if (!res || res->status != 200) return 0;
    return nlohmann::json::parse(res->body, nullptr, false).value("guest_id", 0LL);
}

} // namespace

bool ServerCrashLoop::run(Tally& tally, std::string& problem) {
    namespace fs = std::filesystem;
    const fs::path dir = options_.dir;
    fs::create_directories(dir / "data");
    const std::string config = (dir / "server.conf").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server starts.
    std::ofstream(config) << "PLUMETTE_GUEST_TOKEN=" << kGuestToken << "\nPLUMETTE_MATCH_SALT=" << kSalt << "\n";
    const std::string store = (dir / "data" / "plumette.db").string();
    // The real server, its access log dropped; its load ends matches at once (the server
    // accepts far more game time a second). Stopping it is SIGKILL: the crash itself.
    ListeningServer server;
    // Port 0 lets the system pick a free port, so it can change with each start and has to be
    // asked for again.
    const std::vector<std::string> serverArgs{options_.serverExe, "--port", "0", "--data", (dir / "data").string(),
                                              "--config", config};
    const ChildProcess::Environment serverEnv{{"PLUMETTE_MATCH_TIME_SCALE", "1000"}};
    std::string why;
    if (!server.start(serverArgs, serverEnv, "/dev/null", why)) {
        problem = "the server did not start: " + why;
        return false;
    }

    std::mt19937_64 random(options_.seed);
    std::vector<std::unique_ptr<LoadClient>> clients;
    {
        // This reader lives only for the setup; each round opens its own after the restart.
        StoreReader reader(store);
        for (int c = 0; c < options_.clients; ++c) {
            const long long id = newGuest(server.port());
            if (id == 0) {
                problem = "no new guest";
                return false;
            }
            // One generator supplies the client seeds and then the load times, so the same options
            // repeat both, though not the thread timing.
            clients.push_back(std::make_unique<LoadClient>(id, kSalt, random()));
            if (!clients.back()->begin(server.port(), reader, problem)) return false;
        }
    }

    std::uniform_real_distribution<double> loadSeconds(0.05, options_.mostLoadSeconds);
    for (int kill = 0; kill < options_.kills; ++kill) {
        // One slot per client, sized before the threads start, so no two threads write the same
        // string.
        std::vector<std::string> problems(clients.size());
        std::vector<std::thread> threads;
        for (size_t c = 0; c < clients.size(); ++c)
            threads.emplace_back([&, c, port = server.port()] { clients[c]->run(port, problems[c]); });
        std::this_thread::sleep_for(std::chrono::duration<double>(loadSeconds(random)));
        // The kill has to come before the joins: clients normally return only once the server
        // stops answering, so joining first would wait on them.
        server.stop(SIGKILL);
        ++tally.kills;
        for (auto& t : threads) t.join();
        for (const std::string& p : problems)
            if (!p.empty()) {
                problem = p;
                return false;
            }
        if (!server.start(serverArgs, serverEnv, "/dev/null", why)) {
            problem = "the server did not start again after kill " + std::to_string(kill + 1) + ": " + why;
            return false;
        }
        StoreReader reader(store);
        for (auto& client : clients) {
            std::string found;
            if (!client->check(server.port(), reader, found, problem)) {
                // An empty problem means the state was read but differs, which is a finding to
                // count; otherwise the guest couldn't be read at all.
                if (!problem.empty()) return false;
                ++tally.lost;
                std::cerr << "kill " << kill + 1 << ": lost: " << found << "\n";
            }
        }
        const std::string integrity = reader.integrity();
        if (integrity != "ok") {
            ++tally.corrupt;
            std::cerr << "kill " << kill + 1 << ": integrity_check: " << integrity << "\n";
        }
    }
    // Clients count across all rounds, so their totals are added once, after the last.
    for (const auto& client : clients) tally.acknowledged += client->acknowledged();
    return true;
}
