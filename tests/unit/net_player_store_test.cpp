// The player data store: key order, the getters' rules and defaults, the one-second
// countdown, the daily reward, clearData and the one-line JSON of the driver.
#include <gtest/gtest.h>

#include "net/KEPPlayerStore.h"

namespace {

using Record = KEPPlayerStore::Record;

TEST(KEPPlayerStore, IdsComeInKeyByteOrder) {
    KEPPlayerStore store;
    // Inserted in an order that is neither numeric nor by bytes, so the result shows the store's
    // own sorting: as text, "10" comes before "2".
    for (const char* id : {"2", "10", "1"}) {
        store.setPet(id, {{"level", 1}});
        store.setOwnedDress(id, {});
    }
    EXPECT_EQ(store.getPets(), (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(store.getDress(), (std::vector<int>{1, 10, 2}));
}

TEST(KEPPlayerStore, PlayerIntegers) {
    struct Case {
        const char* key;
        const char* value; ///< nullptr: absent
        int read;
    } cases[] = {
        {"level", "95", 91}, {"level", "90", 90}, {"level", nullptr, 0}, {"level", "91", 91},
        {"gold", "950", 950}, {"gold", "12 coins", 12}, {"gold", "x", 0}, {"gold", nullptr, 0},
    };
    // Level is capped at 91, so "95" reads 91 while "90" stays; gold has no such cap and "950"
    // comes back whole. Text is read up to its first non-digit, so "12 coins" gives 12 and "x"
    // gives 0.
    for (const Case& c : cases) {
        KEPPlayerStore store;
        // A null value skips the setter, so the key is truly absent rather than empty.
        if (c.value) store.setPlayerValue(c.key, c.value);
        EXPECT_EQ(store.getPlayerInt(c.key), c.read) << c.key << "=" << (c.value ? c.value : "(absent)");
    }
}

TEST(KEPPlayerStore, PetGetters) {
    struct Case {
        Record pet;
        int level, wait, sleep;
    } cases[] = {
        {{{"level", 0}}, 1, 0, 60},          {{{"level", 7}}, 1, 0, 60},   {{{"level", 5}, {"wait_time", 4}}, 5, 4, 60},
        {{{"level", 1}, {"sleep_time", 30}}, 1, 0, 30}, {{}, 1, 0, 60},
    };
    // A level outside the accepted range falls back to 1 instead of being clamped: 7 reads 1, not
    // the nearest valid level. A missing wait_time reads 0, a missing sleep_time 60.
    for (const Case& c : cases) {
        KEPPlayerStore store;
        store.setPet("7", c.pet);
        EXPECT_EQ(store.getPetLevel(7), c.level);
        EXPECT_EQ(store.getPetWaitTime(7), c.wait);
        EXPECT_EQ(store.getPetSleepTime(7), c.sleep);
        // Defaults and corrected levels are never written back: a pet stored with level 7 reads as
        // level 1, yet its record still says 7.
        EXPECT_EQ(store.getPetMap(7), c.pet);
    }
}

// The lookups come first and the emptiness checks last, so a getter that inserted a blank record
// for id 3 would show up in getPets or in the JSON.
TEST(KEPPlayerStore, LookingUpAnUnknownIdAddsNoRecord) {
    KEPPlayerStore store;
    EXPECT_TRUE(store.getPetMap(3).empty());
    EXPECT_TRUE(store.getChibiMap(3).empty());
    EXPECT_EQ(store.getChibiSleepTime(3), 0);
    EXPECT_EQ(store.getDressPrice(3), 0);
    EXPECT_EQ(store.getPetLevel(3), 1);
    EXPECT_TRUE(store.getPets().empty());
    EXPECT_EQ(store.toJsonLine(), R"({"chibi":{},"dress":{},"dressList":{},"match":{},"pets":{},"player":{}})");
}

TEST(KEPPlayerStore, LeaderboardRowsByRank) {
    KEPPlayerStore store;
    std::vector<LEADERBOARD_ROW> rows;
    // Row i scores i * 10, so a score tells which row came back. Eleven rows are one more than the
    // ranks that can be read.
    for (int i = 1; i <= 11; ++i) rows.push_back({"  Name" + std::to_string(i) + " Middle Last", "id", i * 10, i == 2});
    store.setLeaderboard(rows);
    LEADERBOARD_ROW first = store.getLeaderboardRow(1);
    // Leading spaces are skipped and only the first word is kept.
    EXPECT_EQ(first.name, "Name1");
    EXPECT_EQ(first.score, 10);
    EXPECT_TRUE(store.getLeaderboardRow(2).isMe);
    EXPECT_EQ(store.getLeaderboardRow(10).score, 100);
    // Ranks run from 1 to 10. Row 11 is stored, but asking for it gives the same blank row as 0 or
    // -1.
    for (int rank : {0, -1, 11, 12}) {
        LEADERBOARD_ROW row = store.getLeaderboardRow(rank);
        EXPECT_EQ(row.name, "") << rank;
        EXPECT_EQ(row.facebookId, "") << rank;
        EXPECT_EQ(row.score, 0) << rank;
        EXPECT_FALSE(row.isMe) << rank;
    }
    // A name of spaces only has no first word and becomes empty. The call also replaces the eleven
    // earlier rows, which is why rank 2 is blank afterwards.
    store.setLeaderboard({{"   ", "x", 1, false}});
    EXPECT_EQ(store.getLeaderboardRow(1).name, "");
    EXPECT_EQ(store.getLeaderboardRow(2).score, 0) << "rank above the stored rows";
}

TEST(KEPPlayerStore, TickCountsWaitTimesDownToZero) {
    KEPPlayerStore store;
    store.setChibi("1", {{"wait_time", 3}, {"equipped_dress", 4}});
    store.setChibi("2", {{"equipped_dress", 1}});
    store.setPet("10", {{"wait_time", 1}, {"sleep_time", 60}});
    store.setPet("11", {{"wait_time", -5}});
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        store.tick();
        // For a chibi the sleep time is its wait_time field, so this reads the value that tick
        // lowers: 3 becomes 2, 1, 0 and then stays at 0.
        seen.push_back(store.getChibiSleepTime(1));
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 0, 0}));
    EXPECT_EQ(store.getChibiEquippedDress(1), 4);
    EXPECT_EQ(store.getChibiMap(2), (Record{{"equipped_dress", 1}})) << "no wait_time: left alone";
    EXPECT_EQ(store.getPetWaitTime(10), 0);
    // Only wait_time counts down; a pet's sleep_time is left as it was.
    EXPECT_EQ(store.getPetSleepTime(10), 60);
    // A negative wait is neither lowered further nor raised to 0, since tick changes only values
    // above zero.
    EXPECT_EQ(store.getPetWaitTime(11), -5);
}

