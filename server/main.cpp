// plumette-server: the reference game server. Stops cleanly on SIGINT or SIGTERM: the
// listener finishes running requests, and every reply is sent after its commit, so no
// acknowledged write is lost.
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "net/DeploymentConfig.h"
#include "server/store/Database.h"
#include "server/GameServer.h"
#include "server/MatchTiming.h"
#include "server/ServedBuild.h"
#include "server/ServerOptions.h"
#include "server/ServiceVerifier.h"

#include "DevServices.h"

namespace {

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

long long serverSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

ServiceUrls serviceUrls(const DeploymentConfig& config) {
    return ServiceUrls{config.vorrelUrl, config.quilloUrl, config.graphUrl, config.vorrelAppId, config.vorrelSecret};
}

/// The outside-service stand-ins (payment portal, Quillo user API, graph API), under /dev/
/// beside and apart from the game endpoints; the verifier then asks them on this port.
void mountDevServices(GameServer& server, ServiceVerifier& verifier, const DeploymentConfig& config,
                      const std::string& dataDir) {
    devservices::DevServicesConfig dev;
    dev.vorrelAppId = config.vorrelAppId;
    dev.vorrelSecret = config.vorrelSecret;
    dev.dataDir = dataDir;
    devservices::mountDevServices(server.http(), dev);
    verifier.urls().vorrelAppId = config.vorrelAppId;
    verifier.urls().vorrelSecret = config.vorrelSecret;
}

int serve(const ServerOptions& options) {
    const DeploymentConfig config = DeploymentConfig::load(options.configFile);
    std::string error;
    const auto build = ServedBuild::from(config, error);
    const auto timeScale = build ? MatchTiming::timeScaleFrom(config.matchTimeScale, error) : std::nullopt;
    if (!build || !timeScale) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::error_code made;
    if (!options.dataDir.empty())
        std::filesystem::create_directories(options.dataDir, made); // a missing data folder is made, as servers do
    if (made) {
        std::fprintf(stderr, "cannot create the data folder %s: %s\n", options.dataDir.c_str(), made.message().c_str());
        return 1;
    }
    Database db;
    const bool opened = options.databaseUrl.empty() ? db.open(options.dataDir, error)
                                                    : db.openPostgres(options.databaseUrl, error); // error hides the password
    if (!opened) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ServiceVerifier verifier(serviceUrls(config));
    GameServer server(EndpointContext{db, verifier, config.guestToken, config.matchSalt, serverSeconds, *build,
                                      MatchTiming(*timeScale)});
    if (options.devServices) mountDevServices(server, verifier, config, options.dataDir);
    if (!options.packsDir.empty() && !server.servePacks(options.packsDir)) {
        std::fprintf(stderr, "cannot serve the packs: %s is not a directory\n", options.packsDir.c_str());
        return 1;
    }
    const int port = server.bind(options.port);
    if (port <= 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    if (options.devServices) verifier.urls().pointAtStandIns("http://127.0.0.1:" + std::to_string(port));
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    std::thread stopper([&server] {
        const sigset_t set = stopSignals();
        int signal = 0;
        sigwait(&set, &signal);
        server.stop();
    });
    server.listen();
    pthread_kill(stopper.native_handle(), SIGTERM); // wakes the stopper if the server ended by itself
    stopper.join();
    db.close(); // SQLite checkpoints its write-ahead log
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr); // every thread inherits it; only the stopper takes them
    ServerOptions options;
    std::string error;
    if (!ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), ServerOptions::kUsage);
        return 2;
    }
    if (options.help) {
        std::printf("%s", ServerOptions::kUsage);
        return 0;
    }
    return serve(options);
}
