// The friends strip's decisions: which rows of the scores reply are taken, the order of the
// picture locations and pictures, our own picture file names, and the ten slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/FriendsBoardChain.h"

namespace {

// Drives the friends strip by hand with canned replies, with no network involved. Control runs in
// stages: the scores reply fills a waiting list, each waiting row is then resolved with its own
// location reply, and the resolved rows are walked to hand out picture downloads. The slots are
// read at the end and combine what all stages left. Every test or table row starts with a new
// chain, because the stages move forward through shared state. The helpers that judge addresses
// and name files are also tested alone.
std::string element(const std::string& name, const std::string& score, const std::string& id) {
    // Score and id are written as JSON strings, the form the reader accepts. The values go in
    // unescaped, so they must not contain quotes or backslashes.
    return R"({"fbname":")" + name + R"(","score":")" + score + R"(","facebook_id":")" + id + "\"}";
}

/// "name:score" of every waiting row, in order.
std::vector<std::string> waiting(const FriendsBoardChain& chain) {
    std::vector<std::string> out;
    for (const KEPFBRow& r : chain.waiting()) out.push_back(r.name + ":" + std::to_string(r.score));
    return out;
}

TEST(FriendsBoardChain, TheScoresReplyGivesAtMostTenWellFormedRowsInOrder) {
    std::string twelve;
    // Scores fall from 99 for F1 to 88 for F12, so the rows kept must be F1:99 to F10:90.
    for (int i = 1; i <= 12; ++i) twelve += (i > 1 ? "," : "") + element("F" + std::to_string(i), std::to_string(100 - i), std::to_string(i));
    std::vector<std::string> firstTen;
    for (int i = 1; i <= 10; ++i) firstTen.push_back("F" + std::to_string(i) + ":" + std::to_string(100 - i));
    // Readable means the body is a JSON object; a missing or wrongly typed list still counts as
    // readable, with no rows. In the malformed row 9 elements are skipped: a numeric score, a
    // missing score, a numeric id, four that are not objects, a null name and an empty id. Score
    // text that is not a number gives 0 instead of a skip, and "12abc" gives 12. The two rows
    // beyond the tenth are not counted as skipped.
    struct Case {
        const char* what;
        std::string body;
        bool readable;
        std::vector<std::string> rows;
        size_t skipped;
    } cases[] = {
        {"not JSON", "<html>busy</html>", false, {}, 0},
        {"a JSON array", "[]", false, {}, 0},
        {"cut short", R"({"leaderboards":[{"fbname":"A")", false, {}, 0},
        {"no leaderboards", R"({"code":200})", true, {}, 0},
        {"leaderboards not an array", R"({"leaderboards":{"fbname":"A"}})", true, {}, 0},
        {"empty", R"({"leaderboards":[]})", true, {}, 0},
        {"three", "{\"leaderboards\":[" + element("Ada", "1200", "1") + "," + element("Bruno", "900", "2") + "," +
                      element("Chloe", "12abc", "3") + "]}",
         true, {"Ada:1200", "Bruno:900", "Chloe:12"}, 0},
        {"malformed skipped",
         "{\"leaderboards\":[" + element("Ada", "5", "1") +
             R"(,{"fbname":"B","score":5,"facebook_id":"2"},{"fbname":"C","facebook_id":"3"},{"fbname":"D","score":"5","facebook_id":4},)"
             R"("text",null,7,[],{"fbname":null,"score":"5","facebook_id":"5"},)" +
             element("Empty id", "5", "") + "," + element("Eve", "not a number", "6") + "]}",
         true, {"Ada:5", "Eve:0"}, 9},
        {"twelve", "{\"leaderboards\":[" + twelve + "]}", true, firstTen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FriendsBoardChain chain;
        EXPECT_EQ(chain.readScores(c.body), c.readable);
        EXPECT_EQ(waiting(chain), c.rows);
        EXPECT_EQ(chain.skipped(), c.skipped);
    }
}

TEST(FriendsBoardChain, LocationsThenPicturesOneAtATimeThenTenSlots) {
    FriendsBoardChain chain;
    ASSERT_TRUE(chain.readScores("{\"leaderboards\":[" + element("A", "30", "11") + "," + element("B", "20", "22") + "," +
                                 element("C", "10", "33") + "," + element("D", "5", "44") + "]}"));
    const char* replies[] = {
        R"({"data":{"url":"https://cdn.example/a.JPEG?x=1"}})",
        R"({"data":{"width":64}})", // no address: no download, the generic picture
        R"({"data":{"url":"http://cdn.example/c.png"}})",
        R"({"data":{"url":"file:///etc/d.png"}})", // not a web address: never asked
    };
    std::vector<std::string> asked;
    for (const char* reply : replies) {
        // Moves to the next waiting row, which must happen before its id is asked for or its reply
        // is read.
        ASSERT_TRUE(chain.resolveNext());
        asked.push_back(chain.current().facebookId);
        ASSERT_TRUE(chain.readPictureLocation(reply));
    }
    EXPECT_FALSE(chain.resolveNext());
    EXPECT_EQ(asked, (std::vector<std::string>{"11", "22", "33", "44"}));
    ASSERT_EQ(chain.resolved().size(), 4u);
    EXPECT_EQ(chain.resolved()[0].pictureUrl, "https://cdn.example/a.JPEG?x=1");
    // A row without an address is still resolved, so it keeps its place and its score.
    EXPECT_EQ(chain.resolved()[1].pictureUrl, "");

    const KEPFBRow* first = chain.nextPicture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pictureFile, "pic1.jpg");
    // The second call passes over B, which has no address, and returns C. The file number follows
    // the row's place, so C gets pic3 although it is only the second download.
    const KEPFBRow* third = chain.nextPicture();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->name, "C");
    EXPECT_EQ(third->pictureFile, "pic3.png");
    chain.pictureNotKept(); // C's bytes were no picture
    // D has an address, but not a web one, so no download is left.
    EXPECT_EQ(chain.nextPicture(), nullptr);
    // Rows passed over count as well: all four were dealt with, although only two were handed out.
    EXPECT_EQ(chain.picturesRequested(), 4);

    // Starts as ten default slots; the last six stay that way because only four friends exist. C's
    // slot loses its file name after the rejected picture but keeps its score of 10.
    std::vector<FriendsBoardChain::Slot> expected(FriendsBoardChain::kMaxFriends);
    expected[0] = {"pic1.jpg", 30};
    expected[1] = {"", 20};
    expected[2] = {"", 10};
    expected[3] = {"", 5};
    EXPECT_EQ(chain.slots(), expected);
}

