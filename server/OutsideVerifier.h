// What the server asks the outside services: whether a store or portal confirms a purchase,
// who a Facebook token belongs to and who their friends are. The real checks (payment
// portal, Quillo, graph API) plug in here; the server never trusts the client for these.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct FacebookUser {
    std::string id;
    std::string name;
};

class OutsideVerifier {
public:
    virtual ~OutsideVerifier() = default;
    /// True only when the store ("vorrelpay" or "quillo") confirms proof as a payment for item.
    virtual bool confirmsPurchase(const std::string& store, const std::string& proof, int item) = 0;
    /// The user a token belongs to; empty when the graph API does not know the token.
    virtual std::optional<FacebookUser> facebookUser(const std::string& token) = 0;
    /// Facebook ids of the token owner's friends.
    virtual std::vector<std::string> friendsOf(const std::string& token) = 0;
};
