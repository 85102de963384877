/*
 * Decodes little-endian values from a byte view, each read passing through take(), which makes the
 * first failure permanent.
 */
#include "ReplayByteReader.h"

#include <cstring>

bool ReplayByteReader::take(size_t n) {
    // Compares n with the bytes left instead of adding it to pos_, so a huge length read from the
    // data cannot wrap the sum.
    if (!ok_ || n > bytes_.size() - pos_) {
        ok_ = false;
        return false;
    }
    return true;
}

uint8_t ReplayByteReader::u8() {
    if (!take(1)) return 0;
    return static_cast<uint8_t>(bytes_[pos_++]);
}

uint32_t ReplayByteReader::u32() {
    if (!take(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(bytes_[pos_++])) << (8 * i);
    return v;
}

int64_t ReplayByteReader::i64() {
    // Two statements fix the order: the low half is stored first, and operands within one
    // expression could be read either way round.
    const uint64_t low = u32();
    const uint64_t high = u32();
    return static_cast<int64_t>(low | (high << 32));
}

float ReplayByteReader::f32() {
    const uint32_t bits = u32();
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string_view ReplayByteReader::raw(size_t n) {
    if (!take(n)) return {};
    std::string_view piece = bytes_.substr(pos_, n);
    pos_ += n;
    return piece;
}

std::string ReplayByteReader::text() {
    const uint32_t n = u32();
    return std::string(raw(n));
}
