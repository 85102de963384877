// The balancing rules as tables: damage through every modifier, hit points,
// base damage, the pet table, coins, dresses, texts, the random monster and the last attack.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "match/BalancingTables.h"
#include "match/KEPBalancing.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::test::LogCapture;
using engine::test::TempDir;

namespace {

// Settings key that marks the first-monster rule as used up: while it is missing or false, the
// next draw gives monster 3 and sets it to true.
constexpr const char* kTutorialMonster = "tutorialMonster";

// Every test starts from a neutral match and its own settings store in a temporary folder.
class Balancing : public ::testing::Test {
protected:
    // Stops at once if the folder could not be made; with an empty path the settings file would
    // land in the current directory.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // Only matters if the store is first created here: keeps it out of the home folder.
        engine::FileUtils::instance().setWritablePath(dir.path());
        // A new file for each test means the tutorial key starts out absent, whatever an earlier
        // test stored.
        settings().setFilePath(dir.file("settings.txt"));
        // The rules object is one instance for the whole run, so the chibi, pet and dress chosen
        // by an earlier test have to be cleared here.
        rules->activateChibiAndPetEffect(0, 0, 0);
        rules->activateDressEffect(0);
    }
    static engine::UserDefault& settings() { return engine::UserDefault::instance(); }
    // Tests of the weighted draw call this first; otherwise their first draw would come out as
    // monster 3 whatever the seed.
    void skipFirstMonsterRule() { settings().setBoolForKey(kTutorialMonster, true); }

    TempDir dir;
    LogCapture quiet; // the rules log every draw; keep the test output readable
    KEPBalancing* rules = KEPBalancing::singleton();
};

/// Where a test's draws start: srand48(seed), then `skip` draws thrown away. The skip is
/// there because lrand48's low bits are linked from draw to draw: after srand48 alone some
/// pairs of first and second draws (r mod 8 with s mod 4) never occur.
struct DrawStart {
    // Accepted seeds begin at 1, so -1 can stand for "nothing found".
    long seed = -1;
    int skip = 0;
    bool found() const { return seed > 0; }
    // Seeds from scratch each time, so it also undoes any draws made since the last call. Tests
    // call it just before the code under test, with no draw in between.
    void apply() const {
        srand48(seed);
        for (int i = 0; i < skip; ++i) lrand48();
    }
};

/// The first start after which `draws` holds for the lrand48 sequence; not found() if none.
DrawStart startWhere(const std::function<bool()>& draws) {
    // The predicate makes its own draws and so moves the generator on. A caller must apply() the
    // returned start again before using it, or the rules would see the draws after the ones that
    // matched.
    for (long seed = 1; seed < 2'000'000; ++seed) {
        for (int skip = 0; skip < 16; ++skip) {
            const DrawStart start{seed, skip};
            start.apply();
            if (draws()) return start;
        }
    }
    // The default value has seed -1, which found() reports as false; callers assert on it so that
    // a failed search is not mistaken for a wrong rule.
    return {};
}

TEST_F(Balancing, IsOneInstance) { EXPECT_EQ(KEPBalancing::singleton(), KEPBalancing::singleton()); }

// Fewer than 3 beads give nothing and more than 20 give the value for 20. INT_MIN and INT_MAX make
// sure the count is bounded before it is used to pick a table entry.
TEST_F(Balancing, BaseDamageByBeads) {
    const struct {
        int beads, damage;
    } cases[] = {
        {INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 40}, {4, 72}, {5, 120}, {6, 168}, {7, 216},
        {8, 280}, {9, 336}, {10, 400}, {11, 650}, {12, 800}, {13, 950}, {14, 1200}, {15, 1400},
        {16, 1500}, {17, 1650}, {18, 2000}, {19, 2300}, {20, 2550},
        {21, 2550}, {40, 2550}, {49, 2550}, {INT_MAX, 2550}, // above the table: as 20 beads
    };
    for (const auto& c : cases) EXPECT_EQ(rules->getBaseDamage(c.beads), c.damage) << c.beads << " beads";
}

