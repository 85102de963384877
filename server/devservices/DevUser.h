// One development user of the graph stand-in: a fixed id, a name, the SHA-256 digest of
// its access token (the token itself is only in the README) and a picture colour.
#pragma once

#include <cstdint>
#include <string>

namespace devservices {

struct DevUser {
    std::string id;
    std::string name;
    std::string tokenSha256; ///< lowercase hex
    std::uint32_t colour;    ///< 0xRRGGBB
};

} // namespace devservices
