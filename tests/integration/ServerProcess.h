// The plumette-server executable run as a child process: started with its flags, its first
// output line read for the port, stopped with a signal and waited for. On a PostgreSQL run a
// server given only --data DIR gets --database, the test database of DIR, as well.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "integration/PgTestDatabase.h"

namespace engine::test {

class ServerProcess {
public:
    /// The executable beside the test program's build tree (bin/ next to tests/).
    static std::string executable() {
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return (self.parent_path().parent_path() / "bin" / "plumette-server").string();
    }

    ~ServerProcess() { stop(SIGKILL); }

    /// Starts it; true once it printed its first line (kept in firstLine).
    bool start(std::vector<std::string> args) {
        addTestDatabase(args);
        int out[2];
        if (::pipe(out) != 0) return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            const std::string exe = executable();
            argv.push_back(const_cast<char*>(exe.c_str()));
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
        char line[256] = {};
        if (pid_ < 0 || !output_ || !std::fgets(line, sizeof line, output_)) return false;
        firstLine = line;
        return true;
    }

    /// The port of "listening on 127.0.0.1:PORT", or 0.
    int port() const {
        const std::string prefix = "listening on 127.0.0.1:";
        if (firstLine.rfind(prefix, 0) != 0) return 0;
        return std::atoi(firstLine.c_str() + prefix.size());
    }

    /// Sends sig and waits; the exit status (-1 when it died of a signal or never ran).
    int stop(int sig = SIGTERM) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, sig);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        if (output_) std::fclose(output_);
        output_ = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string firstLine;

private:
    static void addTestDatabase(std::vector<std::string>& args) {
        if (!PgTestDatabase::enabled()) return;
        std::string dataDir;
        for (size_t i = 0; i + 1 < args.size(); ++i) {
            if (args[i] == "--database") return; // a database of the test's own choice
            if (args[i] == "--data") dataDir = args[i + 1];
        }
        if (dataDir.empty()) return;
        args.push_back("--database");
        args.push_back(PgTestDatabase::urlFor(dataDir));
    }

    pid_t pid_ = 0;
    FILE* output_ = nullptr;
};

} // namespace engine::test
