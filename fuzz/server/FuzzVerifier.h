// The outside services as a fixed list, in process: a few store receipts (one claimed before
// the run), three Facebook users and their friends. Claims are forgotten when the store goes
// back to its starting rows, so each input meets the same services.
#pragma once

#include <map>
#include <set>
#include <string>

#include "server/OutsideVerifier.h"

class FuzzVerifier : public OutsideVerifier {
public:
    /// Receipts the fuzzer may name; each "store:proof" pays for the pack beside it.
    static constexpr const char* kProofs[] = {"r1", "r2", "q1", "q2", "used", "nothing"};
    /// Facebook tokens the fuzzer may name: the first three are known users.
    static constexpr const char* kTokens[] = {"tok-fb1", "tok-fb2", "tok-fb3", "tok-gone"};

    FuzzVerifier() {
        receipts_ = {{"vorrelpay:r1", 1}, {"vorrelpay:r2", 3}, {"quillo:q1", 2}, {"quillo:q2", 5},
                     {"vorrelpay:used", 4}};
        users_ = {{"tok-fb1", {"fb1", "Ada"}}, {"tok-fb2", {"fb2", "Bea"}}, {"tok-fb3", {"fb3", "Cy"}}};
        forget();
    }

    /// Back to the starting claims.
    void forget() { claimed_ = {"vorrelpay:used"}; }

    PaymentStatus paymentStatus(const std::string& store, const std::string& proof,
                                const coinpacks::CoinPack& pack) override {
        const auto it = receipts_.find(store + ":" + proof);
        if (it == receipts_.end() || it->second != pack.number) return PaymentStatus::Refused;
        return claimed_.count(it->first) ? PaymentStatus::Claimed : PaymentStatus::Claimable;
    }
    bool claimPayment(const std::string& store, const std::string& proof, const coinpacks::CoinPack& pack) override {
        const auto it = receipts_.find(store + ":" + proof);
        if (it == receipts_.end() || it->second != pack.number) return false;
        claimed_.insert(it->first);
        return true;
    }
    std::optional<FacebookUser> facebookUser(const std::string& token) override {
        const auto it = users_.find(token);
        if (it == users_.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> friendsOf(const std::string& token) override {
        if (token == "tok-fb1") return {"fb2", "fb3"};
        if (token == "tok-fb2") return {"fb1"};
        return {};
    }

private:
    std::map<std::string, int> receipts_;
    std::map<std::string, FacebookUser> users_;
    std::set<std::string> claimed_;
};
