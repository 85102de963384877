// One portal transaction: who pays, for which product, whether the payment page settled it
// (paid or cancelled) and whether the game server has claimed it.
#pragma once

#include <string>

namespace devservices {

/// Open until the payer pays or cancels on the payment page; settled states never change.
enum class VorrelPayment { Open, Paid, Cancelled };

struct VorrelTransaction {
    std::string userId;
    std::string productNo;
    std::string description;
    long long quantity = 0;
    long long unitPrice = 0; ///< points per unit
    VorrelPayment payment = VorrelPayment::Open;
    bool claimed = false; ///< claimed by the game server: a paid transaction is claimed once

    bool paid() const { return payment == VorrelPayment::Paid; }
};

/// "open", "paid" or "cancelled".
inline const char* paymentName(VorrelPayment payment) {
    switch (payment) {
    case VorrelPayment::Paid: return "paid";
    case VorrelPayment::Cancelled: return "cancelled";
    case VorrelPayment::Open: break;
    }
    return "open";
}

} // namespace devservices
