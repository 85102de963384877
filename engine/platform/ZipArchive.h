// Read access to one zip archive on disk. The archive is opened and its entries indexed
// once; every lookup re-checks the file's size, modification time and inode and reopens
// only when one of them changed, since opening a zip per lookup would re-read its
// central directory each time.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;
struct zip_stat;

namespace engine {

class ZipArchive {
public:
    explicit ZipArchive(std::string path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& path() const { return path_; }

    /// The bytes of one entry. Empty optional when the archive or the entry is missing;
    /// a missing or corrupt archive, or an entry that fails to decompress, logs one line
    /// (once per state of the file, not per lookup). An entry whose declared sizes its
    /// archive cannot hold is refused before anything is allocated for it.
    std::optional<std::vector<uint8_t>> read(const std::string& entry);
    bool contains(const std::string& entry);
    /// Names of the file entries (folders left out), in archive order.
    std::vector<std::string> entries();

    /// How many times the archive was opened; for diagnostics and tests of the reuse.
    unsigned openCount() const;

private:
    struct FileStamp {
        bool exists = false;
        off_t size = 0;
        int64_t mtimeNs = 0;
        ino_t inode = 0;
        bool operator==(const FileStamp&) const = default;
    };

    FileStamp currentStamp() const;
    bool refresh();
    bool open();
    void buildIndex();
    void close();
    std::optional<std::vector<uint8_t>> readIndex(uint64_t index, const std::string& entry);
    static std::optional<std::vector<uint8_t>> readToEnd(zip_file_t* file, const struct zip_stat& st);

    std::string path_;
    zip_t* zip_ = nullptr;
    std::optional<FileStamp> stamp_; // state of the file at the last open attempt
    std::unordered_map<std::string, uint64_t> index_;
    std::vector<std::string> names_;
    unsigned opens_ = 0;
    mutable std::mutex mutex_;
};

} // namespace engine
