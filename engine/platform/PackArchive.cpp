#include "platform/PackArchive.h"

#include "base/Log.h"
#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>

namespace engine {

namespace {

constexpr size_t kChunkBytes = 256 * 1024;

// Raw deflate (no zlib header), as zip entries hold it.
class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    bool ok() const { return ok_; }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

// A name for a message: bytes outside printable ASCII as \xNN.
std::string printableName(const std::string& name) {
    std::string out;
    for (const unsigned char c : name) {
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
            continue;
        }
        static const char kHex[] = "0123456789ABCDEF";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

} // namespace

std::optional<PackArchive::Identity> PackArchive::identityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Identity{st.st_dev, st.st_ino, st.st_size, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

std::unique_ptr<PackArchive> PackArchive::open(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        why = "no such file";
        return nullptr;
    }
    const Identity identity{st.st_dev, st.st_ino, st.st_size, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
    std::unique_ptr<PackArchive> archive(new PackArchive(path, fd, identity));
    if (!archive->directory_.read(fd, static_cast<uint64_t>(st.st_size), why) || !archive->check(why)) return nullptr;
    return archive;
}

PackArchive::PackArchive(std::string path, int fd, Identity identity)
    : path_(std::move(path)), fd_(fd), identity_(identity) {}

PackArchive::~PackArchive() { ::close(fd_); }

const ZipDirectory::Entry* PackArchive::find(const std::string& name) const {
    for (const auto& e : entries()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool PackArchive::check(std::string& why) const {
    if (!libzipAgrees(why)) return false;
    for (const auto& e : entries()) {
        if (!entryIsWhole(e)) {
            why = "entry " + e.name + " is damaged";
            return false;
        }
    }
    return true;
}

// A second reader's view of the same archive: its consistency check of the local headers
// against the directory, and the same entries, sizes and CRCs as ours. Names must also read
// the same as libzip decodes them for the built-in archives (a name that is not UTF-8 it
// takes for code page 437 and converts), or an entry would answer to a different name here.
bool PackArchive::libzipAgrees(std::string& why) const {
    int error = 0;
    zip_t* zip = zip_open(path_.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        why = zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    bool same = zip_get_num_entries(zip, 0) == static_cast<zip_int64_t>(entries().size());
    if (!same) why = "inconsistent directory";
    for (size_t i = 0; same && i < entries().size(); ++i) {
        const auto& e = entries()[i];
        zip_stat_t st;
        zip_stat_init(&st);
        same = zip_stat_index(zip, i, ZIP_FL_ENC_RAW, &st) == 0 && st.name && e.name == st.name &&
               st.size == e.size && st.comp_size == e.packedSize && st.crc == e.crc && st.comp_method == e.method;
        if (!same) {
            why = "inconsistent directory";
            break;
        }
        const char* decoded = zip_get_name(zip, i, ZIP_FL_ENC_GUESS);
        same = decoded && e.name == decoded;
        if (!same) why = "entry " + printableName(e.name) + " has a name that is not plain UTF-8";
    }
    zip_discard(zip);
    return same;
}

// Reads the whole entry in chunks (no buffer of the declared size) and compares its CRC.
bool PackArchive::entryIsWhole(const ZipDirectory::Entry& e) const {
    std::vector<uint8_t> in(static_cast<size_t>(std::min<uint64_t>(e.packedSize, kChunkBytes)));
    uLong crc = crc32(0, nullptr, 0);
    if (e.method == ZipDirectory::kStored) {
        for (uint64_t done = 0; done < e.size;) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(e.size - done, in.size()));
            if (!readAt(fd_, in.data(), n, e.dataOffset + done)) return false;
            crc = crc32(crc, in.data(), static_cast<uInt>(n));
            done += n;
        }
        return crc == e.crc;
    }
    Inflater inflater;
    if (!inflater.ok()) return false;
    z_stream& z = inflater.stream();
    std::vector<uint8_t> out(kChunkBytes);
    uint64_t read = 0, produced = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z.avail_in == 0 && read < e.packedSize) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(e.packedSize - read, in.size()));
            if (!readAt(fd_, in.data(), n, e.dataOffset + read)) return false;
            read += n;
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(n);
        }
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        rc = ::inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) return false;
        const size_t got = out.size() - z.avail_out;
        produced += got;
        if (produced > e.size) return false;
        crc = crc32(crc, out.data(), static_cast<uInt>(got));
        if (rc == Z_OK && got == 0 && z.avail_in == 0 && read == e.packedSize) return false; // data ends early
    }
    return produced == e.size && crc == e.crc;
}

std::optional<PackArchive::Bytes> PackArchive::read(size_t index) const {
    const auto& e = entries()[index];
    Bytes bytes;
    const bool ok = e.method == ZipDirectory::kStored ? readStored(e, bytes) : inflate(e, bytes);
    if (!ok) {
        log("pack: cannot read %s from %s", e.name.c_str(), path_.c_str());
        return std::nullopt;
    }
    return bytes;
}

bool PackArchive::readStored(const ZipDirectory::Entry& e, Bytes& out) const {
    out.resize(static_cast<size_t>(e.size));
    return readAt(fd_, out.data(), out.size(), e.dataOffset);
}

// One inflate call into a buffer of the size the check at open confirmed.
bool PackArchive::inflate(const ZipDirectory::Entry& e, Bytes& out) const {
    Bytes packed(static_cast<size_t>(e.packedSize));
    if (!readAt(fd_, packed.data(), packed.size(), e.dataOffset)) return false;
    out.resize(static_cast<size_t>(e.size));
    Inflater inflater;
    if (!inflater.ok()) return false;
    z_stream& z = inflater.stream();
    uint8_t none = 0; // zlib refuses a null output even when nothing is to be written
    z.next_in = packed.data();
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.empty() ? &none : out.data();
    z.avail_out = static_cast<uInt>(out.size());
    return ::inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_out == 0;
}

} // namespace engine
