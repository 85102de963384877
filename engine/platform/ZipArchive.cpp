/*
 * Serves lookups from one zip file that stays open between calls. A lookup takes the mutex and
 * calls refresh(), which compares the file's present stamp with the one from the last attempt and,
 * if they differ, closes, reopens and indexes again. read() then goes from index_ to readIndex(),
 * which vets the declared sizes, and on to readToEnd(), which unpacks. The private helpers rely on
 * the caller holding the lock, since the handle, stamp, index and names are shared state.
 */
#include "platform/ZipArchive.h"

#include "base/Log.h"
#include "platform/ZipDirectory.h"

#include <sys/stat.h>
#include <zip.h>

namespace engine {

namespace {

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string first, because the text belongs to the error object and goes away with
    // zip_error_fini().
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipArchive::ZipArchive(std::string path) : path_(std::move(path)) {}

ZipArchive::~ZipArchive() { close(); }

std::optional<std::vector<uint8_t>> ZipArchive::read(const std::string& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!refresh()) return std::nullopt;
    const auto it = index_.find(entry);
    if (it == index_.end()) return std::nullopt;
    return readIndex(it->second, entry);
}

bool ZipArchive::contains(const std::string& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    return refresh() && index_.count(entry) != 0;
}

std::vector<std::string> ZipArchive::entries() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!refresh()) return {};
    return names_;
}

unsigned ZipArchive::openCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return opens_;
}

ZipArchive::FileStamp ZipArchive::currentStamp() const {
    struct stat st {};
    // A folder or other non-regular file at the path counts as missing, giving the default stamp
    // with exists false.
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, st.st_size, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, st.st_ino};
}

// Makes the open archive match the file on disk; false when there is nothing to read.
bool ZipArchive::refresh() {
    const FileStamp now = currentStamp();
    // An unchanged stamp repeats the last outcome: after a failed open zip_ is still null, so a
    // bad or missing archive is neither retried nor logged again until the file changes. That is
    // why stamp_ is set below before the attempt.
    if (stamp_ && *stamp_ == now) return zip_ != nullptr;
    close();
    stamp_ = now;
    if (!now.exists) {
        log("zip: archive %s is missing", path_.c_str());
        return false;
    }
    return open();
}

bool ZipArchive::open() {
    int error = 0;
    zip_ = zip_open(path_.c_str(), ZIP_RDONLY, &error);
    // Counted before the result is checked, so failed attempts are included.
    ++opens_;
    if (!zip_) {
        log("zip: cannot open %s: %s", path_.c_str(), zipErrorText(error).c_str());
        return false;
    }
    buildIndex();
    return true;
}

void ZipArchive::buildIndex() {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name || !*name) continue;
        std::string entry(name);
        if (entry.back() == '/') continue;
        // With duplicate names the first entry wins, and names_ grows only when the insert
        // succeeded, so it lists a name once.
        if (index_.emplace(entry, static_cast<uint64_t>(i)).second) names_.push_back(std::move(entry));
    }
}

void ZipArchive::close() {
    // zip_discard() releases the archive without writing anything back. Clearing the handle and
    // lists makes a second close() harmless; stamp_ is left to refresh().
    if (zip_) zip_discard(zip_);
    zip_ = nullptr;
    index_.clear();
    names_.clear();
}

std::optional<std::vector<uint8_t>> ZipArchive::readIndex(uint64_t index, const std::string& entry) {
    zip_stat_t st;
    zip_stat_init(&st);
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if (zip_stat_index(zip_, index, 0, &st) != 0 || (st.valid & kNeeded) != kNeeded) {
        log("zip: entry %s in %s has no usable size", entry.c_str(), path_.c_str());
        return std::nullopt;
    }
    // A damaged header can claim any size: the packed bytes must fit in the archive and the
    // declared size must follow from them, before anything is allocated for it.
    if (st.comp_size > static_cast<zip_uint64_t>(stamp_->size) ||
        !ZipDirectory::plausibleSizes(st.comp_method, st.comp_size, st.size)) {
        log("zip: entry %s in %s declares an impossible size", entry.c_str(), path_.c_str());
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(zip_, index, 0);
    if (!file) {
        log("zip: cannot open entry %s in %s: %s", entry.c_str(), path_.c_str(), zip_strerror(zip_));
        return std::nullopt;
    }
    auto bytes = readToEnd(file, st);
    if (!bytes) {
        // The error text lives in the open entry, so it is logged before zip_fclose(). If libzip
        // reports no error, readToEnd() stopped because the length was wrong.
        log("zip: entry %s in %s is corrupt: %s", entry.c_str(), path_.c_str(),
            zip_file_get_error(file)->zip_err != ZIP_ER_OK ? zip_file_strerror(file) : "size mismatch");
    }
    zip_fclose(file);
    return bytes;
}

// Reads to the end of the data, since libzip checks the CRC only there. Stored bytes lie in
// the archive, so their buffer is sized once; a deflated entry's grows as data arrives.
std::optional<std::vector<uint8_t>> ZipArchive::readToEnd(zip_file_t* file, const zip_stat_t& st) {
    std::vector<uint8_t> bytes;
    if (st.comp_method == ZIP_CM_STORE) bytes.reserve(static_cast<size_t>(st.size));
    uint8_t chunk[64 * 1024];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, chunk, sizeof chunk)) > 0) {
        // Tested before appending, so the buffer cannot outgrow the declared size. For 100000
        // declared bytes, chunks of 65536 and 34464 pass, and one more byte is refused.
        if (bytes.size() + static_cast<size_t>(n) > st.size) return std::nullopt;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    // A negative count covers read, unpacking and CRC errors; the size test catches data that ends
    // early.
    if (n < 0 || bytes.size() != st.size) return std::nullopt;
    return bytes;
}

} // namespace engine
