// The monsters a level can field, against the level's real random choice: every draw of the
// chooser is fieldable, every fieldable monster is drawn, and nothing else is accepted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "match/FieldableMonsters.h"
#include "match/KEPBalancing.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::test::LogCapture;
using engine::test::TempDir;

namespace {

// Compares a fixed rule about which monsters a level accepts with what the random chooser really
// produces. The chooser, settings and file paths are shared by the whole process, so each test
// first points them at its own temporary folder, and any test that draws sets the first-pick flag
// beforehand. One test samples the chooser and checks the rule against the sample, one checks
// first picks, and one lists border cases by hand.
class FieldableMonstersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::instance().setWritablePath(dir.path());
        settings().setFilePath(dir.file("settings.txt"));
    }
    static engine::UserDefault& settings() { return engine::UserDefault::instance(); }

    /// Every monster the chooser picks for the region in many seeded draws.
    std::set<int> drawn(int region, bool rareChance) {
        settings().setBoolForKey("tutorialMonster", true); // past the first pick
        // Gives each pair of region and rare flag its own fixed seed, so a run always repeats:
        // region 1 uses 2 and 3, region 2 uses 4 and 5.
        srand48(region * 2 + rareChance);
        std::set<int> seen;
        // The draws must be many enough for every possible monster to turn up. One that was never
        // drawn would be expected as not fieldable, and the comparison would fail.
        for (int i = 0; i < 3000; ++i) {
            rules->generateRandMonster(region, rareChance);
            seen.insert(rules->getRandMonster());
        }
        return seen;
    }

    TempDir dir;
    LogCapture quiet; // each draw is logged
    KEPBalancing* rules = KEPBalancing::singleton();
};

TEST_F(FieldableMonstersTest, EveryLevelFieldsExactlyWhatItsRegionsChoiceDraws) {
    for (int region = 1; region <= FieldableMonsters::kRegions; ++region) {
        for (bool rare : {false, true}) {
            const std::set<int> seen = drawn(region, rare);
            for (int level = 1; level <= FieldableMonsters::kPerRegion; ++level) {
                // Levels are numbered through all regions from 1, so level 1 of region 2 is 11.
                const int levelIndex = (region - 1) * 10 + level;
                for (int monster = 0; monster <= 101; ++monster) {
                    // The tutorial monster is accepted on every level, even where the region's
                    // choice does not draw it.
                    const bool expected = seen.count(monster) > 0 || monster == FieldableMonsters::kTutorialMonster;
                    EXPECT_EQ(FieldableMonsters::canField(levelIndex, monster, rare), expected)
                        << "level " << levelIndex << " monster " << monster << " rare " << rare;
                }
            }
        }
    }
}

TEST_F(FieldableMonstersTest, TheFirstPickOnADeviceIsFieldableOnEveryLevel) {
    for (int region = 1; region <= FieldableMonsters::kRegions; ++region) {
        // Reset for each region, so every region's draw is made as a first pick.
        settings().setBoolForKey("tutorialMonster", false);
        rules->generateRandMonster(region, false);
        for (int level = 1; level <= 10; ++level)
            EXPECT_TRUE(FieldableMonsters::canField((region - 1) * 10 + level, rules->getRandMonster(), false)) << region;
    }
}

TEST_F(FieldableMonstersTest, Cases) {
    // Monster 10 needs the rare flag on level 1, and even that does not admit it on level 11,
    // where the next region begins. Monster 3 is still accepted there. Levels 0 and 91 lie outside
    // the range and refuse even monster 3.
    const struct {
        int level, monster;
        bool rare, fields;
    } cases[] = {
        {1, 95, true, false},  {1, 1, false, true},   {1, 8, false, true},   {1, 9, false, false},
        {1, 10, false, false}, {1, 10, true, true},   {1, 11, true, false},  {1, 0, true, false},
        {10, 7, false, true},  {11, 10, true, false}, {11, 11, false, true}, {11, 3, false, true},
        {90, 88, false, true}, {90, 90, true, true},  {90, 81, false, true}, {90, 80, true, false},
        {0, 3, false, false},  {91, 3, false, false}, {91, 91, true, false}, {45, -1, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldableMonsters::canField(c.level, c.monster, c.rare), c.fields) << c.level << " " << c.monster;
}

} // namespace
