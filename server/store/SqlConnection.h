// One connection to the server's store, whatever the database behind it. Statements are
// prepared once and kept for the connection's lifetime; values are always bound, never
// written into the SQL text. The SQL the endpoints use is the subset both databases speak
// (`?` placeholders, ON CONFLICT, RETURNING).
#pragma once

#include <memory>
#include <string>

#include "server/store/Durability.h"

/// A prepared statement owned by its connection; Statement is the handle code uses.
class SqlStatement {
public:
    virtual ~SqlStatement() = default;
    /// Clears bindings and any pending result, ready to run again.
    virtual void reset() = 0;
    virtual bool bind(int index, long long value) = 0;
    virtual bool bind(int index, const std::string& value) = 0;
    /// Steps once: 1 while a row is there, 0 at the end, -1 on error.
    virtual int step() = 0;
    virtual long long integer(int column) const = 0;
    virtual std::string text(int column) const = 0;

    bool inUse = false; ///< held by a Statement now; a second user gets a statement of its own
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    /// The kept statement for sql (prepared on first use); nullptr when it does not prepare.
    virtual SqlStatement* cached(const std::string& sql) = 0;
    /// A statement of its own for sql, for a caller that finds the kept one in use.
    virtual std::unique_ptr<SqlStatement> fresh(const std::string& sql) = 0;
    /// Runs SQL without values (schema steps, transaction control); true on success.
    virtual bool exec(const std::string& sql) = 0;

    /// Outside a transaction: how durably the next commits reach the disk. PostgreSQL's
    /// commits are always durable (synchronous_commit on), so by default there is nothing to do.
    virtual bool setDurability(Durability) { return true; }
    /// Starts the one-writer transaction: no other writer, in this process or another, runs
    /// until it commits or rolls back.
    virtual bool beginWrite() = 0;
    virtual bool commit() { return exec("COMMIT"); }
    virtual bool rollback() { return exec("ROLLBACK"); }
    /// The one savepoint a request's change runs in, inside the write transaction.
    virtual bool savepoint() { return exec("SAVEPOINT request"); }
    virtual bool releaseSavepoint() { return exec("RELEASE SAVEPOINT request"); }
    virtual bool rollbackToSavepoint() { return exec("ROLLBACK TO SAVEPOINT request"); }

    /// The count of schema steps applied.
    virtual int schemaVersion() = 0;
    /// Inside a transaction: records that `version` steps are applied.
    virtual bool setSchemaVersion(int version) = 0;
    /// A schema step written for SQLite, in this database's words.
    virtual std::string schemaStep(const std::string& sqliteText) const { return sqliteText; }

    virtual std::string lastError() const = 0;
};