TEST_F(Balancing, DamageThroughEveryModifier) {
    // The steps run in the order chibi 8, colour, pet, dress, booster, happy time, and each works
    // on the whole number left by the one before. The order shows in the results: 40 with dress 11
    // and the booster is 44, then 44 + 5 = 49, whereas the booster first would give 44, then 48.
    const struct {
        const char* what;
        // The first four are set on the rules object before the call; the bead count and the four
        // flags are passed to getModDamage().
        int chibi, pet, petLevel, dress, beads;
        bool happy, boost, red, purple;
        // The largest row, traced: 2550 becomes 3825 with the colour bonus, 371445 with the pet's
        // 9611 percent, 650028 with the dress, 715031 with the booster and 1430062 in happy time.
        int damage;
    } cases[] = {
        // what                                      chibi pet lv dress beads happy boost red purple
        {"plain 3 beads", 1, 0, 0, 0, 3, false, false, false, false, 40},
        {"plain 7 beads", 1, 0, 0, 0, 7, false, false, false, false, 216},
        {"two beads do nothing, whatever the bonus", 4, 100, 5, 30, 2, true, true, true, true, 0},
        {"worked example: pet 3 level 2, booster: 216+97=313, +ceil(31.3)", 1, 3, 2, 0, 7, false, true, false, false, 345},
        // step 2: chibi 8, +d/20
        {"chibi 8: 40 + 2", 8, 0, 0, 0, 3, false, false, false, false, 42},
        {"chibi 8: 216 + 10 (216/20 truncated)", 8, 0, 0, 0, 7, false, false, false, false, 226},
        {"chibi 8 at 21 beads: 2550 + 127", 8, 0, 0, 0, 21, false, false, false, false, 2677},
        {"chibi 8 before the pet: 226 + 113 (not 324 + 16)", 8, 5, 1, 0, 7, false, false, false, false, 339},
        {"chibi 8 and red or purple: no colour bonus", 8, 0, 0, 0, 7, false, false, true, true, 226},
        // step 3: colour bonuses
        {"chibi 7 with red: 216 + 108", 7, 0, 0, 0, 7, false, false, true, false, 324},
        {"chibi 7 with red and purple: red only", 7, 0, 0, 0, 3, false, false, true, true, 60},
        {"chibi 7 with purple: nothing", 7, 0, 0, 0, 7, false, false, false, true, 216},
        {"chibi 7, other colour: nothing", 7, 0, 0, 0, 7, false, false, false, false, 216},
        {"chibi 9 with purple: 216 + 108", 9, 0, 0, 0, 7, false, false, false, true, 324},
        {"chibi 9 with red: nothing", 9, 0, 0, 0, 7, false, false, true, false, 216},
        {"chibi 1 with red and purple: nothing", 1, 0, 0, 0, 7, false, false, true, true, 216},
        // step 4: pet, d += d * p / 100
        {"pet 81 level 3 (576 %): 40 + 230", 1, 81, 3, 0, 3, false, false, false, false, 270},
        {"pet 10 level 5 (250 %): 216 + 540", 1, 10, 5, 0, 7, false, false, false, false, 756},
        {"pet 1 level 7 counts as 5 (53 %): 216 + 114", 1, 1, 7, 0, 7, false, false, false, false, 330},
        {"pet 1 level 0: no bonus", 1, 1, 0, 0, 7, false, false, false, false, 216},
        {"pet 0 (none): no bonus", 1, 0, 5, 0, 7, false, false, false, false, 216},
        {"pet 101: no bonus", 1, 101, 1, 0, 7, false, false, false, false, 216},
        // step 5: dress, truncate(d * ((m + 100) / 100)) in single precision
        {"dress 11 (10 %): 237.6 truncated", 1, 0, 0, 11, 7, false, false, false, false, 237},
        {"dress 15 (15 %): 40 x 1.15", 1, 0, 0, 15, 3, false, false, false, false, 46},
        {"dress 15 (15 %): 216 x 1.15 = 248.4", 1, 0, 0, 15, 7, false, false, false, false, 248},
        {"dress 16 (15 %): 400 x 1.15f = 460 (double precision gives 459)", 1, 0, 0, 16, 10, false, false, false, false, 460},
        {"dress 18 (25 %)", 1, 0, 0, 18, 7, false, false, false, false, 270},
        {"dress 27 (50 %)", 1, 0, 0, 27, 7, false, false, false, false, 324},
        {"dress 29 (75 %)", 1, 0, 0, 29, 7, false, false, false, false, 378},
        {"dress 9 adds time only", 1, 0, 0, 9, 7, false, false, false, false, 216},
        {"dress 31 is no dress", 1, 0, 0, 31, 7, false, false, false, false, 216},
        // step 6: booster, d += ceil(d / 10)
        {"booster: 40 + 4", 1, 0, 0, 0, 3, false, true, false, false, 44},
        {"booster: 72 + ceil(7.2)", 1, 0, 0, 0, 4, false, true, false, false, 80},
        {"booster: 216 + ceil(21.6)", 1, 0, 0, 0, 7, false, true, false, false, 238},
        {"booster after the dress: 44 + ceil(4.4) (not 48)", 1, 0, 0, 11, 3, false, true, false, false, 49},
        // step 7: happy time
        {"happy time: x 2", 1, 0, 0, 0, 3, true, false, false, false, 80},
        {"happy time, chibi 4: 40 x 250 / 100", 4, 0, 0, 0, 3, true, false, false, false, 100},
        {"happy time, chibi 4: 216 x 2.5", 4, 0, 0, 0, 7, true, false, false, false, 540},
        {"happy time, chibi 4, last: 49 x 250 / 100 = 122.5 truncated", 4, 1, 1, 0, 3, true, true, false, false, 122},
        {"happy time, chibi 8: 42 x 2", 8, 0, 0, 0, 3, true, false, false, false, 84},
        {"happy time, chibi 7 with red: 60 x 2", 7, 0, 0, 0, 3, true, false, true, false, 120},
        {"chibi 4 outside happy time: nothing", 4, 0, 0, 0, 3, false, false, false, false, 40},
        // all at once
        {"chibi 7 red, pet 3 lv 2, dress 29, booster, happy: 400>600>870>1522>1675>3350", 7, 3, 2, 29, 10, true, true, true, false, 3350},
        {"chibi 4, pet 81 lv 5, dress 28, booster, happy, 15 beads", 4, 81, 5, 28, 15, true, true, false, false, 80620},
        {"the largest: chibi 9 purple, pet 100, dress 30, booster, happy, 20 beads", 9, 100, 5, 30, 20, true, true, false, true, 1430062},
    };
    // Chibi, pet and dress stay active on the shared object, so each row sets all of them, even to
    // 0; otherwise a bonus from the row above would leak in.
    for (const auto& c : cases) {
        rules->activateChibiAndPetEffect(c.chibi, c.pet, c.petLevel);
        rules->activateDressEffect(c.dress);
        EXPECT_EQ(rules->getModDamage(c.beads, c.happy, c.boost, c.red, c.purple), c.damage) << c.what;
    }
}

