// The shared store: one libpq connection to PostgreSQL, for several servers on one database.
// Statements are prepared once per connection (`?` becomes `$1..$n`), values go as text and
// an unbound value is NULL. A write takes one advisory lock for its transaction, so writers
// of every process run one at a time, as SQLite's one writer does.
#pragma once

#include <libpq-fe.h>

#include <map>
#include <memory>

#include "server/store/SqlConnection.h"

class PgConnection : public SqlConnection {
public:
    /// The advisory lock every writer takes: a constant of ours, the same in every process.
    static constexpr long long kWriterLock = 0x706c756d65747465; // "plumette"

    /// Connects to a postgresql:// URL; nullptr and error (without the password) when it cannot.
    static std::unique_ptr<PgConnection> open(const std::string& url, std::string& error);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    SqlStatement* cached(const std::string& sql) override;
    std::unique_ptr<SqlStatement> fresh(const std::string& sql) override;
    bool exec(const std::string& sql) override;
    bool beginWrite() override;
    int schemaVersion() override;
    bool setSchemaVersion(int version) override;
    std::string schemaStep(const std::string& sqliteText) const override;
    std::string lastError() const override;

    /// A SQLite schema step in PostgreSQL's words: `INTEGER PRIMARY KEY` (SQLite's row id)
    /// becomes an identity key, every other INTEGER a BIGINT (SQLite's integers are 64-bit).
    static std::string translateSchema(const std::string& sqliteText);
    /// `?` placeholders numbered `$1..$n` (our SQL has no `?` inside literals); n in count.
    static std::string numberedPlaceholders(const std::string& sql, int& count);

    /// Bumped on every reconnection: statements prepared before it are prepared again.
    int generation() const { return generation_; }
    PGconn* handle() { return conn_; }

private:
    explicit PgConnection(PGconn* conn) : conn_(conn) {}
    /// A lost connection is opened again at the start of the next read or write, never inside
    /// a write: the rest of a write must not run outside its transaction.
    void reconnectIfLost();

    PGconn* conn_;
    bool inWrite_ = false; ///< between beginWrite() and COMMIT/ROLLBACK
    int generation_ = 0;
    int nextName_ = 0;
    std::map<std::string, std::unique_ptr<SqlStatement>> statements_;
};
