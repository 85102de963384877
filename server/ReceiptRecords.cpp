/*
 * Keeps one row per store receipt, going from pending to credited. PackPurchase adds the row
 * before it claims the payment and marks it in the transaction that adds the coins.
 */
#include "server/ReceiptRecords.h"

#include "bridge/Md5.h"
#include "server/store/Statement.h"

std::string ReceiptRecords::key(const std::string& store, const std::string& proof) { return md5(store + ":" + proof); }

std::optional<ReceiptRecords::Record> ReceiptRecords::find(SqlConnection& db, const std::string& key) {
    Statement s(db, "SELECT player_id, pack, credited FROM receipts WHERE receipt = ?");
    if (!s.bind(1, key).row()) return std::nullopt;
    return Record{s.integer(0), static_cast<int>(s.integer(1)), s.integer(2) != 0};
}

// An existing row keeps its player and pack, so the caller must read it back to learn who came
// first.
bool ReceiptRecords::addPending(SqlConnection& db, const std::string& key, long long playerId, int pack) {
    return Statement(db, "INSERT INTO receipts(receipt, player_id, pack, credited) VALUES(?, ?, ?, 0) ON CONFLICT DO NOTHING")
        .bind(1, key)
        .bind(2, playerId)
        .bind(3, pack)
        .run();
}

bool ReceiptRecords::markCredited(SqlConnection& db, const std::string& key, long long playerId, int pack) {
    // The credited = 0 condition makes this work once: the first call changes the row and gets it
    // back, a second matches nothing and returns false.
    return Statement(db, "UPDATE receipts SET credited = 1 WHERE receipt = ? AND player_id = ? AND pack = ? AND credited = 0"
                         " RETURNING receipt")
        .bind(1, key)
        .bind(2, playerId)
        .bind(3, pack)
        .row();
}
