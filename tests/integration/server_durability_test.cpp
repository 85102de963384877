// Which requests commit with full durability on the SQLite store: every one that moves coins
// (purchases, power-ups, waking a chibi, a coin pack's record and credit) or records a match
// result reaches the disk before its reply; the others commit with synchronous=NORMAL.
#include <gtest/gtest.h>

#include "integration/ServerHarness.h"

namespace engine::test {
namespace {

TEST(ServerDurabilityTest, RequestsThatMoveCoinsOrRecordAResultCommitDurably) {
    if (ServerHarness::onPostgres()) GTEST_SKIP() << "PostgreSQL commits are durable whatever the request";
    ServerHarness server;
    ASSERT_TRUE(server.started());
    const long long id = server.newGuest();
    ASSERT_NE(id, 0);
    const std::string g = ServerHarness::guest(id);
    server.verifier.receipts["vorrelpay:rcpt-1"] = 1;
    constexpr long long kNormal = 1, kFull = 2;
    const struct {
        const char* what;
        std::function<ServerAnswer()> send;
        long long synchronous;
    } cases[] = {
        {"a login", [&] { return server.post("/login.php", g + "}"); }, kNormal},
        {"a start without power-ups", [&] { return server.startMatch(id, 1, 1); }, kNormal},
        {"a lost result",
         [&] { return server.endMatch(id, {"lose", 0, 1, 1, 0, 0}, "durabilitylossnonce0000000000001"); }, kFull},
        {"waking the chibi", [&] { return server.post("/reset.php", g + R"(,"chibi_id":1})"); }, kFull},
        {"a start buying a power-up", [&] { return server.startMatch(id, 1, 1, "1,0,0,0"); }, kFull},
        {"a won result", [&] { return server.endMatch(id, {"win", 3, 1, 1, 100, 0}, "durabilitywinnonce00000000000001"); },
         kFull},
        {"a dress bought", [&] { return server.post("/updatedress.php", g + R"(,"dress_id":9})"); }, kFull},
        {"chibis dressed",
         [&] {
             return server.post("/updatechibi.php",
                                g + R"(,"chibi":{"1":"9","2":"1","3":"2","4":"3","5":"4","6":"5","7":"6","8":"7","9":"8"}})");
         },
         kNormal},
        {"a coin pack credited",
         [&] { return server.post("/buyitem.php", g + R"(,"buy_item":1,"store":"vorrelpay","receipt":"rcpt-1"})"); },
         kFull},
        {"a new guest", [&] { return ServerAnswer{server.newGuest() != 0 ? 200 : 0, {}}; }, kNormal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.send().status, 200) << c.what;
        EXPECT_EQ(server.synchronous(), c.synchronous) << c.what;
    }
}

} // namespace
} // namespace engine::test
