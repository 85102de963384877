#include "server/store/SqliteConnection.h"

namespace {

class SqliteStatement : public SqlStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    // Both calls are needed: sqlite3_reset leaves the old bindings in place, and a stepped
    // statement refuses new ones until it is reset.
    void reset() override {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    bool bind(int index, long long value) override { return sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK; }
    bool bind(int index, const std::string& value) override {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
        // step().
        return sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    int step() override {
        const int rc = sqlite3_step(stmt_);
        return rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
    }
    long long integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const override {
        // A NULL column yields a null pointer, returned here as an empty string.
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3_stmt* stmt_;
};

} // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        error = "cannot open " + path;
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the connection owns the handle, so the early return below closes it.
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
    // Waits up to 5000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // A statement's undo pages in memory, and 64 MiB of pages kept between transactions.
    if (!connection->exec("PRAGMA journal_mode=WAL") || !connection->exec("PRAGMA synchronous=NORMAL") ||
        !connection->exec("PRAGMA temp_store=MEMORY") || !connection->exec("PRAGMA cache_size=-65536")) {
        error = "cannot prepare the database: " + connection->lastError();
        return nullptr;
    }
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // Statements must be finalized first: sqlite3_close refuses to close a handle that still has
    // some.
    statements_.clear();
    sqlite3_close(db_);
}

SqlStatement* SqliteConnection::cached(const std::string& sql) {
    auto& kept = statements_[sql];
    // A failed prepare leaves a null entry, so the next call for the same SQL tries again.
    if (!kept) kept = fresh(sql);
    return kept.get();
}

std::unique_ptr<SqlStatement> SqliteConnection::fresh(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return std::make_unique<SqliteStatement>(stmt);
}

bool SqliteConnection::exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteConnection::runKept(const char* sql) {
    SqlStatement* s = cached(sql);
    if (!s) return false;
    s->reset();
    // Only a statement that finishes without a row counts as done; a row or an error gives false.
    const bool done = s->step() == 0;
    s->reset();
    return done;
}

// The setting takes effect when the pragma is prepared, so it runs through exec() rather than
// a kept statement; SQLite refuses it inside a transaction.
bool SqliteConnection::setDurability(Durability durability) {
    if (durability == durability_) return true;
    if (!exec(durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) return false;
    durability_ = durability;
    return true;
}

int SqliteConnection::schemaVersion() {
    SqlStatement* s = cached("PRAGMA user_version");
    if (!s) return -1;
    s->reset();
    const int version = s->step() == 1 ? static_cast<int>(s->integer(0)) : -1;
    // Without this reset the statement would stay on its row and could hold a read transaction
    // open.
    s->reset();
    return version;
}

bool SqliteConnection::setSchemaVersion(int version) {
    return exec("PRAGMA user_version=" + std::to_string(version)); // a count of ours, not input
}
