// The central directory of a zip archive, read from an open file: each entry's name, method,
// CRC, sizes and where its data starts in the file. Every offset and size is checked against
// the file's own length, so a damaged archive is refused here instead of being trusted later.
// Only what the asset packs use is read: one disk, no zip64, no encryption.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ZipDirectory {
public:
    struct Entry {
        std::string name;
        uint16_t method = 0;     ///< 0 stored, 8 deflated
        uint32_t crc = 0;        ///< CRC-32 of the uncompressed bytes
        uint64_t packedSize = 0; ///< bytes in the file
        uint64_t size = 0;       ///< bytes once inflated
        uint64_t dataOffset = 0; ///< file offset of the entry's first data byte
    };

    static constexpr uint16_t kStored = 0;
    static constexpr uint16_t kDeflated = 8;

    /// True when an entry of that method could have those sizes: stored bytes are their own
    /// size, deflate shrinks at most about 1032-fold, and no entry passes 512 MiB. Other
    /// methods are held to the size cap only.
    static bool plausibleSizes(uint16_t method, uint64_t packedSize, uint64_t size);

    /// Reads the directory of the archive open as `fd`, `fileSize` bytes long. False, with
    /// `why` set, when the archive is not one this reader takes or does not fit its file.
    bool read(int fd, uint64_t fileSize, std::string& why);

    const std::vector<Entry>& entries() const { return entries_; }

private:
    bool findEnd(int fd, uint64_t fileSize, std::string& why);
    bool readEntries(int fd, std::string& why);
    bool locateData(int fd, Entry& entry, uint64_t headerOffset, std::string& why) const;

    uint64_t directoryOffset_ = 0;
    uint64_t directorySize_ = 0;
    uint64_t entryCount_ = 0;
    std::vector<Entry> entries_;
};

} // namespace engine
