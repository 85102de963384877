// A child process with its standard output read line by line through a pipe, its standard
// input held open until closeInput() (a soak player waits for that before it exits) and its
// standard error in a file or shared with this process. Everything the child needs is made
// before the fork, so a process with threads can start one.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    /// Variables set in the child's environment; a name without a value is removed.
    using Environment = std::map<std::string, std::optional<std::string>>;

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts `argv` (argv[0] a path) with `env` applied to this process's environment and
    /// its standard error in `stderrFile` (empty: this process's); false with `error` when it
    /// cannot start.
    bool start(const std::vector<std::string>& argv, const Environment& env, const std::string& stderrFile,
               std::string& error);
    pid_t pid() const { return pid_; }
    /// The read end of its standard output, -1 once it has closed.
    int outputFd() const { return out_; }
    /// Reads what is there (the descriptor was reported readable); false at end of output.
    bool readSome();
    /// The next whole line read, without its newline.
    std::optional<std::string> nextLine();
    /// The next whole line, read for at most `timeout`; nothing at end of output or timeout.
    std::optional<std::string> waitLine(std::chrono::milliseconds timeout);
    void closeInput();
    /// Waits for the exit; the wait status (as waitpid gives it), or -1 when not started.
    int wait();
    /// Whether it is still running (not exited, not reaped).
    bool running();
    void kill(int signal);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};
