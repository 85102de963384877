// Reading replies: the envelope's "code", record numbers, the types a reply's members must
// have, and what each reading stores (defaults for missing members, merging, replacing).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "net/KEPReplyReader.h"
#include "support/LogCapture.h"

namespace {

using KEPReplyReader::Json;

Json parsed(const std::string& text) {
    Json j;
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // cannot be used in a function that returns one.
    EXPECT_TRUE(KEPReplyReader::parseObject(text, j)) << text;
    return j;
}

TEST(KEPReplyReader, OnlyAJsonObjectParses) {
    struct Case {
        const char* body;
        bool object;
    } cases[] = {
        {"", false},     {"not json", false}, {"[1,2]", false},       {"5", false},         {"\"x\"", false},
        {"null", false}, {"{", false},        {"{\"code\":200", false}, {"{} trailing", false}, {"{}", true},
        {" {\"code\":200} ", true},
    };
    // Valid JSON is not enough: arrays, numbers, strings and null are refused. So is text after
    // the closing brace, while spaces around the object are accepted.
    for (const Case& c : cases) {
        Json j;
        EXPECT_EQ(KEPReplyReader::parseObject(c.body, j), c.object) << c.body;
    }
}

TEST(KEPReplyReader, CodeIsATruncatedNumberElseZero) {
    struct Case {
        const char* body;
        int code;
    } cases[] = {
        {R"({"code":200})", 200},    {R"({"code":"200"})", 0},  {R"({})", 0},
        {R"({"code":200.9})", 200},  {R"({"code":-3.7})", -3}, {R"({"code":true})", 0},
        {R"({"code":null})", 0},     {R"({"code":[200]})", 0},  {R"({"code":{"v":200}})", 0},
        {R"({"code":1e30})", INT_MAX}, {R"({"code":-1e30})", INT_MIN},
        {R"({"code":18446744073709551615})", INT_MAX}, {R"({"code":4294967496})", INT_MAX},
    };
    // Fractions are cut toward zero, so 200.9 gives 200 and -3.7 gives -3. Values beyond int stop
    // at its limits: 4294967496 is 2^32 + 200, and wrapping it to 32 bits would turn it into the
    // success code 200. The string "200" is not a number and reads 0.
    for (const Case& c : cases) EXPECT_EQ(KEPReplyReader::number(parsed(c.body), "code"), c.code) << c.body;
}

TEST(KEPReplyReader, RecordNumbers) {
    struct Case {
        const char* value;
        int number;
    } cases[] = {
        {R"("12")", 12},   {R"(" 12abc")", 12}, {R"("-7")", -7},    {R"("+5")", 5},
        {R"("abc")", 0},   {R"("")", 0},        {R"("- 5")", 0},    {R"(" \t-0012x")", -12},
        {R"("99999999999")", INT_MAX},          {R"("-99999999999")", INT_MIN},
        {"3.9", 3},        {"-3.9", -3},        {"42", 42},         {"true", 0},
        {"null", 0},       {"{}", 0},           {"[1]", 0},
    };
    for (const Case& c : cases) {
        // The value is wrapped in an object because parseObject refuses a bare one.
        Json j = parsed(std::string(R"({"v":)") + c.value + "}");
        // Unlike number(), this also reads strings: leading whitespace, an optional sign, then
        // digits up to the first other character. So " 12abc" gives 12, but "- 5" gives 0 because
        // a space follows the sign. Numbers too long for int stop at its limits, and booleans,
        // null, objects and arrays read 0.
        EXPECT_EQ(KEPReplyReader::recordInt(j["v"]), c.number) << c.value;
    }
}

TEST(KEPReplyReader, MembersMustHaveTheirStatedTypes) {
    struct Case {
        const char* tag;
        const char* body;
        bool fits;
    } cases[] = {
        {"reqUpdate", R"({"code":200})", true},
        {"reqUpdate", R"({"player":{"gold":"5","fbname":"Mi"}})", true},
        {"reqUpdate", R"({"player":{"gold":5}})", false},
        {"reqUpdate", R"({"player":{"gold":null}})", false},
        {"reqUpdate", R"({"player":[]})", false},
        {"reqUpdate", R"({"player":"x"})", false},
        {"reqUpdate", R"({"chibi":{"1":{"wait_time":"3","odd":[1]}}})", true}, // any field reads as a number
        {"reqUpdate", R"({"chibi":{"1":5}})", false},
        {"reqUpdate", R"({"chibi":[]})", false},
        {"reqUpdate", R"({"pets":{"1":[]}})", false},
        {"reqUpdate", R"({"dress":"x"})", false},
        {"reqUpdate", R"({"match":5,"leaderboards":5})", true}, // not read by this request
        {"reqStartMatch", R"({"match":{"monster_id":"5"}})", true},
        {"reqStartMatch", R"({"match":{"monster_id":5}})", false},
        {"reqStartMatch", R"({"match":[]})", false},
        {"reqLeaderboards", R"({"leaderboards":[]})", true},
        {"reqLeaderboards", R"({"leaderboards":[{"fbname":"a","score":"1","facebook_id":"9"}]})", true},
        {"reqLeaderboards", R"({"leaderboards":[{"fbname":"a"}]})", true},
        {"reqLeaderboards", R"({"leaderboards":{}})", false},
        {"reqLeaderboards", R"({"leaderboards":[5]})", false},
        {"reqLeaderboards", R"({"leaderboards":[{"score":1}]})", false},
        {"reqListDress", R"({"dress":{"1":{"cost":"5"}}})", true},
        {"reqListDress", R"({"dress":{"1":"5"}})", false},
        {"reqListDress", R"({"dress":[]})", false},
        {"reqListDress", R"({"player":5})", true},
        {"reqVersion", R"({"version":"x","player":5})", true},
    };
    // A missing member fits; one that is present is checked only if the tag's request reads it.
    // Player and match values must be strings. Chibi, pets and dress must be objects of objects,
    // whose fields may have any type. That is why "match":5 passes for reqUpdate, and "player":5
    // passes for reqListDress, which looks at dress alone.
    for (const Case& c : cases)
        EXPECT_EQ(KEPReplyReader::fitsSuccessReading(parsed(c.body), c.tag), c.fits) << c.tag << " " << c.body;
}

TEST(KEPReplyReader, Version) {
    struct Case {
        const char* body;
        int version;
        bool maintenance;
    } cases[] = {
        {R"({"version":2,"underMaintenance":0})", 2, false}, {R"({"version":2.7,"underMaintenance":1})", 2, true},
        {R"({"underMaintenance":"1"})", 0, false},           {R"({"version":"2","underMaintenance":2})", 0, false},
    };
    for (const Case& c : cases) {
        int version = -1;
        // Both outputs start at values the case does not expect, so a reader that left either one
        // unwritten would fail.
        bool maintenance = !c.maintenance;
        // Maintenance is on only for the number 1; the string "1" and the number 2 both leave it
        // off. Version follows the strict number rule, so "2" as a string reads 0.
        KEPReplyReader::readVersion(parsed(c.body), version, maintenance);
        EXPECT_EQ(version, c.version) << c.body;
        EXPECT_EQ(maintenance, c.maintenance) << c.body;
    }
}

TEST(KEPReplyReader, PlayerRecordMergesByName) {
    KEPPlayerStore store;
    KEPReplyReader::readPlayer(parsed(R"({"player":{"gold":"10","level":"3","fbname":"Mika"}})"), store);
    // Only the names in the reply are overwritten, so level and fbname survive an update that
    // brings gold alone, and a reply with no player changes nothing.
    KEPReplyReader::readPlayer(parsed(R"({"player":{"gold":"25"}})"), store);
    KEPReplyReader::readPlayer(parsed(R"({})"), store);
    EXPECT_EQ(store.getPlayerInt("gold"), 25);
    EXPECT_EQ(store.getPlayerInt("level"), 3);
    EXPECT_EQ(store.getPlayerString("fbname"), "Mika");
}

TEST(KEPReplyReader, RecordsReplacePerIdAndAbsentOnesStay) {
    // Must exist before the first reading, since the lines checked at the end are logged while the
    // records are being filled.
    engine::test::LogCapture log;
    KEPPlayerStore store;
    KEPReplyReader::readPlayerRest(
        parsed(R"({"chibi":{"1":{"wait_time":"3","equipped_dress":"4"},"2":{"wait_time":"9"}},"pets":{"5":{"level":"2"}}})"),
        "reqUpdate", store);
    // Chibi 1 arrives again with wait_time only. Its old equipped_dress of 4 must vanish, while
    // chibi 2 and pet 5, which this reply does not mention, must stay.
    KEPReplyReader::readPlayerRest(parsed(R"({"chibi":{"1":{"wait_time":0}}})"), "reqUpdate", store);
    EXPECT_EQ(store.getChibiMap(1), (KEPPlayerStore::Record{{"wait_time", 0}})) << "the record is replaced, not merged";
    EXPECT_EQ(store.getChibiSleepTime(2), 9);
    EXPECT_EQ(store.getPetLevel(5), 2) << "a reply without pets leaves them";
    const auto& lines = log.lines();
    // Each line is searched for on its own, so the test does not fix their order.
    for (const char* line : {"*** fill chibi map ***", "chibiId:1", "equipped_dress => 4", "wait_time => 3",
                             "*** fill pets map ***", "petId:5", "level => 2"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** fill dress map ***"), 0) << "no dress member, no banner";
}

TEST(KEPReplyReader, MatchValuesOnlyFromTheStartOfAMatch) {
    KEPPlayerStore store;
    const Json reply = parsed(R"({"match":{"monster_id":"17x","hp":" 900"}})");
    // The same reply is read under two tags. An update ignores its match member; only
    // reqStartMatch stores it, with the lenient text rule that turns "17x" into 17 and " 900" into
    // 900.
    KEPReplyReader::readPlayerRest(reply, "reqUpdate", store);
    EXPECT_EQ(store.getMatchInt("monster_id"), 0);
    KEPReplyReader::readPlayerRest(reply, "reqStartMatch", store);
    EXPECT_EQ(store.getMatchInt("monster_id"), 17);
    EXPECT_EQ(store.getMatchInt("hp"), 900);
    EXPECT_EQ(store.getMatchInt("absent"), 0);
}

TEST(KEPReplyReader, CoinOfEveryPlayerReplyBecomesTheDailyReward) {
    KEPPlayerStore store;
    KEPReplyReader::readPlayerRest(parsed(R"({"coin":50})"), "reqUpdate", store);
    // Any player reply sets the reward, whatever its tag. The later value replaces the earlier
    // one, so the result is 30, not 80.
    KEPReplyReader::readPlayerRest(parsed(R"({"coin":30})"), "reqBuyDress", store);
    EXPECT_EQ(store.popDailyReward(), 30);
    KEPReplyReader::readPlayerRest(parsed(R"({"coin":30})"), "reqUpdate", store);
    // A reply without coin writes 0 over the 30 that nobody has popped yet, so a reward has to be
    // read before the next player reply arrives.
    KEPReplyReader::readPlayerRest(parsed(R"({})"), "reqUpdate", store);
    EXPECT_EQ(store.popDailyReward(), 0) << "absent reads 0";
}

TEST(KEPReplyReader, LeaderboardRowsAreReplaced) {
    KEPPlayerStore store;
    // The player's own row is recognised by this name. It is stored before the leaderboard is
    // read, and it matches the full "Mika Sato" of the second row.
    store.setPlayerValue("fbname", "Mika Sato");
    KEPReplyReader::readPlayerRest(
        parsed(R"({"leaderboards":[{"fbname":"Ann Lee","score":"120pts","facebook_id":"11"},
                                   {"fbname":"Mika Sato","score":"90","facebook_id":"12"},{}]})"),
        "reqLeaderboards", store);
    // The empty object still counts as a row, with its missing score read as 0.
    ASSERT_EQ(store.leaderboardSize(), 3u);
    LEADERBOARD_ROW first = store.getLeaderboardRow(1), second = store.getLeaderboardRow(2);
    EXPECT_EQ(first.name, "Ann");
    EXPECT_EQ(first.facebookId, "11");
    EXPECT_EQ(first.score, 120);
    EXPECT_FALSE(first.isMe);
    EXPECT_TRUE(second.isMe);
    EXPECT_EQ(store.getLeaderboardRow(3).score, 0);
    // An empty list clears the leaderboard, whereas an empty dress list leaves the catalogue
    // alone.
    KEPReplyReader::readPlayerRest(parsed(R"({"leaderboards":[]})"), "reqLeaderboards", store);
    EXPECT_EQ(store.leaderboardSize(), 0u);
}

TEST(KEPReplyReader, DressListReplacesTheCatalogueUnlessEmpty) {
    KEPPlayerStore store;
    // Prices may come as text or as a number; both are stored as integers.
    KEPReplyReader::readDressList(parsed(R"({"dress":{"1":{"cost":"100"},"2":{"cost":250}}})"), store);
    KEPReplyReader::readDressList(parsed(R"({"dress":{}})"), store);
    KEPReplyReader::readDressList(parsed(R"({})"), store);
    EXPECT_EQ(store.getDressPrice(2), 250) << "empty or absent keeps the list";
    // A list with at least one dress replaces the whole catalogue instead of merging by id, so
    // dress 1 is gone even though the new list says nothing about it.
    KEPReplyReader::readDressList(parsed(R"({"dress":{"3":{"cost":"5"}}})"), store);
    EXPECT_EQ(store.getDressPrice(3), 5);
    EXPECT_TRUE(store.getDressListMap(1).empty()) << "a new list empties the old one first";
}

TEST(KEPReplyReader, LoggedRepliesHaveTheirSecretsMasked) {
    const std::string secretReply = R"({"code":0,"username":"mika","token":"quillo-secret-token"})";
    // Only the secret's value is hidden; the other members stay readable in the log.
    const std::string logged = KEPReplyReader::forLog(secretReply);
    EXPECT_EQ(logged.find("quillo-secret-token"), std::string::npos);
    EXPECT_NE(logged.find("\"username\":\"mika\""), std::string::npos);
    // Masking reaches into nested objects and arrays, here an object inside a list.
    EXPECT_EQ(KEPReplyReader::forLog(R"({"nested":[{"receipt":"receipt-secret-1"}]})").find("receipt-secret-1"),
              std::string::npos);
    // Compared byte for byte: the two spaces after the comma survive, so a reply with nothing to
    // mask is not rewritten as fresh JSON. Text that is not JSON passes through as well.
    for (const std::string& plain : std::vector<std::string>{R"({"code":200,  "player":{"gold":"5"}})", "not json", ""})
        EXPECT_EQ(KEPReplyReader::forLog(plain), plain) << "nothing to mask: logged as received";
    EXPECT_EQ(KEPReplyReader::forLog(R"({"\u0074oken":"escaped-name-secret"})").find("escaped-name-secret"),
              std::string::npos);
    // The guest id (a number) and the player id stand for the player: masked too.
    const std::string login = KEPReplyReader::forLog(
        R"({"code":200,"guest_id":987654,"player":{"player_id":"public-id-31337","gold":"5"}})");
    EXPECT_EQ(login.find("987654"), std::string::npos) << login;
    EXPECT_EQ(login.find("public-id-31337"), std::string::npos) << login;
    EXPECT_NE(login.find(R"("gold":"5")"), std::string::npos) << login;
    // One hundred nested arrays check that depth does not let the value through. The test asks
    // only that the secret is absent, not what is logged in its place.
    const std::string deep = std::string(100, '[') + R"({"token":"deep-secret-value"})" + std::string(100, ']');
    EXPECT_EQ(KEPReplyReader::forLog(deep).find("deep-secret-value"), std::string::npos);
}

TEST(KEPReplyReader, LoggedRepliesAreCutToTheirFirstKibibyte) {
    const std::string filler(5000, 'f');
    // The token sits at the front, inside the part that is kept, so cutting alone would not remove
    // it.
    const std::string secretFirst = R"({"token":"first-kib-secret","pad":")" + filler + R"("})";
    const std::string logged = KEPReplyReader::forLog(secretFirst);
    EXPECT_EQ(logged.find("first-kib-secret"), std::string::npos) << "masked before it is cut";
    // The count in the tail is the size of the reply as received, not of the masked or shortened
    // text.
    const std::string tail = "... (" + std::to_string(secretFirst.size()) + " bytes in all)";
    // The limit covers the kept text only; the tail comes on top of the 1024 bytes.
    EXPECT_EQ(logged.size(), 1024 + tail.size());
    EXPECT_TRUE(logged.ends_with(tail)) << logged.substr(1000);

    std::string accents;
    while (accents.size() < 3000) accents += "\xc3\xa9"; // two-byte UTF-8 characters
    // The leading "x" shifts each two-byte character to an odd offset. The first 1024 bytes then
    // hold x, 511 whole characters and half of another, so the cut moves back one byte to 1 + 511
    // * 2 = 1023.
    const std::string cut = KEPReplyReader::forLog("x" + accents);
    EXPECT_EQ(cut.substr(0, cut.find("...")).size(), 1023u) << "never ends inside a character";
    // A text of exactly 1024 bytes is within the limit and gets no tail.
    EXPECT_EQ(KEPReplyReader::forLog(std::string(1024, 'a')), std::string(1024, 'a'));
}

} // namespace
