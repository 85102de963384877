/*
 * Owns the packs by slot and flattens their entry names into one map, rebuilt whenever a slot
 * changes. The map holds raw pointers into the owned packs, so the two must change together.
 */
#include "platform/PackIndex.h"

namespace engine {

void PackIndex::set(int slot, std::unique_ptr<PackArchive> archive) {
    // Destroys the pack that held the slot, so names_ may point at freed memory until rebuild()
    // has run.
    archives_[slot] = std::move(archive);
    rebuild();
}

void PackIndex::remove(int slot) {
    if (archives_.erase(slot) != 0) rebuild();
}

void PackIndex::clear() {
    // Names go first, since they point into the archives.
    names_.clear();
    archives_.clear();
}

const PackArchive* PackIndex::at(int slot) const {
    const auto it = archives_.find(slot);
    return it == archives_.end() ? nullptr : it->second.get();
}

std::optional<PackIndex::Bytes> PackIndex::read(const std::string& name) const {
    const auto it = names_.find(name);
    if (it == names_.end()) return std::nullopt;
    return it->second.archive->read(it->second.entry);
}

// Slots in ascending order, so the first emplace of a name is the lowest slot's.
void PackIndex::rebuild() {
    names_.clear();
    for (const auto& [slot, archive] : archives_) {
        if (!archive) continue;
        const auto& entries = archive->entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string& name = entries[i].name;
            if (name.empty() || name.back() == '/') continue; // folders hold no bytes
            names_.emplace(name, Location{archive.get(), i});
        }
    }
}

} // namespace engine
