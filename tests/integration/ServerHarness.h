// The real game server in the test process: a fresh SQLite store in a temporary directory
// (or, on a PostgreSQL run, a fresh database of its own on the test PostgreSQL server),
// cpp-httplib on 127.0.0.1 and an ephemeral port, a clock the test moves and a verifier
// that confirms only the receipts and tokens the test names; optionally the asset packs of a
// folder and another version answer. Stopped and reopened on the same directory by restart().
#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "bridge/Md5.h"
#include "integration/PgTestDatabase.h"
#include "net/DeploymentConfig.h"
#include "net/KEPMatchOutcome.h"
#include "net/KEPRequests.h"
#include "server/store/Database.h"
#include "server/store/Statement.h"
#include "server/GameServer.h"
#include "support/TempDir.h"

namespace engine::test {

/// Confirms what the test lists and nothing else.
class ListedVerifier : public OutsideVerifier {
public:
    PaymentStatus paymentStatus(const std::string& store, const std::string& proof,
                                const coinpacks::CoinPack& pack) override {
        std::lock_guard lock(mutex);
        const auto it = receipts.find(store + ":" + proof);
        if (it == receipts.end() || it->second != pack.number) return PaymentStatus::Refused;
        return claimed.count(it->first) > 0 ? PaymentStatus::Claimed : PaymentStatus::Claimable;
    }
    bool claimPayment(const std::string& store, const std::string& proof, const coinpacks::CoinPack& pack) override {
        std::lock_guard lock(mutex);
        const auto it = receipts.find(store + ":" + proof);
        if (it == receipts.end() || it->second != pack.number) return false;
        claimed.insert(it->first);
        return true;
    }
    std::optional<FacebookUser> facebookUser(const std::string& token) override {
        std::lock_guard lock(mutex);
        const auto it = users.find(token);
        if (it == users.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> friendsOf(const std::string& token) override {
        std::lock_guard lock(mutex);
        return friends[token];
    }

    std::mutex mutex;
    std::map<std::string, int> receipts; ///< "store:proof" -> the pack it pays for
    std::set<std::string> claimed;       ///< receipts claimed so far
    std::map<std::string, FacebookUser> users;
    std::map<std::string, std::vector<std::string>> friends;
};

struct ServerAnswer {
    int status = 0;
    nlohmann::json body;
};

class ServerHarness {
public:
    static constexpr const char* kGuestToken = "00112233445566778899aabbccddeeff";
    static constexpr const char* kSalt = "salt-of-thirty-two-ascii-chars!!";

    /// What the server serves besides the game endpoints; restart() applies changes.
    struct Setup {
        std::string packsDir; ///< served as GET /<file name>; empty serves none
        ServedBuild build;    ///< the version request's answer
        /// Requests a connection serves (tuning's own figure is ignored); 1 closes each after its reply.
        size_t keepAliveRequests = 100;
        ServerTuning tuning; ///< connection cap, deadlines and body cap
        /// Game seconds accepted per second of `now`: 1 is the strict check. A test that plays
        /// the game headless, where the match clock steps while `now` stands still, takes
        /// kSteppedTimeScale, as the headless demo's server does.
        int matchTimeScale = 1;
    };
    static constexpr int kSteppedTimeScale = 100;
    /// A match on the base clock, as endMatch lets it last by default.
    static constexpr long long kMatchSeconds = 60;

    ServerHarness() { start(); }
    explicit ServerHarness(Setup setup) : setup_(std::move(setup)) { start(); }
    ~ServerHarness() {
        stop();
        if (PgTestDatabase::enabled()) PgTestDatabase::drop(dir.path());
    }

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// The game's deployment settings for talking to this server.
    DeploymentConfig deployment() const {
        DeploymentConfig config;
        config.serverUrl = url();
        config.guestToken = kGuestToken;
        config.matchSalt = kSalt;
        return config;
    }

    void restart() {
        stop();
        start();
    }
    Setup& setup() { return setup_; }

    ServerAnswer post(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", port_);
        const auto res = client.Post(path, body, "application/json");
        if (!res) return {};
        return {res->status, nlohmann::json::parse(res->body, nullptr, false)};
    }
    ServerAnswer get(const std::string& path) {
        httplib::Client client("127.0.0.1", port_);
        const auto res = client.Get(path);
        if (!res) return {};
        return {res->status, nlohmann::json::parse(res->body, nullptr, false)};
    }

    /// A new guest; its guest id.
    long long newGuest() {
        const auto answer = post("/createplayer.php", std::string(R"({"method":"guest","token":")") + kGuestToken + "\"}");
        return answer.status == 200 ? answer.body.value("guest_id", 0LL) : 0;
    }
    static std::string guest(long long id) { return R"({"method":"guest","guest_id":)" + std::to_string(id); }

    /// The guest's player reply (through login).
    nlohmann::json player(long long guestId) { return post("/login.php", guest(guestId) + "}").body; }
    int gold(long long guestId) { return std::stoi(player(guestId)["player"].value("gold", "-1")); }

    /// Sets a guest's coins straight in the store (test set-up only).
    void setGold(long long guestId, long long gold) {
        db_->write([&](SqlConnection& db) {
            return Statement(db, "UPDATE players SET gold = ? WHERE guest_id = ?").bind(1, gold).bind(2, guestId).run();
        });
    }

    /// Runs SQL straight on the store (test set-up only, e.g. a receipt row as an older
    /// version or a crash left it); true when it committed.
    bool exec(const std::string& sql) {
        return db_->write([&](SqlConnection& db) { return db.exec(sql); });
    }
    int schemaVersion() { return db_->schemaVersion(); }
    /// Records `version` schema steps as applied (test set-up only: an older store).
    bool setSchemaVersion(int version) {
        return db_->write([&](SqlConnection& db) { return db.setSchemaVersion(version); });
    }
    /// The SQLite store's synchronous setting, which the last batch committed with: 1 NORMAL, 2 FULL.
    long long synchronous() {
        long long level = -1;
        db_->read([&](SqlConnection& db) {
            Statement s(db, "PRAGMA synchronous");
            if (s.row()) level = s.integer(0);
        });
        return level;
    }
    /// The store is PostgreSQL (a PostgreSQL run) rather than SQLite.
    static bool onPostgres() { return PgTestDatabase::enabled(); }

    ServerAnswer startMatch(long long guestId, int chibi, int pet, const std::string& powerUps = "0,0,0,0") {
        std::string body = guest(guestId) + ",\"chibi_id\":" + std::to_string(chibi) + ",\"pet_id\":" + std::to_string(pet);
        size_t from = 0;
        for (int i = 1; i <= 4; ++i) {
            const size_t comma = powerUps.find(',', from);
            body += ",\"use_powerup" + std::to_string(i) + "\":" + powerUps.substr(from, comma - from);
            from = comma + 1;
        }
        return post("/startmatch.php", body + "}");
    }

    /// The end-of-match body exactly as the client builds it.
    static std::string endBody(long long guestId, const KEPMatchOutcome& m, const std::string& nonce,
                               const std::string& salt = kSalt) {
        return KEPRequests::endMatch(KEPIdentity{"", static_cast<int>(guestId)}, m, salt, nonce).body;
    }
    /// Lets the match last `played` seconds of `now`, then sends its end.
    ServerAnswer endMatch(long long guestId, const KEPMatchOutcome& m, const std::string& nonce,
                          long long played = kMatchSeconds) {
        now += played;
        return post("/endmatch.php", endBody(guestId, m, nonce));
    }

    std::atomic<long long> now{1000000}; ///< the server's clock, in seconds
    ListedVerifier verifier;
    TempDir dir;

private:
    void start() {
        db_ = std::make_unique<Database>();
        std::string error;
        const bool opened = PgTestDatabase::enabled() ? db_->openPostgres(PgTestDatabase::urlFor(dir.path()), error)
                                                      : db_->open(dir.path(), error);
        if (!opened) return; // started() stays false
        ServerTuning tuning = setup_.tuning;
        tuning.keepAliveRequests = setup_.keepAliveRequests;
        server_ = std::make_unique<GameServer>(
            EndpointContext{*db_, verifier, kGuestToken, kSalt, [this] { return now.load(); }, setup_.build,
                            MatchTiming(setup_.matchTimeScale)},
            tuning);
        if (!setup_.packsDir.empty() && !server_->servePacks(setup_.packsDir)) return;
        port_ = server_->bind(0);
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_->listen(); });
        for (int i = 0; i < 1000 && !server_->running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void stop() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
        server_.reset();
        db_.reset();
        port_ = 0;
    }

    Setup setup_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<GameServer> server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace engine::test
