// Crediting a coin pack for a store receipt in steps that survive a failure between any two:
// the player, the receipt record and the store's word are checked first, so a refused
// request claims nothing; a pending receipt record is committed; the payment is claimed at
// the store; then one transaction marks the record credited and adds the coins. A receipt
// whose record is still pending (claimed, credit not committed) is credited when it comes
// again, for the same player only.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "server/Caller.h"
#include "server/EndpointContext.h"
#include "server/ReceiptRecords.h"
#include "server/Reply.h"
#include "store/CoinPacks.h"

class PackPurchase {
public:
    PackPurchase(EndpointContext& ctx, const nlohmann::json& body, const Caller& caller, const coinpacks::CoinPack& pack,
                 const std::string& store, const std::string& proof);

    Reply run();

private:
    std::optional<long long> playerId();
    /// Whether the pack's coins fit below the most a player holds.
    bool fits(long long playerId);
    std::optional<ReceiptRecords::Record> record();
    /// A refusal when the record is credited already or bound to another player or pack.
    std::optional<Reply> refusalFor(const ReceiptRecords::Record& record, long long playerId) const;
    /// Commits the pending record; a refusal when another request bound the receipt first.
    std::optional<Reply> recordPending(long long playerId);
    Reply credit();

    EndpointContext& ctx_;
    const nlohmann::json& body_;
    const Caller& caller_;
    const coinpacks::CoinPack& pack_;
    const std::string& store_;
    const std::string& proof_;
    const std::string key_; ///< the receipt's digest
};
