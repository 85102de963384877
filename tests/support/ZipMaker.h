// Zip archives for tests: real ones written by libzip, and one-entry archives laid out by hand
// whose headers declare whatever sizes a damaged download might carry.
#pragma once

#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false; // uncompressed, so a test can find and damage the bytes
};

/// Writes a zip at `path` with the given entries and folders.
inline bool makeZip(const std::string& path, const std::vector<ZipEntry>& entries,
                    const std::vector<std::string>& folders = {}) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return false;
    for (const std::string& folder : folders) zip_dir_add(zip, folder.c_str(), ZIP_FL_ENC_UTF_8);
    for (const ZipEntry& e : entries) {
        zip_source_t* src = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
        const zip_int64_t index = zip_file_add(zip, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    return zip_close(zip) == 0;
}

/// A one-entry archive: local header, `data`, directory entry and end record, with the
/// method, sizes and CRC the headers declare given freely.
inline std::string handMadeZip(const std::string& name, const std::string& data, uint16_t method,
                               uint32_t declaredPacked, uint32_t declaredSize, uint32_t crc = 0x12345678) {
    std::string out;
    auto u16 = [&](uint32_t v) { out += char(v & 0xff), out += char(v >> 8 & 0xff); };
    auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    auto sizes = [&] { u32(crc), u32(declaredPacked), u32(declaredSize); }; // crc, packed, size
    u32(0x04034b50), u16(20), u16(0), u16(method), u16(0), u16(0x5021), sizes(), u16(uint32_t(name.size())), u16(0);
    out += name + data;
    const uint32_t directoryAt = uint32_t(out.size());
    u32(0x02014b50), u16(20), u16(20), u16(0), u16(method), u16(0), u16(0x5021), sizes();
    u16(uint32_t(name.size())), u16(0), u16(0), u16(0), u16(0), u32(0), u32(0);
    out += name;
    const uint32_t directorySize = uint32_t(out.size()) - directoryAt;
    u32(0x06054b50), u16(0), u16(0), u16(1), u16(1), u32(directorySize), u32(directoryAt), u16(0);
    return out;
}

} // namespace engine::test
