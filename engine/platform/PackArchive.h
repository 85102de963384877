// One asset pack on disk, open for reading. Opening checks the whole archive once: its
// directory fits the file, libzip's consistency check agrees with it, and every entry reads
// back whole with a matching CRC. Reads after that go straight to the file: a stored entry is
// one pread into a buffer of its exact size, a deflated one is inflated in one call; no CRC
// pass, no stat, no reopen. Reads may come from several threads (pread on one descriptor).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/ZipDirectory.h"

namespace engine {

class PackArchive {
public:
    using Bytes = std::vector<uint8_t>;

    /// Which file was opened: a replaced or rewritten file has another identity.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t mtimeNs = 0;
        bool operator==(const Identity&) const = default;
    };

    /// The identity of the regular file at `path`; nothing when there is none.
    static std::optional<Identity> identityOf(const std::string& path);

    /// Opens and checks the archive at `path`. Nullptr, with `why` set, when it is missing,
    /// not a zip archive, damaged anywhere, or holds an entry this reader does not take.
    static std::unique_ptr<PackArchive> open(const std::string& path, std::string& why);
    ~PackArchive();
    PackArchive(const PackArchive&) = delete;
    PackArchive& operator=(const PackArchive&) = delete;

    const Identity& identity() const { return identity_; }
    /// Every entry, folders included (their names end in '/'), in archive order.
    const std::vector<ZipDirectory::Entry>& entries() const { return directory_.entries(); }
    /// The entry of that name, or nullptr.
    const ZipDirectory::Entry* find(const std::string& name) const;

    /// The bytes of entries()[index]; nothing (and one log line) when the file cannot be
    /// read any more.
    std::optional<Bytes> read(size_t index) const;

private:
    PackArchive(std::string path, int fd, Identity identity);
    bool check(std::string& why) const;
    bool libzipAgrees(std::string& why) const;
    bool entryIsWhole(const ZipDirectory::Entry& entry) const;
    bool readStored(const ZipDirectory::Entry& entry, Bytes& out) const;
    bool inflate(const ZipDirectory::Entry& entry, Bytes& out) const;

    std::string path_;
    int fd_;
    Identity identity_;
    ZipDirectory directory_;
};

} // namespace engine
