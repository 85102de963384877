// The server's one SQLite connection (WAL, synchronous=NORMAL) with its schema migrations.
// Every use goes through read() or write() under one lock: one writer, and a request that
// changes data runs in one IMMEDIATE transaction that commits or rolls back as a whole.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <string>

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens (creating when needed) DIR/plumette.db and brings its schema up to date.
    bool open(const std::string& dir, std::string& error);
    void close();

    /// fn runs inside a transaction; it returns false to roll back. True when committed.
    bool write(const std::function<bool(sqlite3*)>& fn);
    /// fn runs under the lock without a write transaction.
    void read(const std::function<void(sqlite3*)>& fn);

    int schemaVersion();

private:
    bool exec(const char* sql);
    bool migrate();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};
