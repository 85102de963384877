// Who wears which dress: dresses 1..3 are shared, each of 4..30 is worn by one chibi at most, and
// a dressing always leaves a valid set of nine, even from records that hold a dress twice.
#include <gtest/gtest.h>

#include <optional>

#include "collection/DressingRule.h"

namespace {

using Nine = DressingRule::Nine;

// Entry i of a Nine belongs to chibi i + 1, and 0 stands for no dress. In the first row chibi 2
// takes dress 4 from chibi 7, so the second entry becomes 4 and the seventh falls back to 1.
TEST(DressingRule, DressingOneChibi) {
    struct Case {
        const char* what;
        Nine current;
        int chibi, dress;
        // An empty optional means the request was refused. It differs from a set equal to the
        // current one, which is what putting on the same dress again returns.
        std::optional<Nine> next;
    } cases[] = {
        {"a dress worn by another chibi moves, its wearer gets dress 1", {1, 3, 1, 2, 1, 1, 4, 1, 1}, 2, 4, Nine{1, 4, 1, 2, 1, 1, 1, 1, 1}},
        {"a shared dress changes nobody else", {2, 3, 1, 2, 1, 1, 4, 2, 1}, 2, 2, Nine{2, 2, 1, 2, 1, 1, 4, 2, 1}},
        {"every other wearer of the dress gets dress 1", {1, 1, 9, 1, 9, 1, 1, 9, 1}, 1, 9, Nine{9, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"one of the wearers keeps it, the others get dress 1", {1, 1, 9, 1, 9, 1, 1, 9, 1}, 5, 9, Nine{1, 1, 1, 1, 9, 1, 1, 1, 1}},
        {"other duplicates are repaired too", {1, 1, 9, 1, 9, 1, 1, 9, 1}, 1, 30, Nine{30, 1, 9, 1, 1, 1, 1, 1, 1}},
        {"the chibi's own dress again changes nothing", {5, 6, 7, 8, 9, 10, 11, 12, 13}, 4, 8, Nine{5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"a chibi without a dress keeps none", {0, 0, 4, 0, 0, 0, 0, 0, 0}, 9, 4, Nine{0, 0, 1, 0, 0, 0, 0, 0, 4}},
        {"the last dress on the last chibi", {30, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 30, Nine{1, 1, 1, 1, 1, 1, 1, 1, 30}},
        {"chibi 0 is refused", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 4, std::nullopt},
        {"chibi 10 is refused", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, 4, std::nullopt},
        {"dress 0 is refused", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 0, std::nullopt},
        {"dress 31 is refused", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 31, std::nullopt},
        {"a negative dress is refused", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, -4, std::nullopt},
    };
    // The chosen chibi wins over the order of the chibis: with dress 9 on 3, 5 and 8, dressing
    // chibi 5 in it keeps it there, not on 3. When chibi 1 takes dress 30 instead, the untouched
    // duplicates are repaired by order and chibi 3 keeps the 9.
    for (const Case& c : cases) EXPECT_EQ(DressingRule::dress(c.current, c.chibi, c.dress), c.next) << c.what;
}

// The first holder in chibi order keeps an exclusive dress and later ones get dress 1. Dresses 1
// to 3 and the empty value 0 may repeat, so they must be left out of the duplicate check.
TEST(DressingRule, RepairingRecords) {
    struct Case {
        const char* what;
        Nine records, repaired;
    } cases[] = {
        {"dress 9 on chibis 3, 5 and 8 stays on chibi 3 only", {1, 2, 9, 3, 9, 1, 1, 9, 1}, {1, 2, 9, 3, 1, 1, 1, 1, 1}},
        {"several dresses twice", {4, 4, 5, 5, 5, 6, 7, 6, 4}, {4, 1, 5, 1, 1, 6, 7, 1, 1}},
        {"the shared dresses on everyone", {1, 2, 3, 1, 2, 3, 1, 2, 3}, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {"no dress (0) on several chibis is left alone", {0, 0, 0, 12, 0, 12, 0, 0, 0}, {0, 0, 0, 12, 0, 1, 0, 0, 0}},
        {"a valid set is unchanged", {28, 1, 2, 30, 17, 1, 4, 3, 22}, {28, 1, 2, 30, 17, 1, 4, 3, 22}},
    };
    for (const Case& c : cases) EXPECT_EQ(DressingRule::repaired(c.records), c.repaired) << c.what;
}

} // namespace
