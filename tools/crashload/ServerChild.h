// The real plumette-server as a child process on 127.0.0.1 (a free port), its store in a
// data folder that outlives it, its access log dropped. stop() is SIGKILL: the crash itself.
#pragma once

#include <sys/types.h>

#include <string>

class ServerChild {
public:
    ServerChild(std::string exe, std::string dataDir, std::string config);
    ~ServerChild() { kill(); }
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;

    /// Starts it and waits for its "listening on" line; false when it did not come.
    bool start();
    /// SIGKILL, then reaps it.
    void kill();
    int port() const { return port_; }

private:
    std::string exe_, dataDir_, config_;
    pid_t pid_ = 0;
    int port_ = 0;
};
