/*
 * Breaks integers and float bit patterns into bytes, lowest first, with u32() under the wider
 * ones: 0x01020304 goes out as 04 03 02 01 on any machine.
 */
#include "ReplayByteWriter.h"

#include <cstring>

void ReplayByteWriter::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void ReplayByteWriter::i64(int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    u32(static_cast<uint32_t>(u));
    u32(static_cast<uint32_t>(u >> 32));
}

void ReplayByteWriter::f32(float v) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void ReplayByteWriter::text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    raw(s);
}
