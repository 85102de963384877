/*
 * Runs the server's endpoints on one SQLite store and puts its rows back between inputs. The
 * constructor opens the store, creates the known players, copies their tables to start_ tables and
 * keeps the rows as text in start_. An input then goes through beginInput() and a call() per
 * request, with advance() moving the clock in between. beginInput() judges by last_, which
 * snapshot() refreshes, so a caller must take a snapshot after a request that changed rows, or
 * those rows stay for the next input.
 */
#include "fuzz/server/EndpointWorld.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/server/StoreSnapshot.h"
#include "server/PlayerRecords.h"
#include "server/store/Statement.h"

namespace {

// Aborting spares the callers an error path, and [[noreturn]] lets call() end without returning a
// Reply.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "server_endpoints: %s\n", what.c_str());
    std::abort();
}

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plumette-fuzz-server-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters in the string's own buffer, so
    // pattern holds the real path once it succeeds.
    if (!::mkdtemp(pattern.data())) fail("cannot make a temporary directory");
    return pattern;
}

/// How a known player differs from a new one.
struct Progress {
    long long guestId;     ///< 0: a Facebook player
    const char* facebook;  ///< its id, token and name for a Facebook player
    const char* token;
    const char* name;
    long long gold;
    int level;
    int pets;            ///< owns pets 1..pets
    int petLevel;        ///< at this level (pet 1 stays at 1 when 1)
    int extraPetsFrom;   ///< and ten more from here (0: none)
    int dressesUpTo;     ///< owns the sold dresses 9..dressesUpTo (below 9: none)
    int scoredLevels;    ///< a best score on levels 1..scoredLevels
};

// A new guest, a guest halfway with a sleeping chibi and a resting pet, one with every level
// and coins close to the top of a 32-bit count, one without coins, and two Facebook players.
constexpr Progress kProgress[] = {
    {1001, nullptr, nullptr, nullptr, 5000, 1, 1, 1, 0, 0, 0},
    {1002, nullptr, nullptr, nullptr, 40000, 25, 12, 3, 0, 10, 24},
    {1003, nullptr, nullptr, nullptr, 2147483647LL - 30000, 91, 30, 5, 41, 30, 90},
    {1004, nullptr, nullptr, nullptr, 0, 5, 3, 2, 0, 0, 4},
    {0, "fb1", "tok-fb1", "Ada", 8000, 12, 4, 2, 0, 9, 11},
    {0, "fb2", "tok-fb2", "Bea", 6000, 3, 2, 1, 0, 0, 2},
};

bool run(SqlConnection& db, const char* sql, std::initializer_list<long long> values) {
    Statement s(db, sql);
    int i = 1;
    for (long long v : values) s.bind(i++, v);
    return s.run();
}

// An upsert, so a pet the player already has takes the new level instead of breaking the key on
// player_id and pet_id.
bool givePet(SqlConnection& db, long long id, int pet, int level) {
    return run(db, "INSERT INTO pets(player_id, pet_id, level) VALUES(?, ?, ?) ON CONFLICT(player_id, pet_id)"
                   " DO UPDATE SET level = excluded.level", {id, pet, level});
}

// Each step tests ok, so the first failed statement ends the work and makePlayers() aborts. Guest
// 1003, for example, gets pets 1 to 30 and 41 to 50, pet 1 at level 1 and the others at 5, dresses
// 9 to 30, and scores from 700 on level 1 to 63000 on level 90.
bool applyProgress(SqlConnection& db, long long id, const Progress& p, long long now) {
    bool ok = run(db, "UPDATE players SET gold = ?, level = ? WHERE id = ?", {p.gold, p.level, id});
    for (int pet = 1; ok && pet <= p.pets; ++pet) ok = givePet(db, id, pet, pet == 1 ? 1 : p.petLevel);
    for (int pet = p.extraPetsFrom; ok && p.extraPetsFrom > 0 && pet < p.extraPetsFrom + 10; ++pet)
        ok = givePet(db, id, pet, p.petLevel);
    for (int dress = 9; ok && dress <= p.dressesUpTo; ++dress)
        ok = run(db, "INSERT INTO owned_dresses(player_id, dress_id) VALUES(?, ?)", {id, dress});
    for (int level = 1; ok && level <= p.scoredLevels; ++level)
        ok = run(db, "INSERT INTO scores(player_id, level_complete, score) VALUES(?, ?, ?)", {id, level, 700 * level});
    // The loop above inserts dress 9 first, so the player owns what chibi 2 puts on here, as
    // rangeFault() demands.
    if (ok && p.dressesUpTo >= 9) ok = run(db, "UPDATE chibis SET dress = 9 WHERE player_id = ? AND chibi_id = 2", {id});
    // With three pets or more, pet 3 has a row to update. The sleep ends at 1000300 and the rest
    // at 1000030, counted from kStartTime; beginInput() sets the clock back there, so these waits
    // are the same for each input.
    if (ok && p.pets >= 3) {
        ok = run(db, "UPDATE chibis SET sleep_until = ? WHERE player_id = ? AND chibi_id = 2", {now + 300, id}) &&
             run(db, "UPDATE pets SET wait_until = ? WHERE player_id = ? AND pet_id = 3", {now + 30, id});
    }
    return ok;
}

} // namespace

