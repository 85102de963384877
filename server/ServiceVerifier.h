// The verifier that asks the outside services over HTTP: the Vorrel payment portal shows and
// claims a paid transaction (a transaction is claimed once), the Quillo user API checks its
// token, the graph API says whose a Facebook token is and who their friends are.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "server/OutsideVerifier.h"

struct ServiceUrls {
    std::string vorrel; ///< PLUMETTE_VORREL_URL, e.g. http://127.0.0.1:8380/dev/vorrel/
    std::string quillo; ///< PLUMETTE_QUILLO_URL, ends in '/'
    std::string graph;  ///< PLUMETTE_GRAPH_URL, no trailing '/'
    std::string vorrelAppId;
    std::string vorrelSecret;

    /// The stand-ins mounted on the game server at origin (scheme, host and port).
    void pointAtStandIns(const std::string& origin);
};

class ServiceVerifier : public OutsideVerifier {
public:
    explicit ServiceVerifier(ServiceUrls urls) : urls_(std::move(urls)) {}

    ServiceUrls& urls() { return urls_; } ///< set before the server listens

    PaymentStatus paymentStatus(const std::string& store, const std::string& proof,
                                const coinpacks::CoinPack& pack) override;
    bool claimPayment(const std::string& store, const std::string& proof, const coinpacks::CoinPack& pack) override;
    std::optional<FacebookUser> facebookUser(const std::string& token) override;
    std::vector<std::string> friendsOf(const std::string& token) override;

private:
    PaymentStatus vorrelStatus(const std::string& transactionId, const coinpacks::CoinPack& pack);
    bool vorrelClaim(const std::string& transactionId, const coinpacks::CoinPack& pack);
    bool quilloKnows(const std::string& token);
    /// A portal action on one transaction; the reply when its status is "100".
    std::optional<nlohmann::json> vorrelAction(const char* action, const std::string& transactionId);

    ServiceUrls urls_;
};
