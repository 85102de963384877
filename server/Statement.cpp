/*
 * Wraps one SQLite statement and remembers any failure: once a prepare, bind or step fails, row()
 * and run() return false, so binds can be chained and the outcome checked once.
 */
#include "server/Statement.h"

Statement::Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) failed_ = true;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, long long value) {
    if (!stmt_ || sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
    return *this;
}

Statement& Statement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so value need not outlive the call.
    if (!stmt_ || sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
                      SQLITE_OK)
        failed_ = true;
    return *this;
}

bool Statement::row() {
    if (failed_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) failed_ = true;
    return false;
}

bool Statement::run() {
    while (row()) {
    }
    return !failed_;
}

long long Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    // An SQL NULL comes back as a null pointer and becomes an empty string.
    return t ? reinterpret_cast<const char*>(t) : "";
}
