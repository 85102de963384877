// The seven downloadable asset packs "pm-assets1.zip" .. "pm-assets7.zip" in the writable
// directory, and the lookup that makes every file the game reads come from them first
// (pack 1 before pack 2 ... before the built-in content). A pack counts as present only when
// it is a whole archive whose marker "testN.txt" reads with a non-zero size; downloaded bytes
// land in a temporary file and are renamed into place only once they pass that check, so a
// short or damaged download never replaces a good pack. Each pack is indexed once when it
// becomes present (entry name -> pack and entry), so a lookup is one map search.
// Render thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/PackIndex.h"

namespace engine {
class FileUtils;
}

class KEPAssetPacks {
public:
    static constexpr int kCount = 7;

    static KEPAssetPacks& instance();

    /// "pm-assets%i.zip" and "test%i.txt" with n = 1..7.
    static std::string fileName(int n);
    static std::string markerName(int n);

    /// Indexes the packs present in the writable directory of `files` (checking each whole
    /// once), removes temporary files a broken-off install left, and installs the lookup into
    /// `files` (every later readFile of a relative name asks the packs first).
    void attach(engine::FileUtils& files);
    /// Forgets every index and removes the lookup (tests, and a fresh start-up). Call it
    /// before the FileUtils given to attach() goes away.
    void detach();

    /// True when pack n is in the writable directory, whole, with a readable marker. Looks at
    /// the file again: a pack whose file changed since it was indexed is checked and indexed
    /// anew, one that went away is dropped from the lookup.
    bool isPresent(int n);
    /// Takes a downloaded pack: writes it to a temporary file ("pm-assetsN.zip.tmp.PID"), checks
    /// it is a whole archive (every entry reads back with a good CRC) with a non-empty marker,
    /// renames it over "pm-assetsN.zip" and indexes it. False, with `why` set and nothing on
    /// disk changed (a previous pack stays, no temporary file is left), when the bytes are
    /// not such a pack.
    bool install(int n, const std::string& bytes, std::string& why);

    /// The largest pack download taken (the reply cap of a pack request), bytes.
    static constexpr size_t kMaxPackBytes = size_t{256} << 20;

private:
    std::string directory() const;
    std::string packPath(int n) const { return directory() + fileName(n); }
    /// The pack at `path` opened and checked as pack n, marker included; nullptr and `why`.
    static std::unique_ptr<engine::PackArchive> openPack(int n, const std::string& path, std::string& why);
    static bool writeTemp(const std::string& path, const std::string& bytes, std::string& why);

    engine::FileUtils* files_ = nullptr; ///< where the lookup is installed; not owned
    std::string directory_;              ///< the writable directory at attach(), with '/'
    engine::PackIndex index_;
};
