#include "platform/ZipArchive.h"

#include "base/Log.h"

#include <sys/stat.h>
#include <zip.h>

namespace engine {

namespace {

// A corrupt header can claim any size; entries above this are refused.
constexpr zip_uint64_t kMaxEntryBytes = zip_uint64_t{512} << 20;

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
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
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, st.st_size, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, st.st_ino};
}

// Makes the open archive match the file on disk; false when there is nothing to read.
bool ZipArchive::refresh() {
    const FileStamp now = currentStamp();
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
        if (index_.emplace(entry, static_cast<uint64_t>(i)).second) names_.push_back(std::move(entry));
    }
}

void ZipArchive::close() {
    if (zip_) zip_discard(zip_);
    zip_ = nullptr;
    index_.clear();
    names_.clear();
}

std::optional<std::vector<uint8_t>> ZipArchive::readIndex(uint64_t index, const std::string& entry) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes) {
        log("zip: entry %s in %s has no usable size", entry.c_str(), path_.c_str());
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(zip_, index, 0);
    if (!file) {
        log("zip: cannot open entry %s in %s: %s", entry.c_str(), path_.c_str(), zip_strerror(zip_));
        return std::nullopt;
    }
    // Read to the end, past the declared size: libzip checks the CRC only at end of data.
    std::vector<uint8_t> bytes(static_cast<size_t>(st.size) + 1);
    zip_uint64_t total = 0;
    zip_int64_t n = 0;
    while (total < bytes.size() && (n = zip_fread(file, bytes.data() + total, bytes.size() - total)) > 0) {
        total += static_cast<zip_uint64_t>(n);
    }
    if (n < 0 || total != st.size) {
        log("zip: entry %s in %s is corrupt: %s", entry.c_str(), path_.c_str(),
            n < 0 ? zip_file_strerror(file) : "size mismatch");
        zip_fclose(file);
        return std::nullopt;
    }
    zip_fclose(file);
    bytes.resize(static_cast<size_t>(total));
    return bytes;
}

} // namespace engine
