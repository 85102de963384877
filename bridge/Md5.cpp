/*
 * Computes MD5 digests incrementally. Input gathers in a 64-byte buffer, and each full block is
 * folded into the four state words by transform. Finishing sends the padding and the length
 * through the same update path, then writes the state out as 16 bytes. The state is not restored
 * afterwards, so a hasher needs a reset before its next message.
 */
#include "bridge/Md5.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// T[i] = the integer part of 2^32 * |sin(i + 1)|, i = 0..63 (sine of radians).
const std::array<uint32_t, 64>& sineTable() {
    // Built on the first call and reused; C++ makes this initialization thread-safe.
    static const std::array<uint32_t, 64> table = [] {
        std::array<uint32_t, 64> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            t[i] = static_cast<uint32_t>(std::floor(4294967296.0 * std::fabs(std::sin(static_cast<double>(i + 1)))));
        }
        return t;
    }();
    return table;
}

// Per-round left-rotation amounts, four per round, repeated four times within the round.
constexpr uint32_t kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must stay within 1..31, because shifting a 32-bit value by 32 is undefined; kShift holds 4 to
// 23.
constexpr uint32_t rotl(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

// The auxiliary function of round `round` (F, G, H, I) and the word of the block it reads
// at step `i` (0..63).
uint32_t mix(int round, uint32_t x, uint32_t y, uint32_t z) {
    switch (round) {
    case 0: return (x & y) | (~x & z);
    case 1: return (x & z) | (y & ~z);
    case 2: return x ^ y ^ z;
    default: return y ^ (x | ~z);
    }
}

size_t wordIndex(int round, size_t i) {
    switch (round) {
    case 0: return i % 16;
    case 1: return (5 * i + 1) % 16;
    case 2: return (3 * i + 5) % 16;
    default: return (7 * i) % 16;
    }
}

// Words and lengths are little-endian, low-order byte first.
uint32_t loadLe32(const uint8_t* p) {
    // Widening each byte first keeps the shift by 24 unsigned, so a byte of 0x80 or more cannot
    // overflow an int.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void storeLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

void Md5::transform(const uint8_t block[64]) {
    uint32_t x[16];
    for (size_t i = 0; i < 16; ++i) x[i] = loadLe32(block + 4 * i);
    const auto& t = sineTable();
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (size_t i = 0; i < 64; ++i) {
        const int round = static_cast<int>(i / 16);
        // Unsigned addition wraps modulo 2^32, which the algorithm relies on.
        const uint32_t sum = a + mix(round, b, c, d) + x[wordIndex(round, i)] + t[i];
        const uint32_t next = b + rotl(sum, kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::update(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    length_ += size;
    while (size > 0) {
        // With 60 bytes buffered and 10 arriving, 4 complete the block and the other 6 start the
        // next one.
        const size_t take = std::min(size, buffer_.size() - buffered_);
        std::memcpy(buffer_.data() + buffered_, bytes, take);
        buffered_ += take;
        bytes += take;
        size -= take;
        if (buffered_ == buffer_.size()) {
            transform(buffer_.data());
            buffered_ = 0;
        }
    }
}

Md5::Digest Md5::finish() {
    // A single 1 bit, zeros up to 56 bytes modulo 64, then the length in bits (mod 2^64).
    const uint64_t bits = length_ * 8;
    const uint8_t one = 0x80;
    // The bit count is taken before this call because update also adds the padding to length_.
    update(&one, 1);
    // A 3-byte message has 4 bytes buffered after the 0x80, so 52 zeros follow. With 60 bytes
    // buffered before the 0x80, the zeros finish that block and fill 56 bytes of another.
    const uint8_t zero = 0;
    while (buffered_ != 56) update(&zero, 1);
    uint8_t lengthBytes[8];
    storeLe32(lengthBytes, static_cast<uint32_t>(bits));
    storeLe32(lengthBytes + 4, static_cast<uint32_t>(bits >> 32));
    // These 8 bytes complete the block, so update runs the last transform before the state is
    // read.
    update(lengthBytes, sizeof lengthBytes);
    Digest digest{};
    for (size_t i = 0; i < 4; ++i) storeLe32(digest.data() + 4 * i, state_[i]);
    return digest;
}

std::string Md5::hex(const Digest& digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * digest.size());
    for (uint8_t byte : digest) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0f];
    }
    return out;
}

std::string md5(const std::string& text) {
    Md5 hasher;
    hasher.update(text.data(), text.size());
    return Md5::hex(hasher.finish());
}
