// The embedded store: one SQLite file in WAL mode. Commits run with synchronous=NORMAL (the
// log is synced only at checkpoints: a killed process loses nothing, a power loss may lose the
// last commits) unless a batch asks for full durability: then synchronous=FULL, which syncs
// the log at that commit, and with it every commit before. Transaction control and savepoints
// run as kept statements too, so a request's change parses no SQL.
#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>

#include "server/store/SqlConnection.h"

class SqliteConnection : public SqlConnection {
public:
    /// Opens (creating when needed) the file at path; nullptr and error when it cannot.
    static std::unique_ptr<SqliteConnection> open(const std::string& path, std::string& error);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlStatement* cached(const std::string& sql) override;
    std::unique_ptr<SqlStatement> fresh(const std::string& sql) override;
    bool exec(const std::string& sql) override;
    bool setDurability(Durability durability) override;
    bool beginWrite() override { return runKept("BEGIN IMMEDIATE"); }
    bool commit() override { return runKept("COMMIT"); }
    bool rollback() override { return runKept("ROLLBACK"); }
    bool savepoint() override { return runKept("SAVEPOINT request"); }
    bool releaseSavepoint() override { return runKept("RELEASE SAVEPOINT request"); }
    bool rollbackToSavepoint() override { return runKept("ROLLBACK TO SAVEPOINT request"); }
    int schemaVersion() override;
    bool setSchemaVersion(int version) override;
    std::string lastError() const override { return sqlite3_errmsg(db_); }

private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    /// Runs a statement without values through its kept prepared form.
    bool runKept(const char* sql);

    sqlite3* db_;
    Durability durability_ = Durability::Normal; ///< the synchronous setting now
    std::map<std::string, std::unique_ptr<SqlStatement>> statements_; // destroyed before db_ closes
};
