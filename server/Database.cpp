/*
 * Opens the SQLite file, brings its schema up to date and runs the callers' work on the one
 * connection. open must succeed before read or write can reach the database; until then write
 * returns false and read skips its callback. Both hold the same mutex while the callback runs, so
 * threads take turns on the connection. A write is a transaction that is kept or undone as a
 * whole.
 */
#include "server/Database.h"

#include "server/Economy.h"
#include "server/Statement.h"

namespace {

// Each step runs once, in order; the schema's user_version counts the steps applied.
const char* const kMigrations[] = {
    "CREATE TABLE players(id INTEGER PRIMARY KEY, public_id TEXT NOT NULL UNIQUE, guest_id INTEGER UNIQUE,"
    " fb_id TEXT UNIQUE, fbname TEXT NOT NULL DEFAULT '', gold INTEGER NOT NULL, level INTEGER NOT NULL,"
    " chibi_equipped INTEGER NOT NULL, pet_equipped INTEGER NOT NULL);"
    "CREATE TABLE chibis(player_id INTEGER NOT NULL, chibi_id INTEGER NOT NULL, dress INTEGER NOT NULL,"
    " sleep_until INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(player_id, chibi_id));"
    "CREATE TABLE pets(player_id INTEGER NOT NULL, pet_id INTEGER NOT NULL, level INTEGER NOT NULL,"
    " wait_until INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(player_id, pet_id));"
    "CREATE TABLE owned_dresses(player_id INTEGER NOT NULL, dress_id INTEGER NOT NULL,"
    " PRIMARY KEY(player_id, dress_id));"
    "CREATE TABLE dresses(dress_id INTEGER PRIMARY KEY, cost INTEGER NOT NULL);"
    "CREATE TABLE matches(id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL, chibi_id INTEGER NOT NULL,"
    " pet_id INTEGER NOT NULL, started_at INTEGER NOT NULL, ended INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX matches_open ON matches(player_id, ended);"
    "CREATE TABLE nonces(nonce TEXT PRIMARY KEY);"
    "CREATE TABLE scores(player_id INTEGER NOT NULL, level_complete INTEGER NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY(player_id, level_complete));"
    "CREATE TABLE receipts(receipt TEXT PRIMARY KEY, player_id INTEGER NOT NULL);",
    // A receipt is recorded as pending before its payment is claimed and marked credited with
    // the coins, so a claim whose credit failed is credited when the receipt comes again.
    // Rows written before this step were credited in the same transaction: they stay credited.
    "ALTER TABLE receipts ADD COLUMN pack INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE receipts ADD COLUMN credited INTEGER NOT NULL DEFAULT 1;",
};

// Runs at each open. OR IGNORE leaves existing rows alone, so a changed price in the economy code
// does not reach a database that already holds that dress.
bool seedDresses(sqlite3* db) {
    for (int id = economy::kFirstBoughtDress; id <= economy::kLastDress; ++id) {
        Statement s(db, "INSERT OR IGNORE INTO dresses(dress_id, cost) VALUES(?, ?)");
        if (!s.bind(1, id).bind(2, economy::kDressCost(id)).run()) return false;
    }
    return true;
}

} // namespace

Database::~Database() { close(); }

bool Database::open(const std::string& dir, std::string& error) {
    const std::string path = dir + "/plumette.db";
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = "cannot open " + path;
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        close();
        return false;
    }
    // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // The order matters: the journal mode cannot be switched to WAL inside a transaction, and
    // migrate opens several.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !migrate()) {
        error = std::string("cannot prepare the database: ") + sqlite3_errmsg(db_);
        close();
        return false;
    }
    return true;
}

void Database::close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    // Clearing the pointer makes a second close, such as the destructor's after a failed open, do
    // nothing, and lets read and write see that the database is gone.
    db_ = nullptr;
}

bool Database::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Stays 0 when the database is not open, the same value a new file has.
int Database::schemaVersion() {
    int version = 0;
    read([&](sqlite3* db) {
        Statement s(db, "PRAGMA user_version");
        if (s.row()) version = static_cast<int>(s.integer(0));
    });
    return version;
}

bool Database::migrate() {
    int version = 0;
    {
        Statement s(db_, "PRAGMA user_version");
        if (s.row()) version = static_cast<int>(s.integer(0));
    }
    const int steps = static_cast<int>(std::size(kMigrations));
    // The version is also the index of the next step: a file at 1 skips the first entry, runs the
    // second and ends at 2. New steps therefore go at the end, and applied ones must keep their
    // place.
    for (int step = version; step < steps; ++step) {
        const std::string bump = "PRAGMA user_version=" + std::to_string(step + 1); // a constant, not input
        if (!exec("BEGIN IMMEDIATE")) return false;
        // The step and its version number commit together. If they did not, a failure in between
        // could run a step again, and its CREATE TABLE or ADD COLUMN would fail on what already
        // exists.
        if (!exec(kMigrations[step]) || !exec(bump.c_str()) || !exec("COMMIT")) {
            exec("ROLLBACK");
            return false;
        }
    }
    // write takes the mutex itself, so migrate must be called without holding it.
    return write(seedDresses);
}

// fn returns false to undo its changes. It should work on the handle it is given and not call
// write again, since SQLite does not nest BEGIN.
bool Database::write(const std::function<bool(sqlite3*)>& fn) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at the start, so what fn reads cannot be changed by another
    // connection before it writes.
    if (!db_ || !exec("BEGIN IMMEDIATE")) return false;
    // A failed COMMIT lands in the same rollback as a false from fn, so true means the changes
    // were committed.
    if (fn(db_) && exec("COMMIT")) return true;
    exec("ROLLBACK");
    return false;
}

// The caller is not told when fn was skipped, so its results need sensible starting values, as in
// schemaVersion.
void Database::read(const std::function<void(sqlite3*)>& fn) {
    std::lock_guard lock(mutex_);
    if (db_) fn(db_);
}
