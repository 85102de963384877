// The battle's bookkeeping: damage batched per monster reaction, the defeat, and the
// last-attack and kill-monster bonuses.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "match/BattleLedger.h"

namespace {

TEST(BattleLedger, DamageReachesTheMonsterOnlyAtTheReaction) {
    BattleLedger ledger(1000);
    for (int damage : {100, 50, 30}) ledger.addAttack(damage);
    EXPECT_EQ(ledger.score(), 180);
    EXPECT_EQ(ledger.monsterHP(), 1000);
    EXPECT_EQ(ledger.pendingDamage(), 180);
    EXPECT_FALSE(ledger.applyPending());
    EXPECT_EQ(ledger.monsterHP(), 820);
    EXPECT_EQ(ledger.pendingDamage(), 0);
    EXPECT_FLOAT_EQ(ledger.hpRatio(), 0.82f);
    EXPECT_FALSE(ledger.applyPending()); // a reaction with nothing waiting changes nothing
    EXPECT_EQ(ledger.monsterHP(), 820);
}

TEST(BattleLedger, ZeroHitPointsDefeatsForGoodAndLaterAttacksStillScore) {
    BattleLedger ledger(300);
    ledger.addAttack(200);
    ledger.addAttack(200);
    EXPECT_TRUE(ledger.applyPending());
    EXPECT_EQ(ledger.monsterHP(), 0); // not below
    EXPECT_EQ(ledger.hpRatio(), 0.0f);
    ledger.addAttack(72);
    EXPECT_EQ(ledger.score(), 472);
    EXPECT_TRUE(ledger.applyPending());
    EXPECT_TRUE(ledger.monsterDefeated());
    EXPECT_EQ(ledger.monsterHP(), 0);
}

TEST(BattleLedger, LastAttackBonusIsItsShareOfTheScore) {
    struct Case {
        int score, percent, maxHP;
        int bonus, scoreAfter, hpAfter;
    } cases[] = {
        {0, 34, 2200, 0, 0, 2200},         // no score: nothing happens to the monster
        {1000, 20, 2200, 200, 1200, 2000},
        {1000, 34, 2200, 340, 1340, 2200 - 340},
        {999, 20, 2200, 199, 1198, 2001},  // integer share
        {2000, 34, 300, 680, 2680, 0},     // not below 0
    };
    for (const auto& c : cases) {
        BattleLedger ledger(c.maxHP);
        ledger.addAttack(c.score);
        EXPECT_EQ(ledger.applyLastAttack(c.percent), c.bonus) << c.score << " at " << c.percent << " %";
        EXPECT_EQ(ledger.score(), c.scoreAfter) << c.score << " at " << c.percent << " %";
        EXPECT_EQ(ledger.monsterHP(), c.hpAfter) << c.score << " at " << c.percent << " %";
        EXPECT_FALSE(ledger.monsterDefeated()) << "the last attack leaves the defeat to the match";
    }
}

TEST(BattleLedger, KillMonsterDefeatsOnlyWhenTwiceTheScoreCoversTheHitPoints) {
    struct Case {
        int maxHP;
        std::vector<int> applied; // damage already taken in reactions
        int score;                // total score before the bonus, the applied damage included
        bool defeated;
        int hpAfter;
    } cases[] = {
        {1000, {}, 500, true, 0},        // exactly enough
        {1000, {}, 499, false, 2},
        {1000, {}, 0, false, 1000},
        {3000, {1000}, 1000, true, 0},   // 2000 left, bonus 2000
        {3000, {500}, 500, false, 1500}, // 2500 left, bonus 1000
    };
    for (const auto& c : cases) {
        BattleLedger ledger(c.maxHP);
        int scored = 0;
        for (int d : c.applied) {
            ledger.addAttack(d);
            ledger.applyPending();
            scored += d;
        }
        if (c.score > scored) ledger.addAttack(c.score - scored);
        EXPECT_EQ(ledger.score(), c.score);
        EXPECT_EQ(ledger.applyKillMonster(), 2 * c.score);
        EXPECT_EQ(ledger.score(), 3 * c.score);
        EXPECT_EQ(ledger.monsterDefeated(), c.defeated) << "score " << c.score << " against " << c.maxHP;
        EXPECT_EQ(ledger.monsterHP(), c.hpAfter) << "score " << c.score << " against " << c.maxHP;
    }
}

TEST(BattleLedger, EdgeAmounts) {
    BattleLedger none(0); // a monster without hit points has an empty bar, not a NaN
    EXPECT_EQ(none.hpRatio(), 0.0f);
    EXPECT_TRUE(none.applyPending());

    BattleLedger huge(INT_MAX);
    huge.addAttack(INT_MAX - 10);
    huge.addAttack(100);
    EXPECT_EQ(huge.score(), INT_MAX); // held at the top, not wrapped round to negative
    EXPECT_EQ(huge.applyKillMonster(), INT_MAX);
    EXPECT_EQ(huge.score(), INT_MAX);
    EXPECT_EQ(huge.monsterHP(), 0);
    EXPECT_TRUE(huge.monsterDefeated());
}

} // namespace
