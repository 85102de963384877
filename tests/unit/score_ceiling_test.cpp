// The most a match can score: the largest attack of a setup, worked out by hand from the
// balance tables, as often a second as the board reports attacks, and the bonuses after the
// clock, which must match what the battle's ledger adds.
#include "match/ScoreCeiling.h"

#include <gtest/gtest.h>

#include "match/BattleLedger.h"

namespace {

TEST(ScoreCeiling, TheLargestAttackOfASetupFollowsTheBalanceTables) {
    const struct {
        const char* what;
        int chibi, pet, petLevel, dress;
        int perAttack;
    } cases[] = {
        // 20 beads 2550, pet +10 % 2805, booster +ceil(280.5) 3086, happy time x 2
        {"a new player: chibi 1, pet 1 level 1, her own dress", 1, 1, 1, 0, 6172},
        // +9611 % (k = 10 stays at its level-1 bonus) 247630, dress 30 x 1.75 433352, booster
        // +43336 476688, happy time x 2.5
        {"chibi 4, pet 100 level 5, dress 30", 4, 100, 5, 30, 1191720},
        // pet 95 (k = 5) grows 1922, 2883, 4325, 6488, 9732 %: 2550 + 248166, booster +25072
        // 275788, happy time x 2.5
        {"chibi 4, pet 95 grown to level 5, no dress bonus", 4, 95, 5, 8, 689470},
        {"the same pet at level 1: 1922 %", 4, 95, 1, 8, 141795},
        // red beads + 50 % 3825, pet 90 +6407 % 248892, booster +24890 273782, x 2
        {"chibi 7 on red, pet 90 level 5", 7, 90, 5, 0, 547564},
        {"an unknown pet and dress count as none: 2550, booster 2805, x 2", 1, 0, 1, 31, 5610},
    };
    for (const auto& c : cases) {
        const ScoreCeiling::Setup setup = ScoreCeiling::setupOf(c.chibi, c.pet, c.petLevel, c.dress);
        EXPECT_EQ(ScoreCeiling::mostPerAttack(setup), c.perAttack) << c.what;
        EXPECT_EQ(ScoreCeiling::mostPerSecond(setup), 24LL * c.perAttack) << c.what;
        EXPECT_EQ(ScoreCeiling::attackDamage(setup, 40, true, true, true, true), c.perAttack) << c.what << ": 40 beads";
    }
}

TEST(ScoreCeiling, BonusesAfterTheClockFollowTheChibiAndTheOffer) {
    const struct {
        int chibi, offerItem;
        long long score;
    } cases[] = {
        {1, 0, 1000}, {1, 1, 1000},          // added time is played time
        {1, 2, 1340},                        // the offer's last attack: at most 34 %
        {1, 3, 3000}, {1, 4, 3000},          // kill monster, or random as kill monster
        {6, 0, 1340},                        // chibi 6's own last attack
        {6, 2, 1795}, {6, 3, 4020}, {6, 4, 4020},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoreCeiling::withBonuses(1000, c.chibi, c.offerItem), c.score)
            << "chibi " << c.chibi << " offer " << c.offerItem;

    BattleLedger ledger(1 << 30);
    ledger.addAttack(1000);
    ledger.applyLastAttack(ScoreCeiling::kMostLastAttackPercent);
    EXPECT_EQ(ledger.score(), ScoreCeiling::withBonuses(1000, ScoreCeiling::kLastAttackChibi, 0));
    ledger.applyKillMonster();
    EXPECT_EQ(ledger.score(), ScoreCeiling::withBonuses(1000, ScoreCeiling::kLastAttackChibi, ScoreCeiling::kOfferKillMonster));
}

TEST(ScoreCeiling, AMatchsMostScoreIsItsSecondsOfLargestAttacksWithTheBonuses) {
    const ScoreCeiling::Setup start = ScoreCeiling::setupOf(1, 1, 1, 0);
    EXPECT_EQ(ScoreCeiling::mostScore(start, 62, 0), 62LL * 24 * 6172);
    EXPECT_EQ(ScoreCeiling::mostScore(start, 62, 3), 3 * 62LL * 24 * 6172);
    EXPECT_EQ(ScoreCeiling::mostScore(start, 0, 3), 0);
    EXPECT_EQ(ScoreCeiling::mostScore(start, -5, 0), 0) << "a clock set back counts as no time";
    const ScoreCeiling::Setup strongest = ScoreCeiling::setupOf(9, 100, 5, 30);
    EXPECT_GT(ScoreCeiling::mostScore(strongest, 1LL << 50, 3), 0) << "no overflow for any length";
    // 3825 on purple, pet 95 +9732 % 376074, dress 30 658129, booster 723942, happy time x 2
    EXPECT_EQ(ScoreCeiling::mostOfAnySetup(10), ScoreCeiling::withBonuses(10LL * 24 * 1447884, 9, 3))
        << "chibi 9 on purple with pet 95 grown to level 5 and dress 30 is the strongest";
}

} // namespace
