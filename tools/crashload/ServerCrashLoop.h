// The server half of the crash test: guests under load from several clients, the server
// killed with SIGKILL at a random moment, restarted on the same store, and every guest's
// acknowledged state and the store's integrity checked after each restart.
#pragma once

#include <cstdint>
#include <string>

class ServerCrashLoop {
public:
    struct Options {
        std::string serverExe;
        std::string dir; ///< the store and the server's config go here
        int kills = 10;
        int clients = 6;
        double mostLoadSeconds = 0.6; ///< a kill comes after 0.05 s .. this much load
        uint64_t seed = 1;
    };
    struct Tally {
        int kills = 0;
        long long acknowledged = 0;
        int lost = 0;    ///< guest checks that missed an acknowledged change
        int corrupt = 0; ///< integrity checks that did not answer "ok"
    };

    explicit ServerCrashLoop(Options options) : options_(std::move(options)) {}
    /// False with a problem when the test itself could not run (the server did not start, the
    /// load's model disagreed with a reply); the tally counts what was checked until then.
    bool run(Tally& tally, std::string& problem);

private:
    Options options_;
};