// Ordinary monsters are looked up by region and level, rare ones by id alone. Monster 17 therefore
// keeps its 23500 even with region 0 and level 0, where an ordinary monster gets 0.
TEST_F(Balancing, MonsterHitPoints) {
    const struct {
        int monster, region, level, hp;
    } cases[] = {
        // ordinary monsters: by region and level, corners of the table
        {1, 1, 1, 2200}, {1, 1, 10, 15000}, {6, 9, 1, 7126}, {86, 9, 10, 138145},
        {12, 2, 10, 17500}, {45, 5, 5, 12594}, {74, 7, 4, 10695}, {53, 8, 9, 76344},
        {3, 9, 10, 138145},             // the table follows the region asked, not the id's block
        {12, 2, 0, 0}, {12, 2, 11, 0}, // level outside 1..10
        {12, 0, 5, 0}, {12, 11, 5, 0}, {12, -1, 5, 0},
        {91, 10, 5, 0}, {1, 10, 1, 0}, // region 10 has no ordinary hit points
        // rare monsters: fixed, whatever the level
        {17, 2, 1, 23500}, {17, 2, 10, 23500}, {17, 0, 0, 23500}, {18, 2, 5, 23500},
        {19, 2, 5, 32500}, {20, 2, 5, 47500}, {7, 1, 1, 19000}, {10, 1, 1, 35000},
        {87, 9, 10, 240660}, {89, 9, 10, 394434}, {90, 9, 10, 650723},
        {97, 10, 1, 250000}, {98, 1, 1, 250000}, {99, 10, 1, 350000}, {100, 10, 1, 500000},
        // ids outside 1..100
        {0, 1, 1, 0}, {101, 1, 1, 0}, {-3, 1, 1, 0}, {INT_MAX, 1, 1, 0},
    };
    // A failed row does not stop the loop, so one run lists every table entry that is off.
    for (const auto& c : cases) {
        EXPECT_EQ(rules->getMonsterHP(c.monster, c.region, c.level), c.hp)
            << "monster " << c.monster << " region " << c.region << " level " << c.level;
    }
}

