// PackArchive (an archive checked whole once, then read straight from the file) and PackIndex
// (several packs as one name lookup), on archives made with libzip or by hand in the test.
#include "platform/PackArchive.h"
#include "platform/PackIndex.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace engine {
namespace {

using test::handMadeZip;
using test::makeZip;
using test::TempDir;

// Keeps an absent entry apart from an empty one: no bytes at all stays an empty optional, while
// zero bytes become "".
std::optional<std::string> asText(const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Reports a failure together with the archive's reason but cannot end the test, because the fatal
// assertions work only in functions that return nothing. The result may therefore be null, and a
// caller checks it before using it.
std::unique_ptr<PackArchive> openArchive(const std::string& path) {
    std::string why;
    auto archive = PackArchive::open(path, why);
    EXPECT_TRUE(archive) << path << ": " << why;
    return archive;
}

// The position in entries() is also the index that read() takes. An empty optional means either
// that no entry has this name or that reading it failed.
std::optional<std::string> readNamed(const PackArchive& archive, const std::string& name) {
    for (size_t i = 0; i < archive.entries().size(); ++i) {
        if (archive.entries()[i].name == name) return asText(archive.read(i));
    }
    return std::nullopt;
}

TEST(PackArchive, ReadsStoredDeflatedAndEmptyEntriesByteForByte) {
    TempDir dir;
    std::string binary(300000, '\0');
    // Gives values from 0 to 250 in a pattern that repeats after 251 bytes: index 1 gives 138,
    // index 2 gives 25. A shifted or swapped block would therefore differ from the original.
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = char(i * 7919 % 251);
    const std::string text(200000, 'q');
    // The flag marks an entry as stored; those without it are deflated. Empty entries appear in
    // both forms, as they have no data to read, and a folder entry sits among the files.
    ASSERT_TRUE(makeZip(dir.file("p.zip"),
                        {{"UI/a.png", binary, true}, {"data/b.plist", text}, {"empty.png", "", true}, {"empty.txt", ""}},
                        {"UI/"}));
    const auto archive = openArchive(dir.file("p.zip"));
    ASSERT_TRUE(archive);
    EXPECT_EQ(readNamed(*archive, "UI/a.png"), binary);
    EXPECT_EQ(readNamed(*archive, "data/b.plist"), text);
    EXPECT_EQ(readNamed(*archive, "empty.png"), "");
    EXPECT_EQ(readNamed(*archive, "empty.txt"), "");
    ASSERT_TRUE(archive->find("data/b.plist"));
    // The size is that of the unpacked text, although this run of one letter takes up far less
    // room in the archive.
    EXPECT_EQ(archive->find("data/b.plist")->size, text.size());
    EXPECT_FALSE(archive->find("missing"));
}

// Every way a download can be broken is found when the archive is opened, not at a later read.
TEST(PackArchive, RefusesAnArchiveThatIsNotWhole) {
    TempDir dir;
    // Stored without compression, so the text can be found in the archive's raw bytes and damaged
    // at a known place.
    const std::string payload = "stored-payload-that-will-be-damaged";
    ASSERT_TRUE(makeZip(dir.file("stored.zip"), {{"a.png", payload, true}, {"b.txt", std::string(5000, 'b')}}));
    ASSERT_TRUE(makeZip(dir.file("deflated.zip"), {{"b.txt", std::string(5000, 'b') + "tail"}}));
    const std::string stored = dir.read("stored.zip");
    const std::string deflated = dir.read("deflated.zip");
    // Works on a copy, so the good archive serves several rows. Flipping one bit guarantees that
    // the byte changes, whatever it was.
    auto flipped = [](std::string s, size_t at) {
        s[at] ^= 0x20;
        return s;
    };
    // Opened to learn where the entry's data lies, as deflated bytes cannot be found by searching
    // for the text.
    const auto good = openArchive(dir.file("deflated.zip"));
    ASSERT_TRUE(good);
    const auto& b = good->entries()[0];
    const size_t deflatedData = b.dataOffset + b.packedSize / 2; // inside the deflated stream
    // The cut and flipped rows start from good archives; the last three are laid out by hand with
    // headers that do not match their ten bytes of data. The claimed sizes of 500 MiB and 1 MiB
    // must be refused, not believed. The final row passes no checksum, unlike the archive in the
    // name test below.
    const struct {
        std::string label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a zip", "this is no archive, only text that is long enough to look for an end record"},
        {"cut in half", stored.substr(0, stored.size() / 2)},
        {"last byte missing", stored.substr(0, stored.size() - 1)},
        {"stored byte flipped", flipped(stored, stored.find(payload) + 3)},
        {"deflated byte flipped", flipped(deflated, deflatedData)},
        {"deflated entry claiming 500 MiB", handMadeZip("a.txt", "0123456789", 8, 10, 500u << 20)},
        {"stored entry larger than the archive", handMadeZip("a.txt", "0123456789", 0, 1u << 20, 1u << 20)},
        {"stored entry with a wrong CRC", handMadeZip("a.txt", "0123456789", 0, 10, 10)},
    };
    for (const auto& c : cases) {
        dir.write("bad.zip", c.bytes);
        // New for each row, so a reason left over from the row before cannot hide a missing one.
        std::string why;
        EXPECT_FALSE(PackArchive::open(dir.file("bad.zip"), why)) << c.label;
        EXPECT_FALSE(why.empty()) << c.label;
    }
    std::string why;
    EXPECT_FALSE(PackArchive::open(dir.file("absent.zip"), why));
    // An absent file gets this exact reason, which keeps it apart from a damaged one.
    EXPECT_EQ(why, "no such file");
}

// The built-in archives' reader takes a name that is not UTF-8 for code page 437 and converts
// it, so such an entry would answer to another name there than here: the pack is refused.
TEST(PackArchive, RefusesNamesThatAreNotPlainUtf8) {
    TempDir dir;
    // 0xFE and 0xFF occur nowhere in UTF-8. 0xC3 opens a two-byte sequence, but a dot follows it
    // here in place of the second byte.
    const struct {
        std::string label;
        std::string name;
    } cases[] = {
        {"bytes of no UTF-8 sequence", "fonts/credi\xFE\xFF\xFF\xFFxt"},
        {"a cut sequence", "fonts/caf\xC3.txt"},
    };
    for (const auto& c : cases) {
        // libzip writes only UTF-8 names, so the archive is laid out by hand (a stored entry).
        dir.write("named.zip", handMadeZip(c.name, "text", 0, 4, 4, crc32(0, reinterpret_cast<const Bytef*>("text"), 4)));
        std::string why;
        EXPECT_FALSE(PackArchive::open(dir.file("named.zip"), why)) << c.label;
        EXPECT_NE(why.find("not plain UTF-8"), std::string::npos) << c.label << ": " << why;
        EXPECT_EQ(why.find('\xFE'), std::string::npos) << "the reason shows the name's bytes escaped";
    }
    // The same letter with its second byte, 0xA9, is valid, so names outside ASCII are accepted as
    // such.
    ASSERT_TRUE(makeZip(dir.file("utf8.zip"), {{"fonts/caf\xC3\xA9.txt", "text"}}));
    const auto archive = openArchive(dir.file("utf8.zip"));
    ASSERT_TRUE(archive);
    EXPECT_EQ(readNamed(*archive, "fonts/caf\xC3\xA9.txt"), "text");
}

TEST(PackIndex, LowerSlotsWinAndRemovingOneUncoversTheNext) {
    TempDir dir;
    ASSERT_TRUE(makeZip(dir.file("2.zip"), {{"both.png", "from two", true}, {"two.txt", "2"}}, {"UI/"}));
    ASSERT_TRUE(makeZip(dir.file("5.zip"), {{"both.png", "from five", true}, {"five.txt", "5"}}));
    PackIndex index;
    // Slot 5 is filled before slot 2, so the result below must come from the slot numbers and not
    // from the order of the calls.
    index.set(5, openArchive(dir.file("5.zip")));
    index.set(2, openArchive(dir.file("2.zip")));

    EXPECT_EQ(asText(index.read("both.png")), "from two");
    EXPECT_EQ(asText(index.read("five.txt")), "5");
    EXPECT_EQ(asText(index.read("two.txt")), "2");
    EXPECT_FALSE(index.read("UI/")) << "folders hold no bytes";
    EXPECT_FALSE(index.read("absent.png"));
    EXPECT_TRUE(index.contains("five.txt"));
    EXPECT_FALSE(index.contains("UI/"));

    index.remove(2);
    // The entry of slot 5 was hidden, not lost: removing slot 2 brings it back, while two.txt,
    // which no other pack holds, is gone.
    EXPECT_EQ(asText(index.read("both.png")), "from five");
    EXPECT_FALSE(index.read("two.txt"));
    EXPECT_FALSE(index.at(2));
    ASSERT_TRUE(index.at(5));

    // Empties the slots that are left, so both lookup by name and lookup by slot find nothing.
    index.clear();
    EXPECT_FALSE(index.read("both.png"));
    EXPECT_FALSE(index.at(5));
}

} // namespace
} // namespace engine
