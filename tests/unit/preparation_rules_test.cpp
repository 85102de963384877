// The preparation's decisions: what the coins allow among the four power-ups (each choice
// judged on the coins left after the earlier ones), who plays (an awake chibi for a sleeping
// one, the starter pet for a resting one), and the monster's rarity by its id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/MonsterRarity.h"
#include "progression/PowerUpReservation.h"
#include "progression/PowerUpTable.h"
#include "progression/PreparationChoice.h"

namespace {

using Tap = PowerUpReservation::Tap;

TEST(PowerUpReservation, EachChoiceIsJudgedOnTheCoinsLeft) {
    struct Step {
        int tag;
        Tap result;
        // With 8000 coins, tag 3 costs 5000 and leaves 3000 shown; tag 4 then costs exactly those
        // 3000 and leaves 0.
        int shown; ///< the coin label afterwards
    };
    struct Case {
        const char* what;
        int gold;
        std::vector<Step> steps;
    } cases[] = {
        {"999 coins: freeze is short", 999, {{1, Tap::Unaffordable, 999}}},
        {"1000 coins: freeze fits exactly", 1000, {{1, Tap::Chosen, 0}}},
        {"8000 coins: score booster, then add time", 8000, {{3, Tap::Chosen, 3000}, {4, Tap::Chosen, 0}}},
        {"7999 coins: add time is short after the booster", 7999, {{3, Tap::Chosen, 2999}, {4, Tap::Unaffordable, 2999}}},
        {"releasing frees the price again", 5000, {{3, Tap::Chosen, 0}, {1, Tap::Unaffordable, 0}, {3, Tap::Released, 5000},
                                                   {1, Tap::Chosen, 4000}, {2, Tap::Chosen, 3000}}},
        {"repeated taps on a short one change nothing", 2500,
         {{4, Tap::Unaffordable, 2500}, {4, Tap::Unaffordable, 2500}, {4, Tap::Unaffordable, 2500}}},
        {"all four", 10000, {{1, Tap::Chosen, 9000}, {2, Tap::Chosen, 8000}, {3, Tap::Chosen, 3000}, {4, Tap::Chosen, 0}}},
        {"not a power-up", 10000, {{0, Tap::Ignored, 10000}, {5, Tap::Ignored, 10000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One reservation lasts for a whole case, so each step builds on the earlier ones, and
        // nothing carries over to the next case.
        PowerUpReservation r;
        for (const Step& s : c.steps) {
            // The full purse is passed at every tap; the reservation takes off what it already
            // holds. Passing the coins left instead would count earlier choices twice.
            EXPECT_EQ(r.toggle(s.tag, c.gold), s.result) << "tag " << s.tag;
            EXPECT_EQ(r.coinsShown(c.gold), s.shown) << "tag " << s.tag;
            // Coins shown and coins reserved always add up to the purse, also after a refused or
            // ignored tap, which must leave both as they were.
            EXPECT_EQ(r.reserved(), c.gold - s.shown);
        }
    }
}

TEST(PowerUpReservation, FlagsFollowTheChoicesInTagOrder) {
    PowerUpReservation r;
    ASSERT_EQ(r.toggle(2, 9000), Tap::Chosen);
    ASSERT_EQ(r.toggle(4, 9000), Tap::Chosen);
    // A tag's flag sits at index tag - 1, so tags 2 and 4 set the second and fourth entries. The
    // match parameters below must follow the same order.
    EXPECT_EQ(r.requestFlags(), (std::array<int, 4>{0, 1, 0, 1}));
    MATCH_PARAMS params;
    r.applyTo(params);
    EXPECT_FALSE(params.freeze);
    EXPECT_TRUE(params.removeColour);
    EXPECT_FALSE(params.scoreBooster);
    EXPECT_TRUE(params.addTime);
    EXPECT_TRUE(r.isChosen(2));
    EXPECT_FALSE(r.isChosen(3));

    // Clearing gives back the 4000 coins held for tags 2 and 4 along with the flags.
    r.clear();
    EXPECT_EQ(r.requestFlags(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(r.reserved(), 0);
}

TEST(PowerUpTable, PricesByTag) {
    // Indexed by tag. The zeros at both ends pin that tags outside 1 to 4 have no price.
    const int prices[] = {0, 1000, 1000, 5000, 3000, 0};
    for (int tag = 0; tag <= 5; ++tag) EXPECT_EQ(powerups::price(tag), prices[tag]) << "tag " << tag;
}

// The search starts after the equipped chibi, wraps from 9 to 1 and keeps the last awake one it
// meets. With 3 asleep it goes 4, 5, ... 9, 1, 2: it meets 5 first and then 1, so 1 plays.
TEST(PreparationChoice, AnAwakeChibiPlaysForASleepingOne) {
    constexpr int Z = 0, S = 300; // awake, asleep
    struct Case {
        const char* what;
        int equipped;
        // Seconds of sleep by chibi, with chibi 1 at index 0.
        std::array<int, 9> sleep;
        int plays;
    } cases[] = {
        {"the equipped one is awake", 3, {Z, Z, Z, Z, Z, Z, Z, Z, Z}, 3},
        {"3 sleeps, 1 and 5 awake: the last met going round is 1", 3, {Z, S, S, S, Z, S, S, S, S}, 1},
        {"3 sleeps, only 5 awake", 3, {S, S, S, S, Z, S, S, S, S}, 5},
        {"9 sleeps: round from 1, 8 is met last", 9, {Z, Z, S, S, S, S, S, Z, S}, 8},
        {"1 sleeps, 2 awake", 1, {S, Z, S, S, S, S, S, S, S}, 2},
        {"all asleep: she stays", 4, {S, S, S, S, S, S, S, S, S}, 4},
        {"nothing equipped reads as 1", 0, {Z, Z, Z, Z, Z, Z, Z, Z, Z}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(PreparationChoice::chibiToPlay(c.equipped, c.sleep), c.plays) << c.what;
}

// One second of waiting is enough to bring in pet 1. Ids of zero or below also read as pet 1, even
// with no wait.
TEST(PreparationChoice, ARestingPetIsReplacedByTheStarterPet) {
    struct Case {
        int equipped, wait, plays;
    } cases[] = {{7, 0, 7}, {7, 1, 1}, {7, 60, 1}, {1, 0, 1}, {0, 0, 1}, {-2, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PreparationChoice::petToPlay(c.equipped, c.wait), c.plays) << "pet " << c.equipped << " wait " << c.wait;
}

// Region r holds the ten monsters from 10(r - 1) + 1 to 10r, so region 2 runs from 11 to 20. The
// rows test both edges, and neither monster 0 nor region 0 belongs anywhere.
TEST(PreparationChoice, MonstersOfARegion) {
    struct Case {
        int monster, region;
        bool of;
    } cases[] = {{1, 1, true}, {10, 1, true}, {11, 1, false}, {0, 1, false}, {11, 2, true},
                 {20, 2, true}, {21, 2, false}, {90, 9, true}, {91, 9, false}, {5, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PreparationChoice::isMonsterOfRegion(c.monster, c.region), c.of) << c.monster << " in " << c.region;
}

// Rarity repeats every ten monsters: 18 is the eighth of region 2 and uncommon, 29 the ninth of
// region 3 and rare, 90 the tenth of region 9 and super rare.
TEST(MonsterRarity, ByTheMonstersNumberInItsRegion) {
    using K = MonsterRarity::Kind;
    struct Case {
        int monster;
        K kind;
        const char* effect;
    } cases[] = {
        {1, K::None, nullptr},
        {6, K::None, nullptr},
        {7, K::Uncommon, "UI/effects/effects_uncommon.png"},
        {18, K::Uncommon, "UI/effects/effects_uncommon.png"},
        {29, K::Rare, "UI/effects/effects_rare.png"},
        {10, K::SuperRare, "UI/effects/effects_superrare.png"},
        {90, K::SuperRare, "UI/effects/effects_superrare.png"},
        {0, K::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("monster " + std::to_string(c.monster));
        EXPECT_EQ(MonsterRarity::of(c.monster), c.kind);
        const char* effect = MonsterRarity::effectPicture(c.kind);
        // A kind without an effect gives a null pointer, and a std::string can't be built from
        // null, so both sides turn it into an empty string first.
        EXPECT_EQ(effect ? std::string(effect) : "", c.effect ? std::string(c.effect) : "");
    }
    EXPECT_STREQ(MonsterRarity::bubblesPicture(K::Rare), "UI/effects/effects_rare_bubbles.png");
}

} // namespace
