// The server's store: one connection (SQLite by default, or PostgreSQL shared by several
// servers) with its schema migrations. Every
// use goes through read() or write() under one lock: one writer, and a request that changes
// data runs in one write transaction that commits or rolls back as a whole.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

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

    /// fn runs inside a transaction; it returns false to roll back. True when committed.
    bool write(const std::function<bool(SqlConnection&)>& fn);
    /// fn runs under the lock without a write transaction.
    void read(const std::function<void(SqlConnection&)>& fn);

    int schemaVersion();

private:
    bool adopt(std::unique_ptr<SqlConnection> connection, std::string& error);
    bool migrate();

    std::unique_ptr<SqlConnection> db_;
    std::mutex mutex_;
};
