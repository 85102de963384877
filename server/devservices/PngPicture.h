// A small generated profile picture: a square PNG of one colour with a lighter disc.
#pragma once

#include <cstdint>
#include <string>

namespace devservices {

class PngPicture {
public:
    /// The PNG file bytes of a size × size RGB picture; "" if compression fails.
    static std::string generate(std::uint32_t rgb, int size);

private:
    static std::string pixelRows(std::uint32_t rgb, int size);
    static std::string chunk(const char* type, const std::string& data);
    static std::string bigEndian(std::uint32_t value);
};

} // namespace devservices
