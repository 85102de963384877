/*
 * Runs one server process at a time and learns its port from the first line it prints. start()
 * ends any previous process before launching the next, and stop() clears both process and port.
 */
#include "ListeningServer.h"

#include <cstdlib>

int ListeningServer::portOf(const std::string& line) {
    static const std::string kPrefix = "listening on 127.0.0.1:";
    if (line.rfind(kPrefix, 0) != 0) return 0;
    const std::string digits = line.substr(kPrefix.size());
    // The five-digit limit keeps atoi from overflowing; "70000" gets through here and fails the
    // range check below.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int port = std::atoi(digits.c_str());
    return port <= 65535 ? port : 0;
}

bool ListeningServer::start(const std::vector<std::string>& argv, const ChildProcess::Environment& env,
                            const std::string& stderrFile, std::string& error, std::chrono::milliseconds timeout) {
    stop(SIGKILL);
    process_ = std::make_unique<ChildProcess>();
    if (!process_->start(argv, env, stderrFile, error)) {
        process_.reset();
        return false;
    }
    firstLine_ = process_->waitLine(timeout).value_or("");
    port_ = portOf(firstLine_);
    if (port_ > 0) return true;
    error = firstLine_.empty() ? "no first line (it ended, or said nothing in time)" : "its first line names no port: " + firstLine_;
    // The process is still held at this point, so stop() or the destructor ends it.
    return false;
}

int ListeningServer::stop(int signal) {
    if (!process_) return -1;
    process_->kill(signal);
    const int status = process_->wait();
    process_.reset();
    port_ = 0;
    return status;
}
