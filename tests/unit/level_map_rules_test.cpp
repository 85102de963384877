// The level map's decisions: the level within the region, each pin's state, the owned
// monsters from the server's pet list (ids outside 1..100 skipped), the rare-monster chance,
// and the pin layout table every region's map is drawn from.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "progression/LevelMapLayout.h"
#include "progression/LevelMapRules.h"

namespace {

using State = LevelMapRules::PinState;
constexpr State L = State::Locked, C = State::Current, D = State::Done;

TEST(LevelMapRules, PinStatesForATableOfLevels) {
    struct Case {
        int playerLevel, region;
        int local;
        State pins[10];
    } cases[] = {
        {13, 2, 3, {D, D, C, L, L, L, L, L, L, L}},  // pins 1-2 won, 3 next, the rest hidden
        {1, 1, 1, {C, L, L, L, L, L, L, L, L, L}},   // a new player
        {10, 1, 10, {D, D, D, D, D, D, D, D, D, C}}, // local exactly 10: the last level next
        {20, 2, 10, {D, D, D, D, D, D, D, D, D, C}},
        {11, 1, 11, {D, D, D, D, D, D, D, D, D, D}}, // region finished
        {57, 2, 47, {D, D, D, D, D, D, D, D, D, D}},
        {91, 9, 11, {D, D, D, D, D, D, D, D, D, D}}, // the whole game won
        {10, 2, 0, {L, L, L, L, L, L, L, L, L, L}},  // the region not reached: local 0
        {13, 5, -27, {L, L, L, L, L, L, L, L, L, L}},
        {0, 1, 0, {L, L, L, L, L, L, L, L, L, L}},   // no level in the store
        {-4, 1, -4, {L, L, L, L, L, L, L, L, L, L}},
    };
    for (const Case& c : cases) {
        const LevelMapRules rules(c.region, c.playerLevel, {});
        EXPECT_EQ(rules.local(), c.local) << "level " << c.playerLevel << " region " << c.region;
        for (int pin = 1; pin <= 10; ++pin) {
            EXPECT_EQ(rules.pinState(pin), c.pins[pin - 1]) << "level " << c.playerLevel << " region " << c.region << " pin " << pin;
            EXPECT_EQ(LevelMapRules::stateValue(pin, c.local), c.local - pin);
        }
    }
}

TEST(LevelMapRules, AWildLevelFromTheServerStaysBounded) {
    EXPECT_EQ(LevelMapRules::localLevel(INT_MAX, 1), 100);
    EXPECT_EQ(LevelMapRules::localLevel(INT_MIN, 9), -100);
    EXPECT_EQ(LevelMapRules(1, INT_MAX, {}).pinState(10), State::Done);
    EXPECT_EQ(LevelMapRules(9, INT_MIN, {}).pinState(1), State::Locked);
}

TEST(LevelMapRules, OwnedMonstersFromThePetList) {
    struct Case {
        std::vector<int> pets;
        int region;
        std::string owned; ///< monsters 1..10 of the region, 'x' owned
    } cases[] = {
        {{}, 1, ".........."},
        {{1, 3, 10, 11}, 1, "x.x......x"},
        {{11, 20, 3}, 2, "x........x"},
        {{91, 100, 99}, 10, "x.......xx"},                // the last block of ids
        {{0, -3, 101, 5000, INT_MIN, INT_MAX}, 1, ".........."}, // not pet ids: skipped
        {{0, -3, 101, 5000, 95}, 10, "....x....."},
        {{81, 81, 81}, 9, "x........."},                  // a repeated id counts once
    };
    for (const Case& c : cases) {
        const LevelMapRules rules(c.region, 1, c.pets);
        std::string owned;
        for (int k = 1; k <= 10; ++k) owned += rules.ownsMonster(k) ? 'x' : '.';
        EXPECT_EQ(owned, c.owned) << "region " << c.region;
        int count = 0;
        for (char o : c.owned) count += o == 'x';
        EXPECT_EQ(rules.ownedInRegion(), count);
    }
    const LevelMapRules rules(1, 1, {0, -3, 101, 5000});
    for (int id : {0, -3, 101, 5000}) EXPECT_FALSE(rules.ownsPet(id)) << id;
}

TEST(LevelMapRules, RareMonstersOnlyWithEightOwned) {
    EXPECT_FALSE(LevelMapRules::rareChance(0));
    EXPECT_FALSE(LevelMapRules::rareChance(7));
    EXPECT_TRUE(LevelMapRules::rareChance(8));
    EXPECT_TRUE(LevelMapRules::rareChance(10));
    // Seven of region 3 and pets elsewhere do not open the chance; an eighth does.
    std::vector<int> pets = {21, 22, 23, 24, 25, 26, 27, 1, 2, 11, 31, 0, 101};
    EXPECT_FALSE(LevelMapRules(3, 25, pets).rareChance());
    pets.push_back(30);
    EXPECT_TRUE(LevelMapRules(3, 25, pets).rareChance());
}

TEST(LevelMapLayout, EveryRegionsPinsStandApartAndClearOfTheEdges) {
    using namespace LevelMapLayout;
    const float w = kPinWidth, h = kPinHeight;
    for (int region = 1; region <= kRegions; ++region) {
        for (int a = 1; a <= kPins; ++a) {
            const PinSpot s = pinSpot(region, a);
            const float x = kScreenMidX + s.kx * w, y = kPinsMidY + s.ky * h;
            EXPECT_GE(x - w / 2, 0) << region << "/" << a;
            EXPECT_LE(x + w / 2, 640) << region << "/" << a;
            EXPECT_GE(y - h / 2, 130) << "above the monster panel: " << region << "/" << a;
            EXPECT_LE(y + h / 2, 850) << "below the back button: " << region << "/" << a;
            for (int b = a + 1; b <= kPins; ++b) {
                const PinSpot t = pinSpot(region, b);
                const float dx = (s.kx - t.kx) * w, dy = (s.ky - t.ky) * h;
                EXPECT_GE(std::hypot(dx, dy), 0.95f * h) << "pins overlap: region " << region << " pins " << a << ", " << b;
            }
        }
    }
    // The first region's layout as the first map had it.
    EXPECT_FLOAT_EQ(pinSpot(1, 1).kx, 1.25f);
    EXPECT_FLOAT_EQ(pinSpot(1, 9).ky, 2.55f);
    EXPECT_FLOAT_EQ(pinSpot(1, 10).kx, 0.5f);
}

} // namespace
