/*
 * Forks and execs a program with pipes on its standard input and output, then collects what it
 * prints and hands it out as lines. start() comes first. The reading methods share out_ and
 * buffer_: out_ turns -1 at end of output, while lines already buffered can still be taken. wait()
 * and running() can each reap the child and record its status in status_, after which no more
 * signals go to that pid.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

ChildProcess::~ChildProcess() {
    closeInput();
    if (out_ >= 0) close(out_);
    // A child not yet reaped is killed and waited for, so it does not linger as a zombie.
    if (pid_ > 0 && !status_) {
        kill(SIGKILL);
        wait();
    }
}

bool ChildProcess::start(const std::vector<std::string>& argv, const Environment& env, const std::string& stderrFile,
                         std::string& error) {
    int out[2], in[2];
    // Close-on-exec keeps the parent's pipe ends out of exec'd children; a stray write end would
    // hold back end of file.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(in, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return false;
    }
    // Duplicating descriptor 2 gives errFd its own number, so it can be closed below just like an
    // opened file.
    const int errFd = stderrFile.empty() ? fcntl(2, F_DUPFD_CLOEXEC, 0)
                                         : open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (errFd < 0) {
        error = "cannot write " + stderrFile + ": " + std::strerror(errno);
        for (const int fd : {out[0], out[1], in[0], in[1]}) close(fd);
        return false;
    }
    // Everything the child needs is made before the fork: it only duplicates and execs.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Inherited entries that env names are left out here, so a set value appears once and a
        // name without a value disappears.
        if (!env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [name, value] : env)
        if (value) envText.push_back(name + "=" + *value);
    // Pointers are taken only once envText has stopped growing, since a reallocation could leave
    // them dangling.
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(errFd, 2);
        execve(args[0], args.data(), envp.data());
        // Reached only when execve fails. start() still returns true in the parent, and the
        // failure shows up as exit status 127.
        _exit(127);
    }
    close(in[0]);
    // While the parent kept this write end open, reading would never reach end of file.
    close(out[1]);
    close(errFd);
    if (pid_ < 0) {
        close(in[1]);
        close(out[0]);
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    out_ = out[0];
    in_ = in[1];
    return true;
}

bool ChildProcess::readSome() {
    if (out_ < 0) return false;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) {
        close(out_);
        out_ = -1;
        return false;
    }
    buffer_.append(chunk, size_t(n));
    return true;
}

std::optional<std::string> ChildProcess::nextLine() {
    const size_t end = buffer_.find('\n');
    if (end == std::string::npos) return std::nullopt;
    // With "ab\ncd" buffered, "ab" is returned and "cd" waits for its newline.
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return line;
}

std::optional<std::string> ChildProcess::waitLine(std::chrono::milliseconds timeout) {
    // The deadline is fixed once, so output trickling in without a newline cannot stretch the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto line = nextLine()) return line;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0) return std::nullopt;
        pollfd fd{out_, POLLIN, 0};
        const int ready = poll(&fd, 1, int(left.count()));
        if (ready < 0 && errno != EINTR) return std::nullopt;
        if (ready > 0 && !readSome()) return nextLine();
    }
}

void ChildProcess::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

int ChildProcess::wait() {
    if (pid_ <= 0) return -1;
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) status_ = status;
        else if (errno != EINTR) status_ = -1;
    }
    return *status_;
}

bool ChildProcess::running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    return false;
}

void ChildProcess::kill(int signal) {
    // The system may reuse a reaped pid, so a signal could hit an unrelated process.
    if (pid_ > 0 && !status_) ::kill(pid_, signal);
}
