// Appends little-endian integers, floats and length-prefixed strings to a byte string: the
// pieces of a replay bundle's records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ReplayByteWriter {
public:
    void u8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v);
    void f32(float v);
    /// A u32 length, then the bytes.
    void text(std::string_view s);
    void raw(std::string_view s) { bytes_.append(s); }

    const std::string& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

private:
    std::string bytes_;
};
