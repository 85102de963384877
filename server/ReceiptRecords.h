// The receipts table: one row per store receipt, keyed by a digest of store and proof (the
// proof itself is never kept). A row is written pending, bound to a player and a pack,
// before the payment is claimed at the store, and marked credited in the transaction that
// adds the coins; so a claimed payment is never lost and never credited twice.
#pragma once

#include "server/store/SqlConnection.h"

#include <optional>
#include <string>

class ReceiptRecords {
public:
    struct Record {
        long long playerId = 0;
        int pack = 0; ///< 0 for rows written before packs were recorded (all credited)
        bool credited = false;
    };

    /// The digest under which a receipt is kept.
    static std::string key(const std::string& store, const std::string& proof);

    static std::optional<Record> find(SqlConnection& db, const std::string& key);
    /// Adds a pending record unless one exists for that key; false on a storage failure.
    static bool addPending(SqlConnection& db, const std::string& key, long long playerId, int pack);
    /// Marks the pending record of that player and pack credited; false when there is none.
    static bool markCredited(SqlConnection& db, const std::string& key, long long playerId, int pack);
};
