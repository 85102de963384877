// The asset packs the build makes from the generated content: every content file is in
// exactly one pack or built in, each pack's marker reads with a non-zero size, the entries
// are the loose files byte for byte, stored or deflated as planned, the game's own pack
// lookup takes all seven and reads every file as it is loose, and a second run of the writer
// gives the same archives.
#include "ContentListing.h"
#include "EntryCompression.h"
#include "PackBuilder.h"
#include "PackPlan.h"
#include "platform/FileUtils.h"
#include "platform/ZipArchive.h"
#include "startup/KEPAssetPacks.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace packgen {
namespace {

// Checks the archives under kPacks against the loose content under kContent, reading names and
// bytes through engine::ZipArchive and the compression method through libzip. PackPlan says which
// pack a file belongs to, which files are built in and what each marker is called, so the tests
// measure the archives against that plan. The mapping of files to packs is tested on its own, then
// markers, bytes and methods, and then the same bytes are read through FileUtils with
// KEPAssetPacks attached. The last test builds a new set in a temporary directory and compares it
// with the existing one.
const std::string kContent = std::string(PLUMETTE_CONTENT_DIR) + "/android";
const std::string kPacks = PLUMETTE_PACKS_DIR;

std::string packPath(int pack) { return kPacks + "/" + PackPlan::packFileName(pack); }

// Opening at the end makes tellg() the file's size, so the buffer is sized once before the read
// from the start. A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(in ? static_cast<size_t>(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Entry name -> compression method, straight from the archive's directory.
std::map<std::string, zip_uint16_t> compressionMethods(const std::string& path) {
    std::map<std::string, zip_uint16_t> methods;
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!zip) return methods;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The map key copies st.name, which belongs to the open archive, so the names stay usable
        // after zip_discard.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) == 0) methods[st.name] = st.comp_method;
    }
    zip_discard(zip);
    return methods;
}

TEST(AssetPacks, HoldEveryContentFileOnceOrLeaveItBuiltIn) {
    std::map<std::string, int> packOf;
    for (int pack = 1; pack <= kPackCount; ++pack) {
        engine::ZipArchive zip(packPath(pack));
        for (const std::string& entry : zip.entries()) {
            if (entry == PackPlan::markerName(pack)) continue;
            // emplace leaves the first pack in place when the name is already there, so the
            // failure message can name both packs.
            EXPECT_TRUE(packOf.emplace(entry, pack).second) << entry << " in packs " << packOf[entry] << " and " << pack;
            EXPECT_EQ(PackPlan::packFor(entry), pack) << entry;
        }
    }
    const std::vector<std::string> files = ContentListing::list(kContent);
    ASSERT_FALSE(files.empty());
    size_t builtIn = 0;
    for (const std::string& name : files) {
        if (PackPlan::isBuiltIn(name)) {
            ++builtIn;
            EXPECT_EQ(packOf.count(name), 0u) << name << " is built in and packed";
        } else {
            EXPECT_EQ(packOf.count(name), 1u) << name << " is in no pack";
        }
    }
    // The loop above goes only from files to packs. With 10 files, 2 of them built in, packOf must
    // hold 8 names; a ninth would be an entry that no listed file accounts for.
    EXPECT_EQ(packOf.size() + builtIn, files.size()); // no entry that is not a content file
    EXPECT_TRUE(PackPlan::isBuiltIn("UI/notif/nointernet_bg.png"));
    EXPECT_TRUE(PackPlan::isBuiltIn("fonts/Cutie Patootie.ttf"));
}

TEST(AssetPacks, MarkersReadWithANonZeroSize) {
    for (int pack = 1; pack <= kPackCount; ++pack) {
        engine::ZipArchive zip(packPath(pack));
        const auto marker = zip.read(PackPlan::markerName(pack));
        ASSERT_TRUE(marker) << PackPlan::packFileName(pack);
        EXPECT_FALSE(marker->empty());
        EXPECT_EQ(zip.entries().front(), PackPlan::markerName(pack));
    }
}

TEST(AssetPacks, EntriesAreTheLooseFilesStoredOrDeflatedAsPlanned) {
    for (int pack = 1; pack <= kPackCount; ++pack) {
        engine::ZipArchive zip(packPath(pack));
        const auto methods = compressionMethods(packPath(pack));
        for (const std::string& entry : zip.entries()) {
            if (entry == PackPlan::markerName(pack)) continue;
            const auto bytes = zip.read(entry);
            ASSERT_TRUE(bytes) << entry;
            // Comparing inside EXPECT_TRUE reports only the entry name on a mismatch, where
            // EXPECT_EQ would print the bytes of both files.
            EXPECT_TRUE(std::string(bytes->begin(), bytes->end()) == readFile(kContent + "/" + entry)) << entry;
            const zip_uint16_t expected = EntryCompression::stored(entry) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
            // at() throws for a name missing from the map, so an archive that libzip could not
            // open fails here too instead of passing unchecked.
            EXPECT_EQ(methods.at(entry), expected) << entry;
        }
    }
}

TEST(AssetPacks, TheGamesLookupTakesAllSevenAndReadsEveryFileAsItIsLoose) {
    engine::test::TempDir writable;
    for (int pack = 1; pack <= kPackCount; ++pack) {
        // Links under the packs' own file names fill an otherwise empty directory. Both paths of
        // the FileUtils below point there, so whatever it reads comes from an archive and not from
        // the loose content.
        std::filesystem::create_symlink(packPath(pack), writable.file(PackPlan::packFileName(pack)));
    }
    engine::FileUtils files; // finds nothing but the packs
    files.setResourceRoot(writable.path());
    files.setWritablePath(writable.path());
    KEPAssetPacks& packs = KEPAssetPacks::instance();
    packs.attach(files);
    for (int pack = 1; pack <= kPackCount; ++pack) EXPECT_TRUE(packs.isPresent(pack)) << pack;
    for (const std::string& name : ContentListing::list(kContent)) {
        if (PackPlan::isBuiltIn(name)) continue;
        const auto bytes = files.readFile(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_TRUE(std::string(bytes->begin(), bytes->end()) == readFile(kContent + "/" + name)) << name;
    }
    packs.detach();
}

TEST(AssetPacks, ASecondRunGivesTheSameArchives) {
    engine::test::TempDir out;
    const PackBuilder builder(kContent, out.path());
    ASSERT_TRUE(builder.build(builder.plan()));
    // Whole archives are compared, not just their contents, so entry order, stored timestamps and
    // compressed bytes must all be the same from run to run.
    for (int pack = 1; pack <= kPackCount; ++pack) {
        EXPECT_TRUE(readFile(packPath(pack)) == readFile(out.file(PackPlan::packFileName(pack)))) << PackPlan::packFileName(pack);
    }
}

} // namespace
} // namespace packgen
