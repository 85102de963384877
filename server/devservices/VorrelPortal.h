// Stand-in of the Vorrel payment portal API: one POST endpoint taking a JSON body whose
// "app_id" and "secret_key" must be the application's credentials and whose "_action" is
// sign_in, register, create_transaction, or, for the game server and development,
// get_transaction, claim_transaction and mark_paid. Replies carry "status" ("100" on
// success) and "message".
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "VorrelAccount.h"
#include "VorrelTransaction.h"

namespace devservices {

class VorrelPortal : public std::enable_shared_from_this<VorrelPortal> {
public:
    VorrelPortal(std::string appId, std::string secret);
    /// The routes share ownership of this object, which must be held by a shared_ptr.
    void mount(httplib::Server& server, const std::string& base);

private:
    using Json = nlohmann::json;

    Json handle(const Json& body);
    Json signIn(const Json& body);
    Json registerAccount(const Json& body);
    Json createTransaction(const Json& body);
    Json getTransaction(const Json& body);
    Json claimTransaction(const Json& body);
    Json markPaid(const Json& body);

    bool credentialsValid(const Json& body) const;
    VorrelTransaction* findTransaction(const Json& body);
    static Json transactionJson(const std::string& id, const VorrelTransaction& t);
    static Json failure(const std::string& status, const std::string& message);
    static std::string text(const Json& body, const char* name);

    const std::string appId_;
    const std::string secret_;
    std::mutex mutex_;
    std::map<std::string, VorrelAccount> accounts_; ///< by user name
    std::map<std::string, std::string> userNames_;  ///< user id -> user name
    std::map<std::string, VorrelTransaction> transactions_;
    long long nextUserId_ = 500001;
};

} // namespace devservices