TEST(FriendsBoardChain, AnUnreadableLocationChangesNothing) {
    FriendsBoardChain chain;
    ASSERT_TRUE(chain.readScores("{\"leaderboards\":[" + element("A", "1", "1") + "]}"));
    ASSERT_TRUE(chain.resolveNext());
    EXPECT_FALSE(chain.readPictureLocation("<html>"));
    EXPECT_TRUE(chain.resolved().empty());
    // The failed reply did not use up the row, so a second reply can be read without another
    // resolveNext. Here the JSON is valid but its data is not an object, so the row is resolved
    // with an empty address.
    EXPECT_TRUE(chain.readPictureLocation(R"({"data":"x"})"));
    ASSERT_EQ(chain.resolved().size(), 1u);
    EXPECT_EQ(chain.resolved()[0].pictureUrl, "");
    EXPECT_EQ(chain.nextPicture(), nullptr);
}

TEST(FriendsBoardChain, PictureFileNamesAreOursWithAnAllowedExtension) {
    // Only the number and an allowed extension reach the file name; nothing else of the address
    // does. The extension comes from the path, not the query, so "x.php?f=../../evil.jpg" gives
    // png. "JPEG" becomes jpg, and an unknown or missing extension falls back to png.
    struct Case {
        int n;
        const char* url;
        const char* name;
    } cases[] = {
        {1, "http://127.0.0.1:8380/dev/graph/pictures/100001.png", "pic1.png"},
        {2, "https://cdn.example/p/x.jpg?oh=1", "pic2.jpg"},
        {3, "https://cdn.example/p/x.JPEG", "pic3.jpg"},
        {4, "https://cdn.example/p/x.gif", "pic4.png"},
        {5, "https://platform-lookaside.example/profilepic/?asid=1&height=64", "pic5.png"},
        {6, "http://cdn.example/a/../../../etc/x.sh", "pic6.png"},
        {7, "http://cdn.example/x.php?f=../../evil.jpg", "pic7.png"},
        {12, "http://cdn.example/x%2F..%2F..%2Fy.png", "pic12.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(FriendsBoardChain::pictureFileName(c.n, c.url), c.name) << c.url;
}

TEST(FriendsBoardChain, OnlyWebAddressesAreDownloaded) {
    // The scheme is compared without regard to case, and an address that names no scheme is
    // refused.
    struct Case {
        const char* url;
        bool web;
    } cases[] = {
        {"http://h/x.png", true}, {"HTTPS://h/x.png", true}, {"file:///etc/x.png", false},
        {"ftp://h/x.png", false}, {"javascript:alert(1)", false}, {"//h/x.png", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FriendsBoardChain::isWebAddress(c.url), c.web) << c.url;
}

} // namespace
