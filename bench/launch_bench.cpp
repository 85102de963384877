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

/// plumette-server on a free port with the built packs; stopped with the fixture.
class LocalServer {
public:
    explicit LocalServer(const fs::path& dir) {
        fs::create_directories(dir / "server");
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], STDOUT_FILENO);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDERR_FILENO);
            ::close(pipeFds[0]);
            ::setenv("PLUMETTE_GUEST_TOKEN", kGuestToken, 1);
            ::setenv("PLUMETTE_MATCH_SALT", kSalt, 1);
            const std::string exe = PLUMETTE_SERVER_EXE, data = (dir / "server").string();
            ::execl(exe.c_str(), exe.c_str(), "--port", "0", "--data", data.c_str(), "--packs", PLUMETTE_PACKS_DIR,
                    nullptr);
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        FILE* in = ::fdopen(pipeFds[0], "r");
        char line[128] = {};
        if (in && std::fgets(line, sizeof line, in)) {
            const std::string text = line, prefix = "listening on 127.0.0.1:";
            if (text.rfind(prefix, 0) == 0) port_ = std::atoi(text.c_str() + prefix.size());
        }
        if (in) std::fclose(in);
    }
    ~LocalServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

class Launch {
public:
    Launch() : dir_(fs::temp_directory_path() / ("plumette-launch-bench-" + std::to_string(::getpid()))), server_(dir_) {
        fs::create_directories(dir_);
        std::ofstream(dir_ / "deployment.conf") << "PLUMETTE_SERVER_URL=http://127.0.0.1:" << server_.port()
                                                << "\nPLUMETTE_GUEST_TOKEN=" << kGuestToken
                                                << "\nPLUMETTE_MATCH_SALT=" << kSalt << "\n";
        std::ofstream(dir_ / "first.script") << "wait-scene KEPMainScene\nwait 1\n"
                                                "tap-image UI/login/login_btn_guest_01.png\nwait 0.5\n"
                                                "tap-image UI/btn_confirmed_01.png\nwait-text Welcome, Guest,\n";
        std::ofstream(dir_ / "again.script") << "wait-text Welcome, Guest,\n";
        ready_ = server_.port() > 0 && run("first.script") == 0;
    }
    ~Launch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ready() const { return ready_; }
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
        state.SkipWithError("the first start (pack download and guest sign-in) did not reach the menu");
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
