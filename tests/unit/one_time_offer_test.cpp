// The one-time offer's rules: what the choose button does for the coins owned, the item the
// result reports, and what closing leads to (a random purchase resolved by the draw).
#include <gtest/gtest.h>

#include "match/OneTimeOffer.h"

namespace {

using namespace offeroptions;
using Buy = OneTimeOffer::Buy;
using Ending = OneTimeOffer::Ending;

// Each row of the offer is tried one coin short and then with enough, which pins the prices at
// 3000, 5000 and 10000; a failed purchase reports item 0 and closes as a loss.
TEST(OneTimeOffer, TheCoinsOwnedBuyTheRowOrOpenTheStore) {
    struct Case {
        int value, coins;
        Buy buy;
        int item;
        Ending ending; ///< on closing (draw 0 for random)
    } cases[] = {
        {kAddTime, 2999, Buy::NeedCoins, 0, Ending::Lose},     {kAddTime, 3000, Buy::Bought, 1, Ending::AddTime},
        {kLastAttack, 4999, Buy::NeedCoins, 0, Ending::Lose},  {kLastAttack, 5000, Buy::Bought, 2, Ending::LastAttack},
        {kKillMonster, 9999, Buy::NeedCoins, 0, Ending::Lose}, {kKillMonster, 10000, Buy::Bought, 3, Ending::KillMonster},
        {kRandom, 2999, Buy::NeedCoins, 0, Ending::Lose},      {kRandom, 450000, Buy::Bought, 4, Ending::AddTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.coins);
        // A new offer for every case, because a bought row can no longer be changed.
        OneTimeOffer offer;
        ASSERT_TRUE(offer.choose(c.value));
        EXPECT_EQ(offer.buy(c.coins), c.buy);
        EXPECT_EQ(offer.reportedItem(), c.item);
        EXPECT_EQ(offer.close(0), c.ending);
    }
}

TEST(OneTimeOffer, NothingChosenBuysNothingAndABoughtRowStays) {
    OneTimeOffer offer;
    EXPECT_EQ(offer.buy(100000), Buy::Ignored);
    // 500 is not the value of any row, so it is refused and the selection stays 0.
    EXPECT_FALSE(offer.choose(500));
    EXPECT_EQ(offer.selection(), 0);
    EXPECT_EQ(offer.close(0), Ending::Lose);

    ASSERT_TRUE(offer.choose(kKillMonster));
    ASSERT_TRUE(offer.choose(kLastAttack)); // another row may still be chosen
    // The price follows the latest choice: 5000 for the last attack, no longer 10000.
    EXPECT_EQ(offer.price(), 5000);
    ASSERT_EQ(offer.buy(5000), Buy::Bought);
    EXPECT_FALSE(offer.choose(kAddTime));
    // Even with enough coins a second purchase is ignored, so the price cannot be charged twice.
    EXPECT_EQ(offer.buy(5000), Buy::Ignored);
    EXPECT_EQ(offer.reportedItem(), 2);
}

// The expected endings follow the draw modulo 3. The largest one, 2147483647, leaves 1 and so
// gives the last attack.
TEST(OneTimeOffer, ARandomPurchaseBecomesOneOfTheThreeAndStaysItemFour) {
    const struct {
        long draw;
        Ending ending;
    } cases[] = {{0, Ending::AddTime}, {1, Ending::LastAttack}, {2, Ending::KillMonster}, {2147483647, Ending::LastAttack}};
    for (const auto& c : cases) {
        OneTimeOffer offer;
        offer.choose(kRandom);
        ASSERT_EQ(offer.buy(3000), Buy::Bought);
        EXPECT_EQ(offer.close(c.draw), c.ending) << c.draw;
        // Checked after closing: the resolved ending must not replace item 4 in the report.
        EXPECT_EQ(offer.reportedItem(), 4);
    }
}

} // namespace
