// Reads what ReplayByteWriter wrote, checked: every read past the end fails and leaves the
// reader failed, so a caller reads a whole record and looks once at ok().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ReplayByteReader {
public:
    explicit ReplayByteReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t u8();
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int64_t i64();
    float f32();
    /// A u32 length, then that many bytes; empty and failed when the length runs past the end.
    std::string text();
    std::string_view raw(size_t n);

    bool ok() const { return ok_; }
    size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    size_t position() const { return pos_; }

private:
    bool take(size_t n);

    std::string_view bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};