// For pets that grow, each level is the one before times 1.5 with halves rounded up, starting from
// the rounded value: pet 1 goes 10, 15, 22.5 to 23, 34.5 to 35, 52.5 to 53. Multiplying the
// unrounded numbers would give 34 and 51 for the last two. Pets 7, 10, 99 and 100 have the same
// percentage at each level.
TEST_F(Balancing, PetTableFollowsTheRule) {
    const struct {
        int pet;
        // Percentages for levels 1 to 5, so level n sits at index n - 1.
        std::array<int, 5> levels; // 1..5
    } cases[] = {
        {1, {10, 15, 23, 35, 53}},     {2, {10, 15, 23, 35, 53}},    {3, {30, 45, 68, 102, 153}},
        {5, {50, 75, 113, 170, 255}},  {7, {90, 90, 90, 90, 90}},    {10, {250, 250, 250, 250, 250}},
        {56, {380, 570, 855, 1283, 1925}}, {81, {256, 384, 576, 864, 1296}},
        {91, {384, 576, 864, 1296, 1944}}, {96, {1922, 2883, 4325, 6488, 9732}},
        {99, {5767, 5767, 5767, 5767, 5767}}, {100, {9611, 9611, 9611, 9611, 9611}},
    };
    for (const auto& c : cases) {
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(rules->getPetMultiplier(c.pet, level), c.levels[level - 1]) << "pet " << c.pet << " level " << level;
        }
    }
}

// A level of 0 or less means no bonus, while one above 5 counts as 5. An id outside 1 to 100 gives
// 0 at whatever level.
TEST_F(Balancing, PetLevelsAndIdsAreClamped) {
    const struct {
        int pet, level, percent;
    } cases[] = {
        {1, 0, 0},  {1, -1, 0}, {1, INT_MIN, 0}, {1, 6, 53}, {1, 7, 53}, {1, INT_MAX, 53},
        {3, 7, 153}, {0, 1, 0}, {0, 5, 0}, {101, 1, 0}, {-1, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules->getPetMultiplier(c.pet, c.level), c.percent) << "pet " << c.pet << " level " << c.level;
    }
    // The active pet goes through the same limits: level 2 of pet 3 gives 45, and level 9 is read
    // as level 5 and gives 153.
    rules->activateChibiAndPetEffect(1, 3, 2);
    EXPECT_EQ(rules->getActivatePetMultiplier(), 45);
    rules->activateChibiAndPetEffect(1, 3, 9);
    EXPECT_EQ(rules->getActivatePetMultiplier(), 153);
}

TEST_F(Balancing, PetTableIsLoggedLineByLine) {
    // Built before the capture starts, so only lines written by the logging call are counted.
    const auto table = BalancingTables::buildPetMultiplierTable();
    // Row 0 stands for "no pet", which lets a pet id serve directly as the index. The size is
    // asserted because the lines below are picked by position.
    ASSERT_EQ(table.size(), 101u);
    LogCapture log;
    BalancingTables::logPetMultiplierTable(table);
    ASSERT_EQ(log.lines().size(), 101u);
    // Ids are padded to three digits and percentages to four, with two spaces between columns. The
    // lines are compared whole, so a change of spacing fails too.
    EXPECT_EQ(log.lines()[0], "000 => 0000  0000  0000  0000  0000");
    EXPECT_EQ(log.lines()[1], "001 => 0010  0015  0023  0035  0053");
    EXPECT_EQ(log.lines()[10], "010 => 0250  0250  0250  0250  0250");
    EXPECT_EQ(log.lines()[81], "081 => 0256  0384  0576  0864  1296");
    EXPECT_EQ(log.lines()[96], "096 => 1922  2883  4325  6488  9732");
    EXPECT_EQ(log.lines()[100], "100 => 9611  9611  9611  9611  9611");
}

