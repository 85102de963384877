// The server's store: one connection (SQLite by default, or PostgreSQL shared by several
// servers) with its schema migrations. Every use goes through read() or write() under one
// lock. Writes are committed in groups: the changes waiting while a batch runs form the next
// batch, one transaction in which each change runs inside a savepoint of its own, one after
// another, each seeing the ones before. A change that refuses rolls back to its savepoint
// only; the batch commits once, and only then does each waiting write() return (false for
// all of them when the commit fails). A batch holding a change that asks for full durability
// commits with it (see Durability.h).
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Durability.h"
#include "server/store/SqlConnection.h"

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens (creating when needed) DIR/plumette.db and brings its schema up to date.
    bool open(const std::string& dir, std::string& error);
    /// Connects to the PostgreSQL database of a postgresql:// URL and brings its schema up to
    /// date; several servers may start on one database at once.
    bool openPostgres(const std::string& url, std::string& error);
    void close();

    /// fn runs inside a write transaction, possibly beside other requests' changes; it
    /// returns false to undo its own change. True once its change is committed. An exception
    /// from fn undoes its change and comes out of this call. With Durability::Full the batch
    /// holding fn reaches the disk before this returns.
    bool write(const std::function<bool(SqlConnection&)>& fn, Durability durability = Durability::Normal);
    /// fn runs under the lock without a write transaction.
    void read(const std::function<void(SqlConnection&)>& fn);

    int schemaVersion();
    /// Writes queued for the next batch now.
    size_t waitingWrites();

private:
    struct QueuedWrite;

    bool adopt(std::unique_ptr<SqlConnection> connection, std::string& error);
    bool migrate();
    void writeBatch(const std::vector<QueuedWrite*>& batch);
    /// Runs one change inside its savepoint; false when the savepoint itself failed.
    bool runInSavepoint(QueuedWrite& change);

    std::unique_ptr<SqlConnection> db_;
    std::mutex mutex_; ///< the connection

    std::mutex queueMutex_; ///< queue_, writing_ and the queued writes' flags
    std::vector<QueuedWrite*> queue_;
    bool writing_ = false; ///< a write() is running a batch
};
