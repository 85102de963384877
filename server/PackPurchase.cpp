/*
 * Turns one store receipt into coins at most once. The player, the record and the coin balance are
 * read first, then the verifier reports on the payment, the receipt is bound to player and pack,
 * the payment is claimed, and PlayerTransaction adds the coins. The key made from store and proof
 * ties these steps together. They are separate transactions with nothing held between them, so
 * each later write checks the record again instead of relying on the earlier read.
 */
#include "server/PackPurchase.h"

#include "server/Economy.h"
#include "server/PlayerTransaction.h"

// All arguments are kept by reference and must outlive this object; key_ alone is its own value.
PackPurchase::PackPurchase(EndpointContext& ctx, const nlohmann::json& body, const Caller& caller,
                           const coinpacks::CoinPack& pack, const std::string& store, const std::string& proof)
    : ctx_(ctx), body_(body), caller_(caller), pack_(pack), store_(store), proof_(proof),
      key_(ReceiptRecords::key(store, proof)) {}

Reply PackPurchase::run() {
    const auto player = playerId();
    if (!player) {
        caller_.unknown(ctx_, ctx_.now());
        return Reply::refused(404, "no such player");
    }
    const auto existing = record();
    if (existing)
        if (auto refusal = refusalFor(*existing, *player)) return *refusal;
    // A new pack that would not fit below the most coins is refused before it is paid for; a
    // pending one (paid already) is credited up to the most.
    if (!existing && !fits(*player)) return Reply::refused(409, "coins at their most");
    const PaymentStatus status = ctx_.verifier.paymentStatus(store_, proof_, pack_);
    if (status == PaymentStatus::Refused) return Reply::refused(402, "purchase not confirmed");
    // Claimed with no record of ours: someone else's claim, not a credit of ours that failed.
    if (status == PaymentStatus::Claimed && !existing) return Reply::refused(409, "receipt already used");
    if (!existing)
        if (auto refusal = recordPending(*player)) return *refusal;
    // A Claimed status gets this far only with a pending record of ours: an earlier request
    // claimed the payment but did not finish the credit, so claiming is skipped.
    if (status == PaymentStatus::Claimable && !ctx_.verifier.claimPayment(store_, proof_, pack_))
        return Reply::refused(402, "purchase not confirmed");
    return credit();
}

std::optional<long long> PackPurchase::playerId() {
    std::optional<long long> id;
    ctx_.db.read([&](SqlConnection& db) { id = caller_.player(db); });
    return id;
}

bool PackPurchase::fits(long long playerId) {
    long long gold = 0;
    ctx_.db.read([&](SqlConnection& db) { gold = PlayerRecords(db, playerId, ctx_.now()).gold(); });
    // With a most of 1000 and a pack of 100, a balance of 900 fits and 901 does not.
    return gold <= economy::kMostCoins - coinpacks::coins(pack_);
}

std::optional<ReceiptRecords::Record> PackPurchase::record() {
    std::optional<ReceiptRecords::Record> found;
    ctx_.db.read([&](SqlConnection& db) { found = ReceiptRecords::find(db, key_); });
    return found;
}

std::optional<Reply> PackPurchase::refusalFor(const ReceiptRecords::Record& record, long long playerId) const {
    if (record.credited) return Reply::refused(409, "receipt already used");
    if (record.playerId != playerId || record.pack != pack_.number)
        return Reply::refused(409, "receipt belongs to another purchase");
    return std::nullopt;
}

std::optional<Reply> PackPurchase::recordPending(long long playerId) {
    std::optional<Reply> refusal;
    const bool committed = ctx_.db.write([&](SqlConnection& db) {
        if (!ReceiptRecords::addPending(db, key_, playerId, pack_.number)) return false;
        // The insert leaves an earlier row untouched, so reading it back shows whose it is. Two
        // requests of one player for the same pack both pass here, and markCredited then lets one
        // of them credit.
        const auto now = ReceiptRecords::find(db, key_);
        if (!now) return false;
        refusal = refusalFor(*now, playerId); // set when a request running beside this one came first
        return !refusal;
    }, Durability::Full); // the payment is claimed next: its record must outlive a power loss
    if (refusal) return refusal;
    if (!committed) return Reply::refused(500, "storage failure");
    return std::nullopt;
}

Reply PackPurchase::credit() {
    return PlayerTransaction::run(ctx_, body_, caller_, [&](const nlohmann::json&, PlayerRecords& player) {
        // Mark and coins share one transaction: if addGold fails, the mark is undone too and the
        // receipt stays pending for another try.
        if (!ReceiptRecords::markCredited(player.db(), key_, player.id(), pack_.number))
            return Reply::refused(409, "receipt already used");
        if (!player.addGold(coinpacks::coins(pack_))) return Reply::refused(500, "storage failure");
        auto reply = player.reply();
        reply["description"] = "Success";
        return Reply::ok(reply);
    }, Durability::Full);
}