// The reward depends on the region alone; the level only has to lie in 1 to 10. Region 1 pays 330
// at both ends of that range and 0 at levels 0 and 11, and region 10 pays nothing.
TEST_F(Balancing, LevelCoins) {
    const struct {
        int region, level, coins;
    } cases[] = {
        {1, 1, 330}, {1, 10, 330}, {2, 5, 340}, {3, 5, 351}, {4, 5, 365}, {5, 5, 373},
        {6, 5, 385}, {7, 5, 397}, {8, 5, 410}, {9, 1, 425}, {9, 10, 425},
        {0, 1, 0}, {10, 1, 0}, {-1, 1, 0}, {1, 0, 0}, {1, 11, 0}, {9, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules->getLevelCoin(c.region, c.level), c.coins) << "region " << c.region << " level " << c.level;
    }
}

// Each text is asked for twice, once by id and once through the active chibi, so the two ways
// cannot drift apart. An unknown id is still kept as the active one, and it answers "no effect".
TEST_F(Balancing, ChibiAbilityTexts) {
    const struct {
        int chibi;
        const char* text;
    } cases[] = {
        {1, "Add happy time 3 s"},
        {2, "Add 10 s"},
        {3, "Add beads score 10%"},
        {4, "Multiple score 150%"},
        {5, "Add freeze time 10 s"},
        {6, "Last attack chance 20%"},
        {7, "Add 50% score for red beads"},
        {8, "Add 5% multiplier"},
        {9, "Add 50% score for purple beads"},
        {0, "no effect"},
        {10, "no effect"},
        {-1, "no effect"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules->getChibiAbilityDesc(c.chibi), c.text) << "chibi " << c.chibi;
        rules->activateChibiAndPetEffect(c.chibi, 0, 0);
        EXPECT_EQ(rules->getChibiEffect(), c.chibi);
        EXPECT_EQ(rules->getChibiEffectDesc(), c.text) << "active chibi " << c.chibi;
    }
}

