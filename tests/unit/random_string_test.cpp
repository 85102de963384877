// RandomString(): distinct characters in alphabet order ending in "z", the whole alphabet
// for 62, repeatable under a fixed lrand48 seed, and refusal of lengths outside 1..62;
// RandomNonce(): the same form, never repeated by a seed.
#include "bridge/RandomString.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::string kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// True when `s` is a subsequence of the alphabet: distinct characters in its order.
bool keepsAlphabetOrder(const std::string& s) {
    size_t at = 0;
    for (char c : s) {
        at = kAlphabet.find(c, at);
        if (at == std::string::npos) return false;
        ++at;
    }
    return true;
}

TEST(RandomStringTest, GivesDistinctCharactersInAlphabetOrderEndingInZ) {
    srand48(42);
    for (int n : {1, 2, 31, 32, 61}) {
        for (int round = 0; round < 20; ++round) {
            const std::string s = RandomString(n);
            ASSERT_EQ(s.size(), static_cast<size_t>(n));
            EXPECT_TRUE(keepsAlphabetOrder(s)) << s;
            EXPECT_EQ(s.back(), 'z') << s;
        }
    }
}

TEST(RandomStringTest, SixtyTwoIsTheWholeAlphabet) { EXPECT_EQ(RandomString(62), kAlphabet); }

TEST(RandomStringTest, RepeatsUnderTheSameSeedAndVariesOtherwise) {
    srand48(5);
    const std::string first = RandomString(32);
    const std::string second = RandomString(32);
    srand48(5);
    EXPECT_EQ(RandomString(32), first);
    EXPECT_NE(second, first);
}

TEST(RandomStringTest, NoncesHaveTheSameFormButNoSeedRepeatsThem) {
    srand48(5);
    const std::string first = RandomNonce(32);
    srand48(5);
    const std::string second = RandomNonce(32);
    EXPECT_NE(first, second);
    for (const std::string& s : {first, second}) {
        ASSERT_EQ(s.size(), 32u);
        EXPECT_TRUE(keepsAlphabetOrder(s)) << s;
        EXPECT_EQ(s.back(), 'z') << s;
    }
}

TEST(RandomStringTest, RefusesLengthsOutsideTheAlphabet) {
    engine::test::LogCapture logs;
    for (int n : {0, -1, 63, 1000}) EXPECT_EQ(RandomString(n), "") << n;
    EXPECT_EQ(logs.lines().size(), 4u);
}

} // namespace
