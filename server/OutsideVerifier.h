// What the server asks the outside services: what a store or portal says about a payment
// for a coin pack (and claiming it there), who a Facebook token belongs to and who their
// friends are. The real checks (payment portal, Quillo, graph API) plug in here; the server
// never trusts the client for these.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/CoinPacks.h"

struct FacebookUser {
    std::string id;
    std::string name;
};

/// A store's word on a payment offered for one coin pack.
enum class PaymentStatus {
    Refused,   ///< unknown, unpaid, cancelled, or not exactly one of that pack at its price
    Claimable, ///< paid for that pack and not claimed yet
    Claimed,   ///< paid for that pack and claimed already
};

class OutsideVerifier {
public:
    virtual ~OutsideVerifier() = default;
    /// Looks only; changes nothing at the store ("vorrelpay" or "quillo").
    virtual PaymentStatus paymentStatus(const std::string& store, const std::string& proof,
                                        const coinpacks::CoinPack& pack) = 0;
    /// Claims the payment at the store so that it cannot be claimed again. True when it is
    /// claimed now, or was claimed before and still fits the pack (a retry after a claim
    /// whose credit did not commit).
    virtual bool claimPayment(const std::string& store, const std::string& proof, const coinpacks::CoinPack& pack) = 0;
    /// The user a token belongs to; empty when the graph API does not know the token.
    virtual std::optional<FacebookUser> facebookUser(const std::string& token) = 0;
    /// Facebook ids of the token owner's friends.
    virtual std::vector<std::string> friendsOf(const std::string& token) = 0;
};