TEST_F(Balancing, DressData) {
    // Dresses 1 to 8 and numbers outside 1 to 30 give neither bonus. Dresses 27 to 30 are the ones
    // that give both extra time and a damage percentage.
    const struct {
        int dress, addTime, multiplier;
    } cases[] = {
        {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {8, 0, 0},
        {9, 5, 0}, {10, 5, 0}, {11, 0, 10}, {12, 0, 10}, {13, 5, 0}, {14, 5, 0}, {15, 0, 15},
        {16, 0, 15}, {17, 7, 0}, {18, 0, 25}, {19, 0, 25}, {20, 0, 25}, {21, 15, 0}, {22, 15, 0},
        {23, 15, 0}, {24, 17, 0}, {25, 18, 0}, {26, 19, 0}, {27, 23, 50}, {28, 23, 50},
        {29, 30, 75}, {30, 30, 75},
        {31, 0, 0}, {INT_MAX, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting from -1 exposes an output that is left unwritten; with 0 a forgotten assignment
        // would pass for the dresses without a bonus.
        int addTime = -1, multiplier = -1;
        rules->getDressData(c.dress, addTime, multiplier);
        EXPECT_EQ(addTime, c.addTime) << "dress " << c.dress;
        EXPECT_EQ(multiplier, c.multiplier) << "dress " << c.dress;
        rules->activateDressEffect(c.dress);
        EXPECT_EQ(rules->getDressAddTime(), c.addTime) << "active dress " << c.dress;
        EXPECT_EQ(rules->getDressMultiplier(), c.multiplier) << "active dress " << c.dress;
    }
}

TEST_F(Balancing, DressPictureSets) {
    // The index is the dress number and the value its picture set, so dress 1 uses set 3 and dress
    // 28 uses set 1.
    const int sets[31] = {0, 3, 4, 5, 2, 12, 19, 23, 25, 10, 8, 7, 6, 9, 13, 24,
                          22, 17, 30, 16, 14, 27, 29, 18, 26, 21, 28, 20, 1, 11, 15};
    // Collects the returned sets: 31 different values for 31 dresses means that no two dresses
    // share one.
    std::set<int> seen;
    for (int dress = 0; dress <= 30; ++dress) {
        EXPECT_EQ(rules->getDressIdForLoadAnimation(dress), sets[dress]) << "dress " << dress;
        seen.insert(rules->getDressIdForLoadAnimation(dress));
    }
    EXPECT_EQ(seen.size(), 31u); // every set 0..30 belongs to one dress
    // Outside 0..30 (no such dress) the plain set.
    EXPECT_EQ(rules->getDressIdForLoadAnimation(-1), 0);
    EXPECT_EQ(rules->getDressIdForLoadAnimation(31), 0);
}

TEST_F(Balancing, MatchAndFreezeDurations) {
    // A match is 60 plus 10 for chibi 2 plus the dress's extra time, so chibi 2 with dress 29 gets
    // 60 + 10 + 30 = 100. Freeze time is 5, or 15 with chibi 5, and the dress does not change it.
    const struct {
        int chibi, dress, game, freeze;
    } cases[] = {
        {1, 0, 60, 5}, {2, 0, 70, 5}, {5, 0, 60, 15}, {6, 0, 60, 5}, {0, 0, 60, 5},
        {2, 29, 100, 5}, {1, 17, 67, 5}, {3, 27, 83, 5}, {5, 24, 77, 15}, {2, 31, 70, 5},
    };
    for (const auto& c : cases) {
        // The pet is set to none, as only chibi and dress enter into the two durations.
        rules->activateChibiAndPetEffect(c.chibi, 0, 0);
        rules->activateDressEffect(c.dress);
        EXPECT_EQ(rules->getGameDuration(), c.game) << "chibi " << c.chibi << " dress " << c.dress;
        EXPECT_EQ(rules->getFreezeDuration(), c.freeze) << "chibi " << c.chibi;
    }
}

// Each name is two non-empty lines of at most 10 characters, made of capitals and spaces.
TEST_F(Balancing, PetNames) {
    std::set<std::string> names;
    for (int pet = 1; pet <= 90; ++pet) {
        const std::string name = rules->getPetName(pet);
        const size_t br = name.find('\n');
        // An assertion, because the code below cuts the name at this position and has no meaning
        // without a line break.
        ASSERT_NE(br, std::string::npos) << "pet " << pet << ": two lines";
        EXPECT_EQ(name.find('\n', br + 1), std::string::npos) << "pet " << pet << ": two lines";
        const std::string first = name.substr(0, br), second = name.substr(br + 1);
        EXPECT_TRUE(!first.empty() && !second.empty() && second != " ") << "pet " << pet;
        EXPECT_LE(first.size(), 10u) << name;
        EXPECT_LE(second.size(), 10u) << name;
        for (char ch : first + second) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || ch == ' ') << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 90u) << "no two pets share a name";
    EXPECT_EQ(rules->getPetName(1), "GARDEN\nGUMDROP");
    // Ids 91 to 100 have damage percentages in the pet table but no name, so they answer "unknown"
    // just like ids that do not exist.
    for (int pet : {0, -1, 91, 95, 100, 101, INT_MAX}) EXPECT_EQ(rules->getPetName(pet), "unknown") << "pet " << pet;
}

TEST_F(Balancing, TheFirstMonsterIsThreeAndTheKeyIsStored) {
    // Confirms that the key is truly absent, which separates this test from the next one, where it
    // is present but false.
    ASSERT_FALSE(settings().hasKey(kTutorialMonster));
    // A seed whose draw alone would give monster 65 in region 7 (r = 350: k = 5).
    const DrawStart start = startWhere([] { return lrand48() % 440 == 350; });
    ASSERT_TRUE(start.found());
    start.apply();
    // Region 7 and the rare chance are both given, yet the result must be 3: the first-monster
    // rule wins over region, rarity and draw.
    rules->generateRandMonster(7, true);
    EXPECT_EQ(rules->getRandMonster(), 3);
    EXPECT_TRUE(settings().getBoolForKey(kTutorialMonster));
    // Flushed: a fresh read of the file has it.
    EXPECT_TRUE(engine::UserDefault(dir.file("settings.txt")).getBoolForKey(kTutorialMonster));

    // Replays the same draw now that the key is stored. Region 7 starts at 60, and 350 lies
    // between the thresholds 320 and 370, so k is 5 and the monster 65. The rare chance is off, so
    // no second draw can replace it.
    start.apply();
    rules->generateRandMonster(7, false);
    EXPECT_EQ(rules->getRandMonster(), 65);
}

// The rule looks at the stored value and not at whether the key exists, so a false gives monster 3
// and is then turned into true.
TEST_F(Balancing, AStoredFalseStillGivesTheFirstMonster) {
    settings().setBoolForKey(kTutorialMonster, false);
    srand48(1);
    rules->generateRandMonster(9, false);
    EXPECT_EQ(rules->getRandMonster(), 3);
    EXPECT_TRUE(settings().getBoolForKey(kTutorialMonster));
}

// The thresholds add up the weights: 90, 180, 250, 320, 370, 420, 430, 440. The first one above r
// gives k, and the monster is (region - 1) * 10 + k: in region 4, r = 420 is no longer below 420,
// so k is 7 and the monster 37. Rows stand on both sides of the limits.
TEST_F(Balancing, RandomMonsterAtEveryThreshold) {
    skipFirstMonsterRule();
    const struct {
        int region;
        bool rare;
        int r; ///< first draw modulo 440
        // Tried only when the rare chance is on. The rows at 2 and 3 and at 6 and 7 sit on both
        // sides of its two limits.
        int s; ///< second draw modulo 100, -1 for any
        int monster;
    } cases[] = {
        {1, false, 0, -1, 1},     {1, false, 89, -1, 1},   {1, false, 90, -1, 2},  {1, false, 179, -1, 2},
        {1, false, 180, -1, 3},   {1, false, 249, -1, 3},  {1, false, 250, -1, 4}, {1, false, 319, -1, 4},
        {1, false, 320, -1, 5},   {1, false, 369, -1, 5},  {1, false, 370, -1, 6}, {1, false, 419, -1, 6},
        {4, false, 420, -1, 37},  {4, false, 429, -1, 37}, {4, false, 430, -1, 38}, {9, false, 439, -1, 88},
        // the rare chance: s < 3 gives k = 10, s < 7 gives k = 9, otherwise the first draw stands
        {2, true, 0, 0, 20},      {2, true, 439, 2, 20},   {2, true, 100, 3, 19},  {2, true, 100, 6, 19},
        {2, true, 100, 7, 12},    {2, true, 430, 99, 18},  {9, true, 200, 1, 90},  {9, true, 200, 5, 89},
    };
    for (const auto& c : cases) {
        const DrawStart start = startWhere([&] {
            const bool first = lrand48() % 440 == c.r;
            // When r does not match, the second draw is skipped; that does no harm, because each
            // candidate start seeds the generator anew. For rows without s the first draw alone
            // decides.
            return first && (c.s < 0 || lrand48() % 100 == c.s);
        });
        ASSERT_TRUE(start.found()) << "no seed for r " << c.r << " s " << c.s;
        start.apply();
        rules->generateRandMonster(c.region, c.rare);
        EXPECT_EQ(rules->getRandMonster(), c.monster) << "region " << c.region << " r " << c.r << " s " << c.s;
    }
}

// One line is written for each threshold compared, up to the one that succeeds. 250 is not below
// 250, so the search goes on to 320 and stops there with k = 4.
TEST_F(Balancing, RandomMonsterLogsTheDrawAndEachThreshold) {
    skipFirstMonsterRule();
    const DrawStart start = startWhere([] { return lrand48() % 440 == 250; });
    ASSERT_TRUE(start.found());
    start.apply();
    // Opened after the search and the seeding, just before the call, so the exact comparison sees
    // the lines of a single draw.
    LogCapture log;
    rules->generateRandMonster(1, false);
    EXPECT_EQ(rules->getRandMonster(), 4);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"rand point 250/440", "check < 90", "check < 180",
                                                     "check < 250", "check < 320"}));
}

