// The coins one player should hold, kept from the game's own requests and the game server's
// replies to them: the start coins, plus every reward and minus every charge that a code-200
// reply acknowledged, by the economy's numbers (power-ups, offers, dresses, wake-ups, wins and
// losses). Each acknowledged player reply's coins are compared with it on the way, and the
// coins the server reports at the end must equal it exactly.
#pragma once

#include <optional>
#include <string>

class CoinLedger {
public:
    explicit CoinLedger(long long startCoins);

    /// One request the game sent: its URL path ("/startmatch.php"), its JSON body, and the
    /// reply (arrived false when no reply came back: the ledger cannot tell what happened).
    void record(const std::string& path, const std::string& requestBody, bool arrived, const std::string& replyBody);

    long long expected() const { return start_ + rewards_ - charges_; }
    long long start() const { return start_; }
    long long rewards() const { return rewards_; } ///< coins acknowledged as won
    long long charges() const { return charges_; } ///< coins acknowledged as spent
    int wins() const { return wins_; }
    int losses() const { return losses_; }
    int repliesChecked() const { return checked_; }  ///< acknowledged replies that carried coins
    int replyMismatches() const { return mismatches_; }
    int unanswered() const { return unanswered_; } ///< requests that changed coins or may have, with no reply
    /// The coins of the last acknowledged player reply, if any.
    std::optional<long long> serverCoins() const { return serverCoins_; }
    /// The first reply whose coins differed, for the report ("" when none did).
    const std::string& firstMismatch() const { return firstMismatch_; }

    /// What a code-200 reply to a request does to the coins.
    struct Change {
        long long reward = 0; ///< coins added
        long long charge = 0; ///< coins taken
        bool won = false;     ///< a won match's result
        bool lost = false;    ///< a lost match's result
    };
    static Change change(const std::string& path, const std::string& requestBody);

private:
    long long start_;
    long long rewards_ = 0;
    long long charges_ = 0;
    int wins_ = 0;
    int losses_ = 0;
    int checked_ = 0;
    int mismatches_ = 0;
    int unanswered_ = 0;
    std::optional<long long> serverCoins_;
    std::string firstMismatch_;
};
