// Paid coin packs the game server has not answered yet, kept in the settings store so that
// none is lost when the server (or the game) goes down between the payment and the credit.
// A purchase is remembered when its portal transaction is created, credited again at the
// next start until the server has answered it, and forgotten once it has: the server
// credits a receipt once, so sending one twice never credits twice.
#pragma once

#include <string>
#include <vector>

namespace engine {
class UserDefault;
}

class PendingPurchases {
public:
    static constexpr const char* kKey = "pendingPurchases";
    static constexpr size_t kMaxKept = 16; ///< the oldest is dropped beyond this

    struct Purchase {
        int pack = 0;
        std::string receipt; ///< the portal's transaction id
        bool operator==(const Purchase&) const = default;
    };

    /// Over the game's settings store.
    PendingPurchases();
    explicit PendingPurchases(engine::UserDefault& settings);

    /// Oldest first. A stored value that cannot be read counts as none (logged once).
    std::vector<Purchase> all() const;
    bool empty() const { return all().empty(); }
    /// Adds it unless that receipt is kept already; flushes.
    void remember(int pack, const std::string& receipt);
    /// Drops that receipt if kept; flushes.
    void forget(const std::string& receipt);

private:
    void store(const std::vector<Purchase>& purchases);
    engine::UserDefault& settings_;
};
