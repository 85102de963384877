// A downloaded asset pack as the game takes it: the bytes are installed as pack 1 the way
// the version check installs a download (a temporary file, the whole-archive check with
// its marker, the rename, the index), and read through the libzip reader the built-in
// archives use. A refused pack changes nothing on disk; a taken one reads every entry the
// libzip reader lists with the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/FileIo.h"
#include "platform/FileUtils.h"
#include "platform/ZipArchive.h"
#include "startup/KEPAssetPacks.h"
#include "support/FuzzScratch.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "asset pack: %s\n", what.c_str());
    std::abort();
}

engine::FileUtils& packFiles() {
    static engine::FileUtils* files = [] {
        auto* f = new engine::FileUtils; // lives for the run, like the game's
        f->setWritablePath(fuzz::scratchDir() + "data");
        f->setResourceRoot(fuzz::scratchDir() + "no-content");
        KEPAssetPacks::instance().attach(*f);
        return f;
    }();
    return *files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    engine::FileUtils& files = packFiles();

    const std::string path = fuzz::writeScratch("input.zip", data, size);
    engine::ZipArchive zip(path);
    std::map<std::string, int> names; // name -> how many entries carry it
    for (const std::string& name : zip.entries()) ++names[name];
    std::map<std::string, std::optional<std::vector<uint8_t>>> zipped;
    for (const auto& [name, count] : names) zipped[name] = zip.read(name);

    KEPAssetPacks& packs = KEPAssetPacks::instance();
    const bool presentBefore = packs.isPresent(1);
    std::string why;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!packs.install(1, bytes, why)) {
        if (why.empty()) fail("a refused pack without a reason");
        if (packs.isPresent(1) != presentBefore) fail("a refused pack changed the pack in place");
        if (access(engine::atomicTempPathFor(files.writablePath() + KEPAssetPacks::fileName(1)).c_str(), F_OK) == 0)
            fail("a refused pack left its temporary file");
        return 0;
    }
    if (!packs.isPresent(1)) fail("an installed pack is not present");
    for (const auto& [name, count] : names) {
        if (count != 1 || name.empty() || name.front() == '/') continue;
        const auto packed = files.readFile(name);
        if (!packed) fail("an entry of an installed pack does not read: " + name);
        if (zipped[name] && *zipped[name] != *packed) fail("the pack and libzip read different bytes: " + name);
    }
    return 0;
}