TEST(KEPPlayerStore, DailyRewardIsShownOnce) {
    KEPPlayerStore store;
    store.setDailyReward(40);
    // Reading the reward also resets it, so the second call gets 0.
    EXPECT_EQ(store.popDailyReward(), 40);
    EXPECT_EQ(store.popDailyReward(), 0);
}

TEST(KEPPlayerStore, ClearDataEmptiesOnlyTheRecords) {
    KEPPlayerStore store;
    store.setPlayerValue("gold", "5");
    store.setChibi("1", {{"wait_time", 3}});
    store.setPet("1", {{"level", 2}});
    store.setOwnedDress("4", {{"x", 1}});
    store.setCatalogue({{"4", {{"cost", 100}}}});
    store.setMatchValue("hp", 900);
    store.setLeaderboard({{"A", "1", 5, false}});
    store.setDailyReward(3);
    // Drops the chibi, pet and owned dress records and nothing else. Dress 4 is both owned and in
    // the catalogue here: the owned record goes, its price of 100 stays.
    store.clearData();
    EXPECT_TRUE(store.getPets().empty());
    EXPECT_TRUE(store.getDress().empty());
    EXPECT_TRUE(store.getChibiMap(1).empty());
    EXPECT_EQ(store.getPlayerInt("gold"), 5);
    EXPECT_EQ(store.getDressPrice(4), 100);
    EXPECT_EQ(store.getMatchInt("hp"), 900);
    EXPECT_EQ(store.leaderboardSize(), 1u);
    EXPECT_EQ(store.popDailyReward(), 3);
}

TEST(KEPPlayerStore, OneLineOfJson) {
    KEPPlayerStore store;
    store.setPlayerValue("gold", "5");
    store.setPlayerValue("fbname", "Mi \"ka\"");
    store.setChibi("1", {{"wait_time", 3}, {"equipped_dress", 4}});
    store.setPet("10", {{"level", 2}});
    store.setPet("2", {{"level", 1}});
    store.setOwnedDress("4", {});
    store.setCatalogue({{"4", {{"cost", 100}}}});
    store.setMatchValue("hp", 900);
    // Keys are sorted by bytes at each level, so pet "10" precedes "2" and equipped_dress precedes
    // wait_time. Player values stay strings, with quotes escaped, while record and match values
    // are numbers.
    EXPECT_EQ(store.toJsonLine(),
              R"({"chibi":{"1":{"equipped_dress":4,"wait_time":3}},"dress":{"4":{}},"dressList":{"4":{"cost":100}},)"
              R"("match":{"hp":900},"pets":{"10":{"level":2},"2":{"level":1}},"player":{"fbname":"Mi \"ka\"","gold":"5"}})");
}

} // namespace
