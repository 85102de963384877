// One portal account; the password is kept only as a salted hash.
#pragma once

#include <string>

namespace devservices {

struct VorrelAccount {
    std::string userName;
    std::string userId;
    std::string email;
    std::string referrerId;
    std::string passwordHash;
};

} // namespace devservices
