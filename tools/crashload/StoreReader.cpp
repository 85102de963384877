/*
 * Holds one read-only SQLite connection for the object's lifetime and runs each query on it. A
 * failed open is not reported at construction: it leaves the handle null, which both queries test
 * before doing anything else.
 */
#include "StoreReader.h"

StoreReader::StoreReader(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it is closed here;
        // nulling it keeps the destructor from closing it again.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // A lock held by another connection is retried for about 5000 ms before the call gives up.
    sqlite3_busy_timeout(db_, 5000);
}

StoreReader::~StoreReader() { sqlite3_close(db_); }

std::optional<std::map<int, long long>> StoreReader::scores(long long guestId) {
    if (!db_) return std::nullopt;
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT s.level_complete, s.score FROM scores s JOIN players p ON p.id = s.player_id"
                      " WHERE p.guest_id = ?";
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    sqlite3_bind_int64(stmt, 1, guestId);
    std::map<int, long long> best;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) best[sqlite3_column_int(stmt, 0)] = sqlite3_column_int64(stmt, 1);
    sqlite3_finalize(stmt);
    // Any other code means the rows stopped early, so the partial map is dropped.
    if (rc != SQLITE_DONE) return std::nullopt;
    return best;
}

std::string StoreReader::integrity() {
    if (!db_) return "cannot open the store";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return sqlite3_errmsg(db_);
    }
    std::string answer;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (!answer.empty()) answer += "; ";
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        answer += text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return answer.empty() ? sqlite3_errmsg(db_) : answer;
}
