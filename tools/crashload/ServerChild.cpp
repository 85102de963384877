/*
 * Forks the server with its standard output on a pipe and learns the port from the first line it
 * prints. kill() ends the process and reaps it, after which start() may be called again.
 */
#include "ServerChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

ServerChild::ServerChild(std::string exe, std::string dataDir, std::string config)
    : exe_(std::move(exe)), dataDir_(std::move(dataDir)), config_(std::move(config)) {}

bool ServerChild::start() {
    int out[2];
    if (::pipe(out) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        // The load ends its matches at once: the server accepts far more game time a second.
        ::setenv("PLUMETTE_MATCH_TIME_SCALE", "1000", 1);
        std::vector<std::string> args{exe_, "--port", "0", "--data", dataDir_, "--config", config_};
        // These pointers lead into the strings of args, which must stay unchanged until execv; the
        // null entry ends the list.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe_.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // pid_ is negative here, and kill() skips such values.
    if (pid_ < 0) {
        ::close(out[0]);
        return false;
    }
    FILE* in = ::fdopen(out[0], "r");
    char line[256] = {};
    // Blocks until a line arrives or the child's end of the pipe closes.
    const bool got = in && std::fgets(line, sizeof line, in);
    if (in) std::fclose(in);
    const std::string prefix = "listening on 127.0.0.1:";
    const std::string text = got ? line : "";
    port_ = text.rfind(prefix, 0) == 0 ? std::atoi(text.c_str() + prefix.size()) : 0;
    return port_ > 0;
}

void ServerChild::kill() {
    // Makes a repeated call harmless, such as the destructor's after an explicit kill().
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    port_ = 0;
}
