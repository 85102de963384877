// A server run as a child process that names its port on its first line of output,
// "listening on 127.0.0.1:PORT" (plumette-server does): started, its port read, stopped with a
// signal and waited for. Each start is a new process.
#pragma once

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

class ListeningServer {
public:
    /// The port a first line names, or 0 when it is not such a line.
    static int portOf(const std::string& line);

    ListeningServer() = default;
    ~ListeningServer() { stop(SIGKILL); }
    ListeningServer(const ListeningServer&) = delete;
    ListeningServer& operator=(const ListeningServer&) = delete;

    /// Stops what runs, starts `argv` (see ChildProcess::start) and waits up to `timeout` for
    /// its first line; false with `error` when it did not start or named no port.
    bool start(const std::vector<std::string>& argv, const ChildProcess::Environment& env,
               const std::string& stderrFile, std::string& error,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));
    int port() const { return port_; }
    /// Its first line of output, without the newline (empty when none came).
    const std::string& firstLine() const { return firstLine_; }
    /// Sends `signal` and waits: the wait status (as waitpid gives it), or -1 when none runs.
    int stop(int signal);
    /// The running process (for its pid and whether it runs), or nullptr.
    ChildProcess* process() { return process_.get(); }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string firstLine_;
    int port_ = 0;
};
