// Stand-in of the Vorrel payment portal API: one POST endpoint taking a JSON body whose
// "app_id" and "secret_key" must be the application's credentials and whose "_action" is
// sign_in, register, create_transaction, or, for the game server and development,
// get_transaction, claim_transaction and mark_paid. Replies carry "status" ("100" on
// success) and "message". The payment page (VorrelPayPage) settles transactions through
// paymentView() and settle(). Accounts and transactions live in a VorrelStore.
#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "DevServicesConfig.h"
#include "VorrelStore.h"

namespace devservices {

class VorrelPortal : public std::enable_shared_from_this<VorrelPortal> {
public:
    /// Opens the saved state under config.dataDir (in memory when empty) and adds the
    /// development account when it is missing.
    explicit VorrelPortal(const DevServicesConfig& config);
    /// The routes share ownership of this object, which must be held by a shared_ptr.
    void mount(httplib::Server& server, const std::string& base);

    /// What the payment page shows of one transaction.
    struct PaymentView {
        std::string description;
        long long pricePoints = 0; ///< quantity × unit price
        std::string userName;
        VorrelPayment payment = VorrelPayment::Open;
    };
    std::optional<PaymentView> paymentView(const std::string& transactionId);

    enum class Settlement { Done, Unknown, AlreadySettled, StorageFailure };
    /// Pays or cancels an open transaction; a settled one never changes.
    Settlement settle(const std::string& transactionId, VorrelPayment outcome);

private:
    using Json = nlohmann::json;

    Json handle(const Json& body);
    Json signIn(const Json& body);
    Json registerAccount(const Json& body);
    Json createTransaction(const Json& body);
    Json getTransaction(const Json& body);
    Json claimTransaction(const Json& body);
    Json markPaid(const Json& body);

    void addDevelopmentAccount(const DevServicesConfig& config);
    bool credentialsValid(const Json& body) const;
    static Json transactionJson(const std::string& id, const VorrelTransaction& t);
    static Json failure(const std::string& status, const std::string& message);
    static std::string text(const Json& body, const char* name);

    const std::string appId_;
    const std::string secret_;
    std::mutex mutex_; ///< one action at a time over the store
    VorrelStore store_;
};

} // namespace devservices
