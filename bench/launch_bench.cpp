// A launch to the main menu, headless, as a player's second start: the plumette executable
// from process start through the splash, the version check with all seven asset packs
// already present, and the automatic guest sign-in, until the full menu greets the guest.
// The real plumette-server runs beside it on 127.0.0.1; the first (untimed) start downloads
// the packs and signs the guest in once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ListeningServer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kGuestToken = "00112233445566778899aabbccddeeff";
constexpr const char* kSalt = "salt-of-thirty-two-ascii-chars!!";

/// Runs `args` (args[0] is the program) with its output to /dev/null or to `out`; returns its
/// exit status, or -1 when it could not run.
int runProgram(const std::vector<std::string>& args, int out = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(out >= 0 ? out : devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// plumette-server on a free port with the built packs and the payment portal's stand-in, its
/// access log dropped; stopped with the fixture.
class LocalServer {
public:
    explicit LocalServer(const fs::path& dir) {
        fs::create_directories(dir / "server");
        server_.start({PLUMETTE_SERVER_EXE, "--port", "0", "--data", (dir / "server").string(), "--packs",
                       PLUMETTE_PACKS_DIR, "--dev-services"},
                      {{"PLUMETTE_GUEST_TOKEN", kGuestToken}, {"PLUMETTE_MATCH_SALT", kSalt}}, "/dev/null", error_);
    }
    ~LocalServer() { server_.stop(SIGTERM); }
    int port() const { return server_.port(); }
    /// Why it did not start (empty when it did).
    const std::string& error() const { return error_; }

private:
    ListeningServer server_;
    std::string error_;
};

class Launch {
public:
    Launch() : dir_(fs::temp_directory_path() / ("plumette-launch-bench-" + std::to_string(::getpid()))), server_(dir_) {
        fs::create_directories(dir_);
        const std::string url = "http://127.0.0.1:" + std::to_string(server_.port());
        std::ofstream(dir_ / "deployment.conf") << "PLUMETTE_SERVER_URL=" << url << "\nPLUMETTE_VORREL_URL=" << url
                                                << "/dev/vorrel/\nPLUMETTE_VORREL_PAY_URL=" << url << "/dev/vorrel/pay"
                                                << "\nPLUMETTE_GUEST_TOKEN=" << kGuestToken
                                                << "\nPLUMETTE_MATCH_SALT=" << kSalt << "\n";
        // The first start: the packs downloaded, the portal's development account signed in,
        // then the guest sign-in; later starts go straight to the menu.
        std::ofstream(dir_ / "first.script") << "wait-scene KEPLoginVorrel\nwait 1\n"
                                                "focus Username\ntype plumette\nfocus Password\ntype plumette\n"
                                                "tap-image UI/quillo/btn_login_1.png\n"
                                                "wait-scene KEPMainScene\nwait 1.2\n"
                                                "tap-image UI/login/login_btn_guest_01.png\nwait 0.6\n"
                                                "tap-image UI/btn_confirmed_01.png\nwait-text Welcome, Guest,\n";
        std::ofstream(dir_ / "again.script") << "wait-text Welcome, Guest,\n";
        ready_ = server_.port() > 0 && run("first.script") == 0;
    }
    ~Launch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ready() const { return ready_; }
    /// Why the first start failed.
    std::string problem() const {
        return server_.port() > 0 ? "the first start (pack download and guest sign-in) did not reach the menu"
                                  : "the game server did not start: " + server_.error();
    }
    int run(const std::string& script) {
        return runProgram({PLUMETTE_EXE, "--headless", "--seed", "1", "--config", (dir_ / "deployment.conf").string(),
                           "--data-dir", (dir_ / "data").string(), "--content-dir", PLUMETTE_CONTENT_DIR, "--script",
                           (dir_ / script).string()});
    }

private:
    fs::path dir_;
    LocalServer server_;
    bool ready_ = false;
};

void BM_LaunchToMainMenuWithPacksPresent(benchmark::State& state) {
    static Launch launch;
    if (!launch.ready()) {
        state.SkipWithError(launch.problem().c_str());
        return;
    }
    for (auto _ : state) {
        if (launch.run("again.script") != 0) {
            state.SkipWithError("a launch did not reach the main menu");
            return;
        }
    }
}
BENCHMARK(BM_LaunchToMainMenuWithPacksPresent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
