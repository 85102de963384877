/*
 * Finishes partial reads and writes with loops over POSIX descriptors, and builds whole-file reads
 * and crash-safe saves on them. A save goes through a temporary named after the process, an fsync,
 * a rename and a directory sync; that order keeps the final name from pointing at data not yet on
 * disk. Failures travel up as false with the cause in errno, so it is saved or logged before a
 * later call such as close() or unlink() can overwrite it.
 */
#include "platform/FileIo.h"

#include "base/Log.h"

#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Entries above this size are refused instead of risking a failed allocation.
constexpr size_t kMaxFileBytes = size_t{1} << 30;

// write() may take fewer bytes than offered, so the loop advances by what was taken until nothing
// is left. A size of 0 succeeds without a call.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so one is supplied for the message the caller logs.
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, std::vector<uint8_t>& out) {
    uint8_t buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // Counts the bytes really read, not the size the file system reports, so a file that grows
        // during the read is bounded too. Checked before the insert, so `out` stays within the
        // limit.
        if (out.size() + static_cast<size_t>(n) > kMaxFileBytes) {
            errno = EFBIG;
            return false;
        }
        out.insert(out.end(), buf, buf + n);
    }
}

// "saves/a.dat" gives "saves", "a.dat" gives "." and "/a.dat" gives "/", so the result can always
// be opened as a directory.
std::string parentDir(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// ".PID" of a temporary that this process or a process no longer running left.
bool tempOfNoOtherProcess(const std::string& suffix) {
    // A dot and one to ten digits: enough for 2147483647, and short enough that stoll() cannot
    // overflow and throw.
    if (suffix.size() < 2 || suffix.size() > 11 || suffix[0] != '.') return false;
    if (suffix.find_first_not_of("0123456789", 1) != std::string::npos) return false;
    const long long pid = std::stoll(suffix.substr(1));
    // kill() takes zero and negative numbers as process groups, so they must not reach it.
    if (pid <= 0 || pid > INT32_MAX) return false;
    if (pid == ::getpid()) return true;
    // Signal 0 only probes. ESRCH alone proves the process is gone; EPERM means it runs under
    // another user, and its temporary must stay.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeFileSynced(const std::string& path, const void* data, size_t size, FileAccess access) {
    const bool ownerOnly = access == FileAccess::OwnerOnly;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) return false;
    // The creation mode applies only to a new file and goes through the umask: set it outright.
    const bool narrowed = !ownerOnly || ::fchmod(fd, 0600) == 0;
    const bool written = narrowed && writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    // close() may change errno, so the cause of an earlier failure is kept across it. A failing
    // close() also fails the write, since it can report a late error.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) errno = writeErrno;
    return written && closed;
}

bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Only whole components count: "a/../b" fails at its second one, while "a..b" passes. The last
    // component sets start to size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (std::string_view(name).substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, or a parent that is not a directory, is ordinary absence and stays
        // silent.
        if (errno != ENOENT && errno != ENOTDIR) {
            log("file: cannot open %s: %s", path.c_str(), std::strerror(errno));
        }
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    struct stat st {};
    // Opening a directory for reading succeeds and only read() would fail, so it is turned away
    // here without a log line.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const bool ok = readAll(fd, bytes);
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        log("file: cannot read %s: %s", path.c_str(), std::strerror(savedErrno));
        return std::nullopt;
    }
    return bytes;
}

bool readAt(int fd, void* out, size_t size, uint64_t offset) {
    auto* at = static_cast<uint8_t*>(out);
    while (size > 0) {
        const ssize_t n = ::pread(fd, at, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        // 0 means the file ended while bytes were still wanted. `out` may be partly filled by
        // then.
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

std::string atomicTempPathFor(const std::string& path) { return path + ".tmp." + std::to_string(::getpid()); }

std::vector<std::string> removeStaleTemps(const std::string& path) {
    const std::string dir = parentDir(path);
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    // "saves/a.dat" gives the prefix "a.dat.tmp".
    const std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp";
    std::vector<std::string> removed;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable directory from throwing; the loop just
    // ends.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string suffix = name.substr(prefix.size());
        // A bare ".tmp" goes at once. This process's own PID also counts as stale, so do not call
        // this while another thread is saving the same path.
        if (!suffix.empty() && !tempOfNoOtherProcess(suffix)) continue;
        const std::string found = it->path().string();
        if (::unlink(found.c_str()) == 0) removed.push_back(found);
        else if (errno != ENOENT) log("file: cannot remove %s: %s", found.c_str(), std::strerror(errno));
    }
    return removed;
}

bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, FileAccess access) {
    const std::string tmp = atomicTempPathFor(path);
    errno = 0;
    if (!writeFileSynced(tmp, bytes.data(), bytes.size(), access)) {
        log("file: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The temporary lies beside `path`, so the rename replaces the old file in one step.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        log("file: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(parentDir(path));
    return true;
}

bool ensureDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories() also returns false when the directory already exists, so its result is
    // ignored and the outcome is checked instead.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        log("file: cannot create directory %s: %s", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace engine
