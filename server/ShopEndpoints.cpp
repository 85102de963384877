/*
 * Handles two kinds of purchase. A dress is paid for in coins, with the checks, the charge and the
 * new dress handled in one PlayerTransaction callback. A coin pack is only validated here: the
 * caller, pack and proof are read from the body, then handed to PackPurchase. A failed check
 * returns its refusal at once.
 */
#include "server/ShopEndpoints.h"

#include "server/BodyReader.h"
#include "server/Caller.h"
#include "server/PackPurchase.h"
#include "server/PlayerTransaction.h"
#include "server/store/Statement.h"

using Json = nlohmann::json;

namespace {

std::optional<long long> dressCost(SqlConnection& db, long long dressId) {
    // The price is read from the table, so the request names a dress but cannot name its cost.
    Statement s(db, "SELECT cost FROM dresses WHERE dress_id = ?");
    if (s.bind(1, dressId).row()) return s.integer(0);
    return std::nullopt;
}

/// The proof member of each store; nullopt for an unknown store.
const char* proofMember(const std::string& store) {
    if (store == "vorrelpay") return "receipt";
    if (store == "quillo") return "quillo_token";
    return nullptr;
}

} // namespace

Reply ShopEndpoints::buyDress(const std::string& body, const std::string& address) {
    return PlayerTransaction::run(ctx_, body, address, [](const Json& in, PlayerRecords& player) {
        const auto dress = BodyReader::integer(in, "dress_id");
        if (!dress) return Reply::refused(400, "missing dress_id");
        const auto cost = dressCost(player.db(), *dress);
        if (!cost) return Reply::refused(404, "no such dress");
        const int id = static_cast<int>(*dress);
        // Ownership is checked before the charge, so buying a dress twice answers 409 and takes no
        // coins.
        if (player.ownsDress(id)) return Reply::refused(409, "dress already owned");
        if (!player.addGold(-*cost)) return Reply::refused(402, "not enough coins");
        if (!player.addDress(id)) return Reply::refused(500, "storage failure");
        return Reply::ok(player.reply());
    }, Durability::Full);
}

Reply ShopEndpoints::buyItem(const std::string& body, const std::string& address) {
    const auto parsed = BodyReader::object(body);
    if (!parsed) return Reply::refused(400, "malformed body");
    Reply refusal;
    const auto caller = Caller::from(*parsed, ctx_, address, refusal);
    if (!caller) return refusal;
    const auto item = BodyReader::integer(*parsed, "buy_item");
    const coinpacks::CoinPack* pack = item ? coinpacks::find(*item) : nullptr;
    const auto store = BodyReader::text(*parsed, "store");
    const char* member = store ? proofMember(*store) : nullptr;
    // An unknown store has no member name and so ends here without a proof, which lets one check
    // below cover both cases.
    const auto proof = member ? BodyReader::text(*parsed, member) : std::nullopt;
    if (!pack || !proof) return Reply::refused(400, "bad purchase");
    // A proof that only repeats the store name, such as "quillo", is turned away like an empty one
    // before PackPurchase starts.
    if (proof->empty() || *proof == *store) return Reply::refused(402, "purchase not confirmed");
    return PackPurchase(ctx_, *parsed, *caller, *pack, *store, *proof).run();
}
