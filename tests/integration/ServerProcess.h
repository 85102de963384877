// The plumette-server executable run as a child process: started with its flags, its first
// output line read for the port, stopped with a signal and waited for. On a PostgreSQL run a
// server given only --data DIR gets --database, the test database of DIR, as well.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ListeningServer.h"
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

    /// Starts it with this process's standard error; true once it printed its first line
    /// (kept in firstLine).
    bool start(std::vector<std::string> args) {
        addTestDatabase(args);
        args.insert(args.begin(), executable());
        std::string error;
        const bool named = server_.start(args, {}, "", error);
        firstLine = server_.firstLine();
        return named || !firstLine.empty();
    }

    /// The port of "listening on 127.0.0.1:PORT", or 0.
    int port() const { return ListeningServer::portOf(firstLine); }

    /// Sends sig and waits; the exit status (-1 when it died of a signal or never ran).
    int stop(int sig = SIGTERM) {
        const int status = server_.stop(sig);
        return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    ListeningServer server_;
};

} // namespace engine::test
