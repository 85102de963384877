/*
 * Keeps accounts and transactions behind one SQLite connection, which the constructor settles on:
 * the saved file, a fresh file once an unreadable one is moved aside, or memory. Each lookup or
 * write then builds a short-lived Query, binds its values in placeholder order and steps it once.
 * With no connection, lookups come back empty and writes return false.
 */
#include "VorrelStore.h"

#include <cstdio>
#include <filesystem>

namespace devservices {

namespace {

// IF NOT EXISTS lets this run at each open without touching saved rows. The closing counts read
// both tables, so damage they run into fails the open instead of a later query.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS accounts(user_name TEXT PRIMARY KEY, user_id TEXT NOT NULL UNIQUE,"
    " email TEXT NOT NULL, referrer_id TEXT NOT NULL, password_hash TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS transactions(id TEXT PRIMARY KEY, user_id TEXT NOT NULL,"
    " product_no TEXT NOT NULL, description TEXT NOT NULL, quantity INTEGER NOT NULL,"
    " unit_price INTEGER NOT NULL, payment INTEGER NOT NULL, claimed INTEGER NOT NULL);"
    "SELECT count(*) FROM accounts; SELECT count(*) FROM transactions;";

/// One prepared statement with bound values; finalised when it goes out of scope.
class Query {
public:
    // The prepare call fills stmt_ while ok_ is being initialised, so stmt_ must stay declared
    // before ok_; otherwise its nullptr initialiser would wipe the handle.
    Query(sqlite3* db, const char* sql) : ok_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK) {}
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Placeholders count from 1, hence the increment before use. One failure leaves ok_ false and
    // turns later binds and the step into no-ops, so a chain needs only its last result checked.
    // SQLITE_TRANSIENT makes SQLite copy the text.
    Query& bind(const std::string& value) {
        ok_ = ok_ && sqlite3_bind_text(stmt_, ++index_, value.data(), static_cast<int>(value.size()),
                                       SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Query& bind(long long value) {
        ok_ = ok_ && sqlite3_bind_int64(stmt_, ++index_, value) == SQLITE_OK;
        return *this;
    }
    bool row() { return ok_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool done() { return ok_ && sqlite3_step(stmt_) == SQLITE_DONE; }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    long long integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_;
    int index_ = 0;
};

VorrelAccount accountFrom(const Query& q) {
    return {q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)};
}

// The table holds the enum's numbers, 1 for Paid and 2 for Cancelled, so reordering VorrelPayment
// would change what saved rows mean. Other numbers read as Open.
VorrelPayment paymentFrom(long long stored) {
    if (stored == static_cast<long long>(VorrelPayment::Paid)) return VorrelPayment::Paid;
    if (stored == static_cast<long long>(VorrelPayment::Cancelled)) return VorrelPayment::Cancelled;
    return VorrelPayment::Open;
}

} // namespace

VorrelStore::VorrelStore(const std::string& dataDir) {
    if (dataDir.empty()) {
        open(":memory:");
        return;
    }
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    // Asked before open(), which creates a missing file.
    const bool existed = std::filesystem::exists(path);
    if (open(path)) {
        if (!existed) std::fprintf(stderr, "vorrel stand-in: no saved state, starting empty (%s)\n", path.c_str());
        return;
    }
    // Keep the unreadable file for a look, and start over beside it.
    std::error_code ec;
    std::filesystem::rename(path, path + ".corrupt", ec);
    std::fprintf(stderr, "vorrel stand-in: saved state unreadable, moved to %s.corrupt, starting empty\n", path.c_str());
    if (!open(path)) open(":memory:");
}

VorrelStore::~VorrelStore() { close(); }

bool VorrelStore::open(const std::string& path) {
    close();
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // A failed sqlite3_open can still hand back a handle that has to be closed.
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    // SQLite reads the file lazily, so one that is no database is first noticed here. An in-memory
    // database keeps its own journal mode and still reports OK.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    return true;
}

void VorrelStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<VorrelAccount> VorrelStore::accountByName(const std::string& userName) {
    if (!db_) return std::nullopt;
    Query q(db_, "SELECT user_name, user_id, email, referrer_id, password_hash FROM accounts WHERE user_name = ?");
    if (!q.bind(userName).row()) return std::nullopt;
    return accountFrom(q);
}

std::optional<VorrelAccount> VorrelStore::accountById(const std::string& userId) {
    if (!db_) return std::nullopt;
    Query q(db_, "SELECT user_name, user_id, email, referrer_id, password_hash FROM accounts WHERE user_id = ?");
    if (!q.bind(userId).row()) return std::nullopt;
    return accountFrom(q);
}

// A duplicate user_name or user_id breaks a table constraint, so the step does not end in
// SQLITE_DONE.
bool VorrelStore::addAccount(const VorrelAccount& a) {
    if (!db_) return false;
    return Query(db_, "INSERT INTO accounts(user_name, user_id, email, referrer_id, password_hash) VALUES(?, ?, ?, ?, ?)")
        .bind(a.userName)
        .bind(a.userId)
        .bind(a.email)
        .bind(a.referrerId)
        .bind(a.passwordHash)
        .done();
}

long long VorrelStore::nextUserId(long long firstId) {
    if (!db_) return firstId;
    // Ids are stored as text, where "9" sorts above "10", hence the cast. An empty table gives one
    // NULL row, read as 0. With firstId 1000, a highest id of 12 gives 1000 and 1004 gives 1005.
    Query q(db_, "SELECT max(CAST(user_id AS INTEGER)) FROM accounts");
    const long long highest = q.row() ? q.integer(0) : 0;
    return highest >= firstId ? highest + 1 : firstId;
}

std::optional<VorrelTransaction> VorrelStore::transaction(const std::string& id) {
    if (!db_) return std::nullopt;
    Query q(db_, "SELECT user_id, product_no, description, quantity, unit_price, payment, claimed"
                 " FROM transactions WHERE id = ?");
    if (!q.bind(id).row()) return std::nullopt;
    return VorrelTransaction{q.text(0),       q.text(1),  q.text(2), q.integer(3), q.integer(4),
                             paymentFrom(q.integer(5)), q.integer(6) != 0};
}

// REPLACE rewrites the whole row, so a caller changing only payment or claimed must pass the other
// fields too.
bool VorrelStore::putTransaction(const std::string& id, const VorrelTransaction& t) {
    if (!db_) return false;
    return Query(db_, "INSERT OR REPLACE INTO transactions(id, user_id, product_no, description, quantity, unit_price,"
                      " payment, claimed) VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(id)
        .bind(t.userId)
        .bind(t.productNo)
        .bind(t.description)
        .bind(t.quantity)
        .bind(t.unitPrice)
        .bind(static_cast<long long>(t.payment))
        .bind(static_cast<long long>(t.claimed ? 1 : 0))
        .done();
}

} // namespace devservices