TEST_F(Balancing, RandomMonsterFollowsTheWeights) {
    skipFirstMonsterRule();
    // A fixed seed makes the counts the same on each run, so the tolerances below do not cause
    // chance failures.
    srand48(42);
    constexpr int kDraws = 44000; // 100 per unit of weight
    int count[11] = {};
    for (int i = 0; i < kDraws; ++i) {
        rules->generateRandMonster(3, false);
        // Region 3 covers monsters 21 to 30, so subtracting 20 leaves k. Without the rare chance k
        // must stay within 1 to 8; the assertion also protects the index into the counts.
        const int k = rules->getRandMonster() - 20;
        ASSERT_TRUE(k >= 1 && k <= 8) << "monster " << rules->getRandMonster();
        ++count[k];
    }
    // Indexed by k, with an unused 0 in front. The weights sum to 440, the number the draw is
    // reduced by.
    const int weight[9] = {0, 90, 90, 70, 70, 50, 50, 10, 10};
    for (int k = 1; k <= 8; ++k) {
        // The margin is 15 percent of the expected count: 9000 give or take 1350 for k = 1, and
        // 1000 give or take 150 for k = 7.
        EXPECT_NEAR(count[k], weight[k] * 100, weight[k] * 100 * 0.15) << "k " << k;
    }

    // Drops the lines gathered from 44000 draws before tens of thousands more are made.
    quiet.clear();
    constexpr int kRareDraws = 40000;
    int rare9 = 0, rare10 = 0;
    for (int i = 0; i < kRareDraws; ++i) {
        rules->generateRandMonster(1, true);
        // Region 1 starts at 0, so the monster number equals k. The weighted draw stops at 8,
        // hence 9 and 10 can come only from the rare chance.
        rare9 += rules->getRandMonster() == 9;
        rare10 += rules->getRandMonster() == 10;
    }
    // Out of 40000 draws about 1200 are expected for monster 10 and about 1600 for monster 9, with
    // margins of 200 and 240.
    EXPECT_NEAR(rare10, kRareDraws * 0.03, kRareDraws * 0.005); // s < 3
    EXPECT_NEAR(rare9, kRareDraws * 0.04, kRareDraws * 0.006);  // 3 <= s < 7
}

