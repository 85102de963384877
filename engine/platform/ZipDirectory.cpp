/*
 * Lists a zip's entries by reading its records directly from a file descriptor, without unpacking
 * anything. read() runs findEnd() first, because it sets the directory's offset, size and entry
 * count that readEntries() walks and locateData() uses as the upper bound for entry data. The
 * first problem ends the read with its reason in why. Entries accepted before it stay in the list,
 * so entries() is meaningful only after read() returned true.
 */
#include "platform/ZipDirectory.h"

#include "platform/FileIo.h"

#include <algorithm>

namespace engine {

namespace {

// Signatures are written as u32() returns them: the file bytes 50 4b 05 06, low byte first, give
// 0x06054b50.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
// Lengths of the fixed parts; names, extra fields and comments of variable length follow them.
constexpr size_t kEndBytes = 22;
constexpr size_t kEntryBytes = 46;
constexpr size_t kLocalBytes = 30;
constexpr size_t kMaxCommentBytes = 0xffff;
constexpr uint16_t kEncryptedFlag = 0x0001;
// A 32-bit field with all bits set means the real value is in a zip64 record.
constexpr uint32_t kZip64Marker = 0xffffffff;
// Deflate cannot shrink data by more than about 1032:1; a header claiming more is damaged.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kMaxEntryBytes = uint64_t{512} << 20;

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Zip numbers are little-endian. The bytes are widened to unsigned before shifting, since a high
// byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

} // namespace

bool ZipDirectory::plausibleSizes(uint16_t method, uint64_t packedSize, uint64_t size) {
    if (size > kMaxEntryBytes) return false;
    if (method == kStored) return size == packedSize;
    // Capping packedSize first keeps the product far below 64-bit overflow. The extra 64 bytes
    // give slack to tiny entries: 2 packed bytes may claim up to 2 * 1032 + 64 = 2128.
    if (method == kDeflated) return packedSize <= kMaxEntryBytes && size <= packedSize * kMaxDeflateRatio + 64;
    return true;
}

bool ZipDirectory::read(int fd, uint64_t fileSize, std::string& why) {
    entries_.clear();
    return findEnd(fd, fileSize, why) && readEntries(fd, why);
}

// The end record sits in the last 22 bytes plus at most a 64 KiB comment.
bool ZipDirectory::findEnd(int fd, uint64_t fileSize, std::string& why) {
    if (fileSize < kEndBytes) {
        why = "too short for a zip archive";
        return false;
    }
    const uint64_t tailSize = std::min<uint64_t>(fileSize, kEndBytes + kMaxCommentBytes);
    std::vector<uint8_t> tail(static_cast<size_t>(tailSize));
    const uint64_t tailStart = fileSize - tailSize;
    if (!readAt(fd, tail.data(), tail.size(), tailStart)) {
        why = "cannot read the end of the archive";
        return false;
    }
    // Searches backwards from the last place the record fits. For a 100-byte tail the first
    // position is 78, and the decrement inside the test lets position 0 be tried without wrapping.
    for (size_t at = tail.size() - kEndBytes + 1; at-- > 0;) {
        const uint8_t* p = tail.data() + at;
        // The comment length must lead exactly to the end of the file, which rules out most chance
        // signatures inside a comment.
        if (u32(p) != kEndSignature || at + kEndBytes + u16(p + 20) != tail.size()) continue;
        if (u16(p + 4) != 0 || u16(p + 6) != 0 || u16(p + 8) != u16(p + 10)) {
            why = "split over several disks";
            return false;
        }
        entryCount_ = u16(p + 10);
        directorySize_ = u32(p + 12);
        directoryOffset_ = u32(p + 16);
        if (entryCount_ == 0xffff || directorySize_ == kZip64Marker || directoryOffset_ == kZip64Marker) {
            why = "a zip64 archive";
            return false;
        }
        // The directory must end at or before the end record. Both values come from 32-bit fields,
        // so their 64-bit sum cannot wrap.
        if (directoryOffset_ + directorySize_ > tailStart + at) {
            why = "its directory runs past the end of the file";
            return false;
        }
        return true;
    }
    why = "no end-of-directory record";
    return false;
}

bool ZipDirectory::readEntries(int fd, std::string& why) {
    // findEnd() has already held this size to the file's length, which bounds the allocation.
    std::vector<uint8_t> dir(static_cast<size_t>(directorySize_));
    if (!readAt(fd, dir.data(), dir.size(), directoryOffset_)) {
        why = "cannot read the directory";
        return false;
    }
    size_t at = 0;
    for (uint64_t i = 0; i < entryCount_; ++i) {
        // The fixed part must fit before its fields are read; the variable lengths found in it are
        // checked next, before the name is copied.
        if (at + kEntryBytes > dir.size() || u32(dir.data() + at) != kEntrySignature) {
            why = "damaged directory";
            return false;
        }
        const uint8_t* p = dir.data() + at;
        const size_t nameLen = u16(p + 28), extraLen = u16(p + 30), commentLen = u16(p + 32);
        if (at + kEntryBytes + nameLen + extraLen + commentLen > dir.size()) {
            why = "damaged directory";
            return false;
        }
        Entry e;
        e.name.assign(reinterpret_cast<const char*>(p + kEntryBytes), nameLen);
        e.method = u16(p + 10);
        e.crc = u32(p + 16);
        e.packedSize = u32(p + 20);
        e.size = u32(p + 24);
        const uint32_t headerOffset = u32(p + 42);
        if (u16(p + 8) & kEncryptedFlag) {
            why = "entry " + e.name + " is encrypted";
            return false;
        }
        if (e.packedSize == kZip64Marker || e.size == kZip64Marker || headerOffset == kZip64Marker) {
            why = "entry " + e.name + " needs zip64";
            return false;
        }
        if (e.method != kStored && e.method != kDeflated) {
            why = "entry " + e.name + " uses an unknown compression";
            return false;
        }
        if (!plausibleSizes(e.method, e.packedSize, e.size)) {
            why = "entry " + e.name + " declares an impossible size";
            return false;
        }
        if (!locateData(fd, e, headerOffset, why)) return false;
        entries_.push_back(std::move(e));
        // Steps over the whole record: an 8-byte name with no extra field or comment moves on by
        // 46 + 8 = 54 bytes.
        at += kEntryBytes + nameLen + extraLen + commentLen;
    }
    return true;
}

// An entry's data follows its local header, whose name and extra field lengths may differ
// from the directory's; the data must end before the directory starts.
bool ZipDirectory::locateData(int fd, Entry& e, uint64_t headerOffset, std::string& why) const {
    uint8_t local[kLocalBytes];
    // The order matters: the signature is looked at only once the header is known to lie before
    // the directory and has been read.
    if (headerOffset + kLocalBytes > directoryOffset_ || !readAt(fd, local, sizeof local, headerOffset) ||
        u32(local) != kLocalSignature) {
        why = "entry " + e.name + " has no local header";
        return false;
    }
    const size_t nameLen = u16(local + 26), extraLen = u16(local + 28);
    // Uses the local lengths, not the directory's. A header at 100 with a 9-byte name and 28 extra
    // bytes puts the data at 100 + 30 + 9 + 28 = 167.
    e.dataOffset = headerOffset + kLocalBytes + nameLen + extraLen;
    if (e.dataOffset + e.packedSize > directoryOffset_) {
        why = "entry " + e.name + " runs past its data";
        return false;
    }
    std::string localName(nameLen, '\0');
    // Comparing lengths first means the name is read only when it could match.
    if (nameLen != e.name.size() || !readAt(fd, localName.data(), nameLen, headerOffset + kLocalBytes) ||
        localName != e.name) {
        why = "entry " + e.name + " has a different local name";
        return false;
    }
    return true;
}

} // namespace engine
