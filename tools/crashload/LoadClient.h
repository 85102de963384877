// One guest's client under the crash test: plays the game's coin-moving requests one after
// another (dress purchases, match starts with and without a power-up, won and lost results,
// waking the chibi a loss put to sleep) and keeps what each 200 reply acknowledged. The one
// request in flight when the server died may or may not have committed: its effect on the
// acknowledged state is kept too, so the check accepts exactly those two states.
#pragma once

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "GuestState.h"
#include "StoreReader.h"

class LoadClient {
public:
    LoadClient(long long guestId, std::string salt, uint64_t seed);

    /// Reads the guest's state from the server and the store as the acknowledged one.
    bool begin(int port, StoreReader& store, std::string& problem);
    /// Sends requests until one gets no answer (the server is gone). False with a problem
    /// when a reply disagrees with the load's own model of the economy, or nothing succeeds.
    bool run(int port, std::string& problem);
    /// After a restart: true when the server holds every acknowledged change (and the request
    /// in flight either wholly or not at all); the state found becomes the acknowledged one.
    /// found: empty, or what was found against what was expected.
    bool check(int port, StoreReader& store, std::string& found, std::string& problem);

    long long acknowledged() const { return acknowledged_; }

private:
    using Effect = std::function<void(GuestState&)>;
    enum class Sent { Acknowledged, Refused, Gone };

    Sent send(httplib::Client& http, const char* path, const std::string& body, const Effect& effect,
              std::string& problem);
    std::optional<GuestState> read(int port, StoreReader& store);
    std::string nonce();
    std::string guest() const;

    long long guestId_;
    std::string salt_;
    std::mt19937_64 random_;
    long long matches_ = 0;
    GuestState acked_;
    std::optional<Effect> inFlight_;
    long long acknowledged_ = 0;
};
