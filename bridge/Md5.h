// The MD5 message digest of RFC 1321, written from its description: used to sign the
// end-of-match request. Not for security; the server's protocol fixes the algorithm.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    /// Adds bytes to the message; may be called any number of times.
    void update(const void* data, size_t size);
    /// Pads the message, returns its digest and leaves the hasher unusable until reset().
    Digest finish();
    void reset() { *this = Md5(); }

    /// The 32 lowercase hexadecimal digits of a digest.
    static std::string hex(const Digest& digest);

private:
    void transform(const uint8_t block[64]);

    std::array<uint32_t, 4> state_{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    uint64_t length_ = 0;          ///< message bytes so far; the padding stores it in bits
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;          ///< bytes of buffer_ in use, always < 64
};

/// The MD5 digest of the text's bytes as 32 lowercase hexadecimal digits.
std::string md5(const std::string& text);
