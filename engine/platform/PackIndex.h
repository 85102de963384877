// The asset packs as one lookup: every pack, once opened and checked, is indexed into a single
// map from entry name to (pack, entry), lower slots first, so reading a name costs one map
// search and one read of the pack. Slots change on the main thread between loads; reads do
// not change the index.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PackArchive.h"

namespace engine {

class PackIndex {
public:
    using Bytes = std::vector<uint8_t>;

    /// Puts `archive` at `slot`, replacing what was there, and re-indexes. A name held by
    /// several slots is read from the lowest.
    void set(int slot, std::unique_ptr<PackArchive> archive);
    void remove(int slot);
    void clear();
    /// The archive at `slot`, or nullptr.
    const PackArchive* at(int slot) const;

    /// The bytes of `name` from the first pack holding it; nothing when none does (or, with
    /// one log line, when that pack cannot be read any more).
    std::optional<Bytes> read(const std::string& name) const;
    bool contains(const std::string& name) const { return names_.count(name) != 0; }

private:
    struct Location {
        const PackArchive* archive;
        size_t entry;
    };

    void rebuild();

    std::map<int, std::unique_ptr<PackArchive>> archives_;
    std::unordered_map<std::string, Location> names_;
};

} // namespace engine
