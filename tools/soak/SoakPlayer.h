// One soak player: a game process that signs a new guest in on the game server and plays
// match after match headless, the way a player would reach them (the match entry, the real
// match scene played by the bot, the one-time offer after a loss), with power-ups bought now
// and then, a dress bought and a sleeping chibi woken sometimes. Every request goes through
// the game's own server client, whose replies feed the coin ledger. Prints one line a match
// ("match ok" or "match failed: WHY") and, at the end, the player's line with the ledger and
// the coins the server reports; then waits for its standard input to close, so that whoever
// started it can still measure it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "CoinLedger.h"
#include "LedgerTransport.h"
#include "render/Renderer.h"
#include "startup/KEPMatchEntryScene.h"

class GameApplication;
class KEPGameScene;
class SdlSession;

class SoakPlayer {
public:
    struct Settings {
        std::string contentDir; ///< the game content
        std::string dataDir;    ///< this player's saves and settings (a new guest when empty)
        std::string configFile; ///< deployment settings: the server's URL and shared secrets
        long seed = 1;          ///< boards, monsters and this player's choices
        int matches = 1;
    };

    SoakPlayer(Settings settings, std::ostream& out, std::ostream& err);
    ~SoakPlayer();
    SoakPlayer(const SoakPlayer&) = delete;
    SoakPlayer& operator=(const SoakPlayer&) = delete;

    /// Plays the matches; 0 when every match finished and the coins agree.
    int run();

    /// Resident memory of this process in KiB (0 when unknown).
    static long residentKiB(int pid = 0);
    /// This process's resident memory between screens, without the pictures the game keeps cached.
    long measuredKiB();

private:
    bool startUp();
    void shutDown();
    bool frame();
    /// Runs frames until `done`, at most `wall` of real time (replies take real time).
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = std::chrono::seconds(30));
    /// Sends one request through the game's server client and waits for its listener's answer.
    bool request(const std::function<void()>& send);
    bool refreshPlayer();

    MatchEntryChoice choose();
    int chooseChibi();
    int choosePet();
    void maybeBuyDress();
    bool wakeChibi(int chibiId);
    bool playMatch(const MatchEntryChoice& choice, std::string& why);
    void noteMatch(int index, const MatchEntryChoice& choice, bool played, const std::string& why);
    std::optional<bool> answerOffer(KEPGameScene& match);
    /// Coins the soak may spend on extras: what the player holds beyond the reserve for wake-ups.
    long long spendable() const;
    bool chance(double p);
    /// Whether `id`, marked in `since` when its rest began, still rests `seconds` of real time.
    static bool restsYet(const std::map<int, std::chrono::steady_clock::time_point>& since, int id, int seconds);

    Settings settings_;
    std::ostream& out_;
    std::ostream& err_;
    std::mt19937 random_;
    CoinLedger ledger_;
    std::unique_ptr<LedgerTransport> transport_;
    std::unique_ptr<SdlSession> sdl_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<GameApplication> app_;
    std::map<int, std::chrono::steady_clock::time_point> petUsed_;   ///< when each pet's last match ended
    std::map<int, std::chrono::steady_clock::time_point> chibiLost_; ///< when each chibi last lost (not woken since)
    long frames_ = 0;
    bool signedIn_ = false;
};
