/*
 * Builds a complete PNG file in memory from one colour and a side length. The pixels are first
 * laid out as raw rows, then compressed with zlib and wrapped, with a header and an end marker, in
 * length-prefixed chunks that carry a checksum.
 */
#include "PngPicture.h"

#include <zlib.h>

#include <vector>

namespace devservices {

std::string PngPicture::bigEndian(std::uint32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    return out;
}

std::string PngPicture::chunk(const char* type, const std::string& data) {
    const std::string typed = std::string(type, 4) + data;
    // The PNG checksum covers the type and the data but not the length, hence the joined string.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(static_cast<std::uint32_t>(crc));
}

std::string PngPicture::pixelRows(std::uint32_t rgb, int size) {
    std::string rows;
    const int centre = size / 2;
    // Integer division: size 64 gives centre 32 and radius 21, so radius2 is 441.
    const int radius2 = (size / 3) * (size / 3);
    for (int y = 0; y < size; ++y) {
        // Each row is 1 + 3 * size bytes, 193 for size 64; decoders expect this leading byte.
        rows += '\0'; // filter type: none
        for (int x = 0; x < size; ++x) {
            const bool inDisc = (x - centre) * (x - centre) + (y - centre) * (y - centre) <= radius2;
            for (int shift = 16; shift >= 0; shift -= 8) {
                const int channel = static_cast<int>((rgb >> shift) & 0xFF);
                // Halfway to white inside the disc: 100 becomes 177, and 255 stays 255.
                rows += static_cast<char>(inDisc ? (channel + 255) / 2 : channel);
            }
        }
    }
    return rows;
}

std::string PngPicture::generate(std::uint32_t rgb, int size) {
    const std::string raw = pixelRows(rgb, size);
    // Worst-case size for the buffer; compress then overwrites packedSize with the length really
    // used, and only that many bytes go into IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size())) !=
        Z_OK) {
        return "";
    }
    // IHDR: width, height, bit depth 8, colour type 2 (RGB), default compression, filter, no interlace.
    const std::string header = bigEndian(static_cast<std::uint32_t>(size)) +
                               bigEndian(static_cast<std::uint32_t>(size)) + std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize)) + chunk("IEND", "");
}

} // namespace devservices
