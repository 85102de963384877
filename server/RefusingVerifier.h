// The verifier used while no outside service is configured: it confirms nothing, so no
// purchase is credited and no Facebook token is accepted.
#pragma once

#include "server/OutsideVerifier.h"

class RefusingVerifier : public OutsideVerifier {
public:
    bool confirmsPurchase(const std::string&, const std::string&, int) override { return false; }
    std::optional<FacebookUser> facebookUser(const std::string&) override { return std::nullopt; }
    std::vector<std::string> friendsOf(const std::string&) override { return {}; }
};
