// Where the game's files live and the one way they are read. Built-in assets are found
// through an ordered list of search paths under the resource root; an asset-pack lookup,
// when set, is consulted first, so every reader that goes through readFile() sees packed
// content without knowing about packs. Configure it on the main thread before loading
// starts; reads do not change the configuration.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ZipArchive;

class FileUtils {
public:
    using Bytes = std::vector<uint8_t>;
    /// Returns the bytes of a relative name held by an asset pack, or nothing.
    using PackLookup = std::function<std::optional<Bytes>(const std::string& name)>;
    /// True when an asset pack holds the relative name (answered without reading it).
    using PackContains = std::function<bool(const std::string& name)>;

    static FileUtils& instance();

    FileUtils();
    ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// Folder that relative search paths resolve against (stored with a trailing '/').
    /// Empty means the current directory.
    void setResourceRoot(const std::string& path);
    const std::string& resourceRoot() const { return resourceRoot_; }

    /// Entries are absolute or relative to the resource root, tried in order; each is
    /// stored with a trailing '/' (an empty entry stands for the root itself). An empty
    /// list searches the root alone. searchPaths() returns the entries as stored.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    /// Directory for saves and settings; created when missing. writablePath() ends with
    /// '/'; unset, it is $XDG_DATA_HOME/plumette/ (or ~/.local/share/plumette/).
    bool setWritablePath(const std::string& dir);
    std::string writablePath();

    /// Installs the asset-pack lookup (empty functions remove it). Without `contains`,
    /// exists() reads the entry through `lookup` to answer.
    void setPackLookup(PackLookup lookup, PackContains contains = {});

    /// An absolute name as is; otherwise the first search path holding the file as a
    /// regular file; "" when none does. Packs are not consulted.
    std::string fullPathFor(const std::string& name) const;
    /// True when readFile() would find the name (asks the pack lookup too).
    bool exists(const std::string& name) const;

    /// The one read path: pack lookup (relative names only), then the search paths. An
    /// absent file gives an empty optional without logging; the caller knows whether
    /// absence is an error. An existing file that cannot be read logs one line.
    std::optional<Bytes> readFile(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;

    /// One entry of a zip archive (the archive path resolved like any name). Archives
    /// stay open between calls and are reopened only when their file changes.
    std::optional<Bytes> readZipEntry(const std::string& zipPath, const std::string& entryName);

private:
    std::string resolveSearchPath(const std::string& entry) const;
    ZipArchive& archiveFor(const std::string& fullPath);

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    PackLookup packLookup_;
    PackContains packContains_;
    std::mutex zipMutex_;
    std::map<std::string, std::unique_ptr<ZipArchive>> archives_;
};

} // namespace engine
