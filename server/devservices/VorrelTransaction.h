// One portal transaction: who pays, for which product, and whether it is paid and credited.
#pragma once

#include <string>

namespace devservices {

struct VorrelTransaction {
    std::string userId;
    std::string productNo;
    std::string description;
    long long quantity = 0;
    long long unitPrice = 0;
    bool paid = false;
    bool claimed = false; ///< credited by the game server; a receipt is credited once
};

} // namespace devservices
