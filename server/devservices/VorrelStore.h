// The portal stand-in's accounts and transactions in SQLite: a file in the dev services' data
// directory, so a payment made before a server restart is still there after it, or an
// in-memory database when no directory is given. A file that is not a readable database is
// moved aside (".corrupt") and the portal starts empty, with one log line.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

#include "VorrelAccount.h"
#include "VorrelTransaction.h"

namespace devservices {

class VorrelStore {
public:
    static constexpr const char* kFileName = "vorrel-standin.db";

    /// dataDir empty: in memory only.
    explicit VorrelStore(const std::string& dataDir);
    ~VorrelStore();
    VorrelStore(const VorrelStore&) = delete;
    VorrelStore& operator=(const VorrelStore&) = delete;

    std::optional<VorrelAccount> accountByName(const std::string& userName);
    std::optional<VorrelAccount> accountById(const std::string& userId);
    /// False when the name is taken or the write failed.
    bool addAccount(const VorrelAccount& account);
    /// One more than the highest numeric user id, at least firstId.
    long long nextUserId(long long firstId);

    std::optional<VorrelTransaction> transaction(const std::string& id);
    /// Inserts or replaces the transaction of that id; false when the write failed.
    bool putTransaction(const std::string& id, const VorrelTransaction& t);

private:
    bool open(const std::string& path);
    void close();

    sqlite3* db_ = nullptr;
};

} // namespace devservices
