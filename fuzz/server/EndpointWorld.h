// The server's endpoints on a real SQLite store in a temporary directory, called in process
// without sockets, with a clock the fuzzer moves and a few known players. Each input starts
// from the same rows: when an input changed any, the starting rows are copied back (a cheap
// in-database copy), so inputs stay reproducible one by one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fuzz/server/Endpoint.h"
#include "fuzz/server/FuzzVerifier.h"
#include "server/EndpointContext.h"
#include "server/LeaderboardEndpoint.h"
#include "server/MatchEndpoints.h"
#include "server/PlayerEndpoints.h"
#include "server/Reply.h"
#include "server/ShopEndpoints.h"
#include "server/store/Database.h"

class EndpointWorld {
public:
    static constexpr const char* kGuestToken = "00112233445566778899aabbccddeeff";
    static constexpr const char* kSalt = "salt-of-thirty-two-ascii-chars!!";
    static constexpr long long kStartTime = 1000000;

    /// A player that exists at the start of each input.
    struct KnownPlayer {
        long long guestId = 0;   ///< 0 for a Facebook player
        std::string token;       ///< the Facebook token, for a Facebook player
        std::string publicId;    ///< its "player_id"
    };

    /// Aborts when the store cannot be made: the fuzzer has nothing to run on.
    EndpointWorld();
    ~EndpointWorld();
    EndpointWorld(const EndpointWorld&) = delete;
    EndpointWorld& operator=(const EndpointWorld&) = delete;

    /// The starting rows back (when the last input changed them), the clock, the services'
    /// claims and the unknown-guest counts as at the start.
    void beginInput();
    Reply call(Endpoint endpoint, const std::string& body, const std::string& address);
    void advance(long long seconds) { now_ += seconds; }

    const std::vector<KnownPlayer>& players() const { return players_; }
    /// Rows changed so far by any statement, rolled back or not: while it stands still, no
    /// row has changed, and no snapshot is needed.
    long long rowChanges();
    /// The rows now, and the rows each input starts from.
    std::string snapshot();
    const std::string& startSnapshot() const { return start_; }
    /// The first range rule the stored rows break; empty when none.
    std::string rangeFault();

private:
    void makePlayers();
    void keepStartRows();
    void restoreStartRows();

    std::string dir_;
    Database db_;
    FuzzVerifier verifier_;
    long long now_ = kStartTime;
    EndpointContext ctx_;
    PlayerEndpoints playerEndpoints_{ctx_};
    ShopEndpoints shop_{ctx_};
    MatchEndpoints matches_{ctx_};
    LeaderboardEndpoint leaderboard_{ctx_};
    std::vector<KnownPlayer> players_;
    std::string start_;
    std::string last_; ///< the rows as the last snapshot() saw them
};
