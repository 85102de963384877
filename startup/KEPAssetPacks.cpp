/*
 * Keeps the asset packs on disk and the index of their contents in step. attach() indexes what is
 * already there and routes file lookups through the index; isPresent() and install() later update
 * that same index, so a newly installed pack is found without attaching again. Both accept a pack
 * only through openPack(), so the rules for a usable pack are the same for a file found on disk
 * and for a fresh download.
 */
#include "startup/KEPAssetPacks.h"

#include "base/Log.h"
#include "base/TextFormat.h"
#include "platform/FileIo.h"
#include "platform/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

bool validPack(int n) { return n >= 1 && n <= KEPAssetPacks::kCount; }

} // namespace

KEPAssetPacks& KEPAssetPacks::instance() {
    static KEPAssetPacks packs;
    return packs;
}

std::string KEPAssetPacks::fileName(int n) { return engine::format("pm-assets%i.zip", n); }

std::string KEPAssetPacks::markerName(int n) { return engine::format("test%i.txt", n); }

void KEPAssetPacks::attach(engine::FileUtils& files) {
    detach();
    // Set together with directory_ before the loop, because directory() reads files_ to decide
    // whether the remembered path applies.
    files_ = &files;
    directory_ = files.writablePath();
    for (int n = 1; n <= kCount; ++n) {
        engine::removeStaleTemps(packPath(n)); // left by installs cut short
        isPresent(n);
    }
    files.setPackLookup([this](const std::string& name) { return index_.read(name); },
                        [this](const std::string& name) { return index_.contains(name); });
}

void KEPAssetPacks::detach() {
    index_.clear();
    if (files_) files_->setPackLookup({});
    files_ = nullptr;
    directory_.clear();
}

std::string KEPAssetPacks::directory() const {
    // Unattached, the path is asked for on each call, so packs can be checked and installed before
    // attach().
    return files_ ? directory_ : engine::FileUtils::instance().writablePath();
}

bool KEPAssetPacks::isPresent(int n) {
    if (!validPack(n)) return false;
    const std::string path = packPath(n);
    const auto identity = engine::PackArchive::identityOf(path);
    if (!identity) {
        index_.remove(n);
        return false;
    }
    // An unchanged file skips the full check, which would otherwise reopen the whole archive on
    // each call.
    if (const auto* indexed = index_.at(n); indexed && indexed->identity() == *identity) return true;
    std::string why;
    auto archive = openPack(n, path, why);
    if (!archive) {
        engine::log("asset pack %s is not usable: %s", fileName(n).c_str(), why.c_str());
        // Without this, lookups would go on using the index of the pack that was there before the
        // file changed.
        index_.remove(n);
        return false;
    }
    index_.set(n, std::move(archive));
    return true;
}

bool KEPAssetPacks::install(int n, const std::string& bytes, std::string& why) {
    if (!validPack(n)) {
        why = "there is no pack " + std::to_string(n);
        return false;
    }
    if (bytes.size() > kMaxPackBytes) {
        why = "larger than any pack";
        return false;
    }
    const std::string target = packPath(n);
    const std::string temp = engine::atomicTempPathFor(target);
    if (!writeTemp(temp, bytes, why)) {
        ::unlink(temp.c_str());
        return false;
    }
    // Checked as it lies on disk, so what is renamed into place is what was read back.
    auto archive = openPack(n, temp, why);
    if (!archive) {
        ::unlink(temp.c_str());
        return false;
    }
    // The temporary file was checked before this point, so a failure up to here leaves the
    // previous pack untouched; rename() then replaces it in one step.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        why = std::string("cannot rename it into place: ") + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Syncs the directory too, since the new name is recorded there and not in the file's own
    // data.
    engine::syncDirectory(directory());
    index_.set(n, std::move(archive)); // the same file, now under its own name
    return true;
}

std::unique_ptr<engine::PackArchive> KEPAssetPacks::openPack(int n, const std::string& path, std::string& why) {
    auto archive = engine::PackArchive::open(path, why);
    if (!archive) return nullptr;
    const auto* marker = archive->find(markerName(n));
    if (!marker || marker->size == 0) {
        why = "its marker " + markerName(n) + (marker ? " is empty" : " is missing");
        return nullptr;
    }
    return archive;
}

bool KEPAssetPacks::writeTemp(const std::string& path, const std::string& bytes, std::string& why) {
    // Cleared first so that the message below does not report an error left by some earlier call.
    errno = 0;
    if (engine::writeFileSynced(path, bytes.data(), bytes.size())) return true;
    why = std::string("cannot write it: ") + std::strerror(errno);
    return false;
}