TEST_F(Balancing, LastAttackAtTheDrawsBoundary) {
    // Chibi 6 is granted the chance for draws below 20, so 19 and 20 mark the limit. The other
    // chibis are tried with 0, the most favourable draw, and are still refused.
    const struct {
        int chibi;
        int draw; ///< lrand48() modulo 100
        bool granted;
    } cases[] = {
        {6, 0, true}, {6, 19, true}, {6, 20, false}, {6, 99, false},
        {1, 0, false}, {5, 0, false}, {7, 0, false}, {9, 0, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        const DrawStart start = startWhere([&] { return lrand48() % 100 == c.draw; });
        ASSERT_TRUE(start.found());
        // Activating the chibi also clears a chance granted in the previous row; without that, the
        // row with draw 19 would be refused after the one with draw 0.
        rules->activateChibiAndPetEffect(c.chibi, 0, 0);
        // Comes last before the call, so that the very next draw is the one the search found.
        start.apply();
        EXPECT_EQ(rules->isGetLastAttackChance(), c.granted) << "chibi " << c.chibi << " draw " << c.draw;
    }
}

// With a chance of 20 in 100 and a thousand asks, a match without any grant is practically
// impossible, so exactly 1 shows both that the chance comes and that it is not repeated.
TEST_F(Balancing, LastAttackAtMostOncePerMatch) {
    srand48(7);
    for (int match = 0; match < 3; ++match) {
        rules->activateChibiAndPetEffect(6, 0, 0); // a new match clears the chance
        int granted = 0;
        // The bool counts as 0 or 1, so the sum is the number of grants.
        for (int ask = 0; ask < 1000; ++ask) granted += rules->isGetLastAttackChance();
        EXPECT_EQ(granted, 1) << "match " << match;
    }
    rules->activateChibiAndPetEffect(1, 0, 0);
    int granted = 0;
    for (int ask = 0; ask < 1000; ++ask) granted += rules->isGetLastAttackChance();
    EXPECT_EQ(granted, 0) << "other chibis never get it";
}

// The draw is made even when its result cannot matter, for a chibi without the ability as well as
// for chibi 6 once it has been granted. Skipping it would shift later random results that use the
// same generator.
TEST_F(Balancing, LastAttackDrawsOnEveryCall) {
    for (int chibi : {1, 6}) {
        srand48(99);
        std::vector<long> sequence;
        // Records six values from the seed: five for the calls below and one to compare with
        // afterwards.
        for (int i = 0; i < 6; ++i) sequence.push_back(lrand48());

        rules->activateChibiAndPetEffect(chibi, 0, 0);
        // Goes back to the start of the recorded sequence. After five calls the next value must be
        // the sixth; a call that drew nothing, or twice, would leave the generator at another
        // place.
        srand48(99);
        for (int i = 0; i < 5; ++i) rules->isGetLastAttackChance();
        EXPECT_EQ(lrand48(), sequence[5]) << "chibi " << chibi;
    }
}

} // namespace
