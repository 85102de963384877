// md5(): the RFC 1321 test suite, incremental hashing, and agreement with the system's
// md5sum (a second, independent implementation) on random inputs around the padding
// boundaries (55/56/64 bytes and their multiples) and beyond.
#include "bridge/Md5.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>

namespace {

using engine::test::TempDir;

TEST(Md5Test, MatchesTheRfc1321TestSuite) {
    const struct {
        std::string text;
        std::string digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5(c.text), c.digest) << '"' << c.text << '"';
}

// Draws ints and casts them, because the standard distribution is not defined for char types. Zero
// bytes can occur, so callers must go by the string's size. The caller's seeded generator makes
// each run use the same bytes.
std::string randomBytes(std::mt19937& rng, size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(size, '\0');
    for (char& ch : s) ch = static_cast<char>(byte(rng));
    return s;
}

TEST(Md5Test, PiecewiseUpdatesGiveTheOneShotDigest) {
    std::mt19937 rng(7);
    const std::string text = randomBytes(rng, 1000);
    // The sizes lie around the 64-byte block and the 56-byte padding limit, so pieces end before,
    // on and after a block boundary. A size of 999 leaves a last piece of one byte.
    for (size_t piece : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 999u}) {
        Md5 hasher;
        for (size_t at = 0; at < text.size(); at += piece) {
            // The last piece is cut to what is left: with pieces of 64, 15 full ones are followed
            // by 40 bytes.
            hasher.update(text.data() + at, std::min(piece, text.size() - at));
        }
        EXPECT_EQ(Md5::hex(hasher.finish()), md5(text)) << "pieces of " << piece;
    }
}

// Every length 0..200 (each padding case several times over), then a few long inputs.
std::vector<size_t> testLengths() {
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 200; ++n) lengths.push_back(n);
    // 512 fills its blocks exactly and 511 falls one byte short, while 65535 and 100003 run
    // through many blocks.
    for (size_t n : {511u, 512u, 1000u, 4096u, 65535u, 100003u}) lengths.push_back(n);
    return lengths;
}

// Runs md5sum once over all files of `dir`; maps each file name to its digest.
std::map<std::string, std::string> md5sumOf(const TempDir& dir) {
    std::map<std::string, std::string> digests;
    // Changing into the directory keeps the printed names bare, so they match the keys of the
    // inputs. Error text joins the output and is parsed like any other line.
    const std::string command = "cd '" + dir.path() + "' && md5sum -- * 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    // The empty map makes the caller's size check fail, so a command that did not start is not
    // taken for agreement.
    if (!out) return digests;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        std::istringstream fields(line);
        std::string digest, name;
        // Splitting at white space is enough because the file names hold none.
        fields >> digest >> name;
        digests[name] = digest;
    }
    ::pclose(out);
    return digests;
}

TEST(Md5Test, AgreesWithMd5sumOnRandomInputs) {
    std::mt19937 rng(1321);
    TempDir dir;
    std::map<std::string, std::string> inputs;
    for (size_t n : testLengths()) {
        const std::string name = "in" + std::to_string(n);
        inputs[name] = randomBytes(rng, n);
        dir.write(name, inputs[name]);
    }
    const auto expected = md5sumOf(dir);
    // The inputs are 201 short and 6 long ones, so 207 digests are due. Fewer or more stops the
    // test before any comparison.
    ASSERT_EQ(expected.size(), inputs.size()) << "md5sum (coreutils) must be installed";
    for (const auto& [name, bytes] : inputs) {
        ASSERT_EQ(expected.count(name), 1u) << name;
        EXPECT_EQ(md5(bytes), expected.at(name)) << name;
    }
}

} // namespace
