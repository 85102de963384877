// One call to the Vorrel payment portal's API: its tag, the compact JSON body sent as is, and
// a copy of the body for the log in which the application's credentials and the password are
// masked. Every body starts with "app_id", "secret_key" and "_action"; the product members of
// a transaction are PHP-serialised one-element arrays, as the portal reads them.
#pragma once

#include <string>
#include <string_view>

#include "store/CoinPacks.h"

class VorrelRequest {
public:
    static constexpr const char* kTagSignIn = "SignIn";
    static constexpr const char* kTagRegister = "Register";
    static constexpr const char* kTagCreateTransaction = "CreateTransaction";

    /// The application's credentials at the portal (deployment settings).
    struct Credentials {
        std::string appId;
        std::string secret;
    };

    static VorrelRequest signIn(const Credentials& app, std::string_view username, std::string_view password);
    static VorrelRequest registerAccount(const Credentials& app, std::string_view referrerId, std::string_view username,
                                         std::string_view email, std::string_view password);
    static VorrelRequest createTransaction(const Credentials& app, std::string_view userId,
                                           const coinpacks::CoinPack& pack);

    /// a:1:{i:0;s:N:"TEXT";} with N the byte length of `text`.
    static std::string phpText(std::string_view text);
    /// a:1:{i:0;i:N;}
    static std::string phpInteger(long long value);

    const std::string& tag() const { return tag_; }
    const std::string& body() const { return body_; }
    /// The body as it may be logged.
    const std::string& logBody() const { return logBody_; }

private:
    VorrelRequest(std::string tag, std::string body, std::string logBody)
        : tag_(std::move(tag)), body_(std::move(body)), logBody_(std::move(logBody)) {}

    std::string tag_;
    std::string body_;
    std::string logBody_;
};
