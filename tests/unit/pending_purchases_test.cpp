// Paid purchases kept in the settings store until the game server answers them.
#include <gtest/gtest.h>

#include "net/PendingPurchases.h"
#include "platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

using Purchase = PendingPurchases::Purchase;
using List = std::vector<Purchase>;

// Members are built in the order declared and destroyed in reverse: the store needs the
// directory's path and the purchases need the store, so this order must stay. GoogleTest builds a
// new fixture for each test.
class PendingPurchasesTest : public ::testing::Test {
protected:
    engine::test::TempDir dir;
    engine::UserDefault settings{dir.file("settings.txt")};
    PendingPurchases pending{settings};
};

TEST_F(PendingPurchasesTest, RemembersEachReceiptOnceAndSurvivesARestart) {
    pending.remember(2, "tx-a");
    pending.remember(5, "tx-b");
    // The repeated receipt and the empty one below add nothing, so two entries remain, in the
    // order they were first remembered.
    pending.remember(2, "tx-a");
    pending.remember(1, "");
    EXPECT_EQ(pending.all(), (List{{2, "tx-a"}, {5, "tx-b"}}));

    // The first store is still open here, so the file can't owe its content to that store's
    // destructor.
    engine::UserDefault reopened(dir.file("settings.txt")); // flushed at every change
    EXPECT_EQ(PendingPurchases(reopened).all(), (List{{2, "tx-a"}, {5, "tx-b"}}));

    pending.forget("tx-a");
    pending.forget("tx-unknown");
    EXPECT_EQ(pending.all(), (List{{5, "tx-b"}}));
    pending.forget("tx-b");
    EXPECT_TRUE(pending.empty());
    // Forgetting the last receipt removes the key itself instead of storing an empty list.
    EXPECT_FALSE(settings.hasKey(PendingPurchases::kKey));
}

TEST_F(PendingPurchasesTest, KeepsTheNewestWhenFull) {
    // The bound is inclusive, so this adds one more than fits and pushes out the oldest, "tx-0".
    for (size_t i = 0; i <= PendingPurchases::kMaxKept; ++i) pending.remember(1, "tx-" + std::to_string(i));
    const List all = pending.all();
    ASSERT_EQ(all.size(), PendingPurchases::kMaxKept);
    EXPECT_EQ(all.front().receipt, "tx-1");
    EXPECT_EQ(all.back().receipt, "tx-" + std::to_string(PendingPurchases::kMaxKept));
}

TEST_F(PendingPurchasesTest, AnUnreadableStoredValueCountsAsNoneAndIsReplacedCleanly) {
    // The first three values fail as a whole. In the fourth each entry is judged alone: pack 9, a
    // pack given as text and a numeric receipt are dropped, and pack 4 stays.
    const char* stored[] = {"not json", R"({"pack":1})", "[1,2]",
                            R"([{"pack":9,"receipt":"x"},{"pack":"2","receipt":"y"},{"pack":3,"receipt":7},{"pack":4,"receipt":"ok"}])"};
    for (const char* value : stored) {
        settings.setStringForKey(PendingPurchases::kKey, value);
        const List all = pending.all();
        if (std::string(value).find(R"("ok")") != std::string::npos) EXPECT_EQ(all, (List{{4, "ok"}})) << value;
        else EXPECT_TRUE(all.empty()) << value;
        pending.remember(2, "tx-new");
        // Only the last entry is compared, because the fourth value still holds pack 4 before the
        // new one.
        EXPECT_EQ(pending.all().back(), (Purchase{2, "tx-new"})) << value;
    }
}

} // namespace
