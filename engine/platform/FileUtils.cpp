/*
 * Turns names into bytes: a relative name asks the pack lookup first and then the search paths in
 * order, while an absolute one goes straight to the disk. Directories are stored with a trailing
 * slash, so resolving a name is plain concatenation. Zip entries take their own way, through
 * archives kept by resolved path. Only that map is locked; the other settings must stay unchanged
 * while threads read.
 */
#include "platform/FileUtils.h"

#include "base/Log.h"
#include "platform/FileIo.h"
#include "platform/ZipArchive.h"

#include <cstdlib>
#include <sys/stat.h>

namespace engine {

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// An empty path stays empty: adding a slash would turn the current directory into the file system
// root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string defaultWritablePath() {
    // A relative value is passed over as if unset. "/data" gives "/data/plumette/".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && isAbsolute(xdg)) {
        return withTrailingSlash(xdg) + "plumette/";
    }
    if (const char* home = std::getenv("HOME"); home && isAbsolute(home)) {
        return withTrailingSlash(home) + ".local/share/plumette/";
    }
    return "./plumette/";
}

} // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

// Defined here, where ZipArchive is a complete type; the map of unique_ptr could not be destroyed
// with only the header's forward declaration.
FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;

void FileUtils::setResourceRoot(const std::string& path) { resourceRoot_ = withTrailingSlash(path); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& p : paths) searchPaths_.push_back(withTrailingSlash(p));
}

bool FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty()) {
        log("file: empty writable path ignored");
        return false;
    }
    // Stored before the directory is created, so after a failure writablePath() still returns this
    // path and does not try again.
    writablePath_ = withTrailingSlash(dir);
    return ensureDirectory(writablePath_);
}

std::string FileUtils::writablePath() {
    // The first call may set the member and create the directory, without a lock, so make it
    // before other threads use this object.
    if (writablePath_.empty()) setWritablePath(defaultWritablePath());
    return writablePath_;
}

void FileUtils::setPackLookup(PackLookup lookup, PackContains contains) {
    packLookup_ = std::move(lookup);
    packContains_ = std::move(contains);
}

std::string FileUtils::resolveSearchPath(const std::string& entry) const {
    return isAbsolute(entry) ? entry : resourceRoot_ + entry;
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    // Returned without looking at the disk, which is why exists() checks the result again.
    if (isAbsolute(name)) return name;
    if (searchPaths_.empty()) {
        const std::string candidate = resourceRoot_ + name;
        return isRegularFile(candidate) ? candidate : std::string();
    }
    for (const std::string& entry : searchPaths_) {
        // With root "/g/", entry "hd/" and name "a.png" this tries "/g/hd/a.png".
        const std::string candidate = resolveSearchPath(entry) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::exists(const std::string& name) const {
    if (!isAbsolute(name)) {
        // When packContains_ is set its answer is final for the packs, and packLookup_ is not
        // called.
        if (packContains_ ? packContains_(name) : packLookup_ && packLookup_(name)) return true;
    }
    const std::string full = fullPathFor(name);
    return !full.empty() && isRegularFile(full);
}

std::optional<FileUtils::Bytes> FileUtils::readFile(const std::string& name) const {
    if (!isAbsolute(name) && packLookup_) {
        if (auto packed = packLookup_(name)) return packed;
    }
    const std::string full = fullPathFor(name);
    if (full.empty()) return std::nullopt;
    return readWholeFile(full);
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    auto bytes = readFile(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<FileUtils::Bytes> FileUtils::readZipEntry(const std::string& zipPath, const std::string& entryName) {
    std::string full = fullPathFor(zipPath);
    // A missing archive still gets an entry, so its absence is logged once, not per call.
    if (full.empty()) full = resourceRoot_ + zipPath;
    return archiveFor(full).read(entryName);
}

ZipArchive& FileUtils::archiveFor(const std::string& fullPath) {
    // The lock covers finding or creating the archive, not reading from it. The returned reference
    // stays valid because entries are never erased and the map holds pointers.
    std::lock_guard<std::mutex> lock(zipMutex_);
    auto& slot = archives_[fullPath];
    if (!slot) slot = std::make_unique<ZipArchive>(fullPath);
    return *slot;
}

} // namespace engine