// The clock lambda reads now_ at each call, so a later advance() shows. Members are built in the
// order the class declares them: ctx_ must stay after db_ and verifier_, and the endpoints after
// ctx_.
EndpointWorld::EndpointWorld()
    : dir_(makeTempDir()),
      ctx_{db_, verifier_, kGuestToken, kSalt, [this] { return now_; }, ServedBuild{}, MatchTiming(1)} {
    std::string error;
    if (!db_.open(dir_, error)) fail("cannot open the store: " + error);
    makePlayers();
    keepStartRows();
    start_ = last_ = snapshot();
    // Checked here because a fault in the starting rows would otherwise be blamed on the first
    // request that changes a row.
    if (const std::string fault = rangeFault(); !fault.empty()) fail("the starting rows break a rule: " + fault);
}

// The store closes before its files are removed, and the error_code overload keeps a failed
// removal from throwing out of the destructor.
EndpointWorld::~EndpointWorld() {
    db_.close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void EndpointWorld::makePlayers() {
    int n = 0;
    for (const Progress& p : kProgress) {
        KnownPlayer known;
        known.guestId = p.guestId;
        known.token = p.token ? p.token : "";
        char publicId[33];
        // 32 digits and the terminator fill the 33 bytes; the first id is 31 zeros and a 1.
        std::snprintf(publicId, sizeof publicId, "%032d", ++n);
        known.publicId = publicId;
        const bool made = db_.write([&](SqlConnection& db) {
            // A guestId of 0 becomes an absent guest id; such a player gets its Facebook identity
            // in the next step.
            const auto id = PlayerRecords::create(db, p.guestId ? std::optional(p.guestId) : std::nullopt, known.publicId);
            if (!id) return false;
            if (p.facebook && !PlayerRecords(db, *id, now_).setFacebook(p.facebook, p.name)) return false;
            return applyProgress(db, *id, p, now_);
        });
        if (!made) fail("cannot make the known players");
        players_.push_back(known);
    }
}

void EndpointWorld::keepStartRows() {
    const bool kept = db_.write([](SqlConnection& db) {
        for (const char* table : StoreSnapshot::kTables)
            if (!db.exec(std::string("CREATE TABLE start_") + table + " AS SELECT * FROM " + table)) return false;
        return true;
    });
    if (!kept) fail("cannot keep the starting rows");
}

void EndpointWorld::restoreStartRows() {
    const bool restored = db_.write([](SqlConnection& db) {
        for (const char* table : StoreSnapshot::kTables) {
            const std::string t = table;
            // Columns are matched by position, which works because start_ was itself made with
            // SELECT * from the same table.
            if (!db.exec("DELETE FROM " + t) || !db.exec("INSERT INTO " + t + " SELECT * FROM start_" + t)) return false;
        }
        return true;
    });
    if (!restored) fail("cannot restore the starting rows");
    last_ = start_;
}

void EndpointWorld::beginInput() {
    if (last_ != start_) restoreStartRows();
    now_ = kStartTime;
    verifier_.forget();
    ctx_.unknownGuests = std::make_shared<UnknownGuestLimit>();
}

Reply EndpointWorld::call(Endpoint endpoint, const std::string& body, const std::string& address) {
    switch (endpoint) {
    case Endpoint::Version: return playerEndpoints_.version();
    case Endpoint::DressList: return playerEndpoints_.dressList();
    case Endpoint::CreatePlayer: return playerEndpoints_.createPlayer(body, address);
    case Endpoint::Login: return playerEndpoints_.login(body, address);
    case Endpoint::UpdatePlayer: return playerEndpoints_.updatePlayer(body, address);
    case Endpoint::UpdateChibi: return playerEndpoints_.updateChibi(body, address);
    case Endpoint::BuyDress: return shop_.buyDress(body, address);
    case Endpoint::BuyItem: return shop_.buyItem(body, address);
    case Endpoint::StartMatch: return matches_.startMatch(body, address);
    case Endpoint::EndMatch: return matches_.endMatch(body, address);
    case Endpoint::WakeChibi: return matches_.wakeChibi(body, address);
    case Endpoint::Highscore: return leaderboard_.highscores(body, address);
    }
    // The switch has no default, so a compiler can warn about an endpoint without a case; only a
    // value outside the enum gets here.
    fail("unknown endpoint");
}

// The rows restoreStartRows() rewrites count too, so the value to compare with must be read after
// beginInput().
long long EndpointWorld::rowChanges() {
    long long changes = 0;
    db_.read([&](SqlConnection& db) {
        Statement s(db, "SELECT total_changes()");
        changes = s.row() ? s.integer(0) : -1;
    });
    return changes;
}

std::string EndpointWorld::snapshot() {
    db_.read([&](SqlConnection& db) { last_ = StoreSnapshot::take(db); });
    return last_;
}

std::string EndpointWorld::rangeFault() {
    std::string fault;
    db_.read([&](SqlConnection& db) { fault = StoreSnapshot::rangeFault(db); });
    return fault;
}
