// KEPConnect on a stand-in transport: offline mode, every request by name with its URL and
// body, argument checks, the identity, guest and Facebook logins, the receive path with its
// per-tag failures, the listener protocol, and secrets kept out of the log.
#include <cstdlib>
#include <filesystem>

#include "bridge/Md5.h"
#include "bridge/RandomString.h"
#include "net/PendingPurchases.h"
#include "unit/ConnectFixture.h"

namespace engine::test {
namespace {

using Method = HttpRequest::Method;
using Args = std::vector<std::string>;

// The tests drive connect, read what went out from http.sent and what the scene was told from
// listener.heard. A reply comes either through http.reply, which answers a recorded request, or
// through receive, which needs only a tag and a body.
class KEPConnectTest : public ConnectFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the message names
    // the request.
    void call(const std::string& name, const Args& args) {
        std::string error;
        ASSERT_TRUE(connect->callByName(name, args, error)) << name << ": " << error;
    }
    /// Logs in as the guest with that stored id and forgets the request.
    void beGuest(int guestId) {
        // The id must be stored before the login, which chooses by it between creating a player
        // and logging in. An id of 0 or 1 would create one.
        UserDefault::instance().setIntegerForKey("guestId", guestId);
        connect->reqLoginAsGuest();
        http.sent.clear();
    }
    // Needs at least one request in the list, since back() on an empty one is undefined. Tests
    // that cannot be sure of that assert the count first.
    const HttpRequest& last() const { return http.sent.back().request; }
};

// The arguments are text, as callByName takes them; turning them into numbers and checking them is
// part of what is tested.
struct Named {
    const char* name;
    Args args;
};

// The Facebook re-login is left out on purpose: it goes out even offline and has a test of its
// own.
const Named kEveryRequest[] = {
    {"reqVersion", {}},
    {"reqLoginAsGuest", {}},
    {"reqLoginByFacebook", {"fb-token-123456"}},
    {"reqGetPlayerData", {}},
    {"reqDressList", {}},
    {"reqUpdate", {"3", "0", "12"}},
    {"reqUpdateChibi", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {"reqBuyDress", {"14"}},
    {"reqBuyItem", {"3", "receipt-1"}},
    {"reqBuyItemQuillo", {"mika", "quillo-token-1", "2"}},
    {"reqStartMatch", {"4", "21", "1", "0", "1", "0"}},
    {"reqEndMatch", {"win", "23", "13", "5", "12345", "0"}},
    {"reqLeaderboards", {"23"}},
    {"reqLoginByQuillo", {"mika", "pw"}},
    {"reqRegisterByQuillo", {"mika", "pw", "m@x.y"}},
};

TEST_F(KEPConnectTest, OfflineEveryRequestSucceedsAtOnceAndSendsNothing) {
    // Taken before any request, to show that the successes given offline put nothing into the
    // store.
    const std::string empty = connect->storeAsJson();
    for (const Named& r : kEveryRequest) {
        // Cleared for each request, so the comparison also catches a second call to the listener.
        listener.heard.clear();
        call(r.name, r.args);
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"success"})) << r.name;
    }
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(connect->storeAsJson(), empty);
    EXPECT_EQ(connect->getAccessToken(), "fb-token-123456") << "the Facebook login keeps its token offline too";
    connect->setListener(nullptr);
    connect->reqVersion(); // nobody to tell, nothing to send
    EXPECT_TRUE(http.sent.empty());
}

// No mode is set, so this runs offline. The listener stays silent because this request waits for a
// real reply instead of succeeding at once.
TEST_F(KEPConnectTest, ReloginIsSentEvenOffline) {
    connect->reqReloginByFacebook();
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_TRUE(listener.heard.empty());
}

// The rows run in order on one connection and share its identity. The first ones go out as guest
// 42; after the Facebook login row, the later game requests carry the Facebook token instead.
// Moving a row across that point changes the body it must expect.
TEST_F(KEPConnectTest, EveryRequestByNameGoesOutAsItsWireForm) {
    connect->setMode(0);
    connect->setTimeouts(1234, 5678);
    beGuest(42);
    // Seeding, drawing the expected nonce and seeding again makes the connection's first draw
    // repeat it. This holds only while no row before reqEndMatch draws from the same generator.
    srand48(7);
    const std::string nonce = RandomString(32);
    srand48(7);
    connect->setNonceSource([] { return RandomString(32); }); // the seeded draws, to know the nonce
    // The opening of each guest body, left without its closing brace so that a row can append its
    // own fields.
    const std::string G = R"({"method":"guest","guest_id":42)";
    struct Case {
        Named call;
        Method method;
        // Some arguments do not reach the body as given. The 99 passed to reqUpdate appears
        // nowhere, and reqBuyItemQuillo does not send the user name. The reqEndMatch hash is the
        // md5 of the salt, the six arguments in call order and the nonce, joined by dashes, so the
        // order of the fields in the JSON does not matter to it.
        std::string url, body;
    } cases[] = {
        {{"reqVersion", {}}, Method::Get, "http://game.test/version.php", ""},
        {{"reqDressList", {}}, Method::Get, "http://game.test/listdress.php", ""},
        {{"reqUpdate", {"3", "99", "12"}}, Method::Post, "http://game.test/updateplayer.php",
         G + R"(,"chibi_id":3,"pet_id":12})"},
        {{"reqUpdateChibi", {"1", "2", "3", "4", "5", "6", "7", "8", "-9"}}, Method::Post,
         "http://game.test/updatechibi.php",
         G + R"(,"chibi":{"1":"1","2":"2","3":"3","4":"4","5":"5","6":"6","7":"7","8":"8","9":"-9"}})"},
        {{"reqBuyDress", {"14"}}, Method::Post, "http://game.test/updatedress.php", G + R"(,"dress_id":14})"},
        {{"reqBuyItem", {"3", "r\"1"}}, Method::Post, "http://game.test/buyitem.php",
         G + R"(,"buy_item":3,"store":"vorrelpay","receipt":"r\"1"})"},
        {{"reqBuyItemQuillo", {"mika", "qt", "2"}}, Method::Post, "http://game.test/buyitem.php",
         G + R"(,"buy_item":2,"store":"quillo","quillo_token":"qt"})"},
        {{"reqStartMatch", {"4", "21", "1", "0", "1", "0"}}, Method::Post, "http://game.test/startmatch.php",
         G + R"(,"chibi_id":4,"pet_id":21,"use_powerup1":1,"use_powerup2":0,"use_powerup3":1,"use_powerup4":0})"},
        {{"reqEndMatch", {"win", "23", "13", "5", "12345", "1"}}, Method::Post, "http://game.test/endmatch.php",
         G + R"(,"pet_id":5,"result":"win","monster_id":23,"level_complete":13,"score":12345,"one_time_offer":1,)" +
             R"("nonce":")" + nonce + R"(","hash":")" + md5(std::string(kSalt) + "-win-23-13-5-12345-1-" + nonce) +
             "\"}"},
        {{"reqLoginByQuillo", {"mi/ka", "pw"}}, Method::Get, "http://quillo.test/api/login/mi%2Fka/" + md5("pw") + "/0/412",
         ""},
        {{"reqRegisterByQuillo", {"mi ka", "p&w", "m@x.y"}}, Method::Post, "http://quillo.test/api/register_post/",
         "username=mi+ka&password=p%26w&email=m%40x.y"},
        {{"reqLoginByFacebook", {"fb-token-1"}}, Method::Post, "http://game.test/login.php",
         R"({"method":"fb","token":"fb-token-1"})"},
        {{"reqLeaderboards", {"23"}}, Method::Post, "http://game.test/highscore.php",
         R"({"method":"fb","token":"fb-token-1","level_complete":"23"})"},
        {{"reqBuyDress", {"2"}}, Method::Post, "http://game.test/updatedress.php",
         R"({"method":"fb","token":"fb-token-1","dress_id":2})"},
        {{"reqGetPlayerData", {}}, Method::Post, "http://game.test/login.php",
         R"({"method":"fb","token":"fb-token-1"})"},
    };
    for (const Case& c : cases) {
        http.sent.clear();
        call(c.call.name, c.call.args);
        // Exactly one request per call; last() below relies on it.
        ASSERT_EQ(http.sent.size(), 1u) << c.call.name;
        EXPECT_EQ(last().method, c.method) << c.call.name;
        EXPECT_EQ(last().url, c.url) << c.call.name;
        EXPECT_EQ(last().body, c.body) << c.call.name;
        // The tag decides how a reply is handled and is not always the name called: reqDressList
        // goes out as reqListDress, and reqGetPlayerData as the Facebook login, because with that
        // identity it is the same request.
        EXPECT_EQ(last().tag, c.call.name == std::string("reqDressList") ? "reqListDress"
                              : c.call.name == std::string("reqGetPlayerData") ? "reqLoginByFacebook"
                                                                               : c.call.name);
        EXPECT_TRUE(last().headers.empty()) << c.call.name;
        EXPECT_EQ(last().connectTimeoutMs, 1234);
        EXPECT_EQ(last().readTimeoutMs, 5678);
    }
    EXPECT_TRUE(listener.heard.empty()) << "nothing answered yet";
}

TEST_F(KEPConnectTest, CallByNameRefusesUnknownNamesAndUnfitArguments) {
    // The rows cover an unknown name, too few and too many arguments, and text that is not wholly
    // an int: letters after the digits, a number too large, nothing at all, and a leading space.
    const Named bad[] = {
        {"reqNothing", {}},         {"reqUpdate", {"1", "2"}},        {"reqUpdate", {"1", "2", "x"}},
        {"reqBuyDress", {"12abc"}}, {"reqBuyDress", {"99999999999"}}, {"reqBuyDress", {""}},
        {"reqBuyDress", {" 1"}},    {"reqVersion", {"1"}},            {"setMode", {}},
        {"reqEndMatch", {"win", "1", "2", "3", "4"}},
    };
    for (const Named& b : bad) {
        std::string error;
        EXPECT_FALSE(connect->callByName(b.name, b.args, error)) << b.name;
        EXPECT_FALSE(error.empty()) << b.name;
    }
    // The connection is offline here, where an accepted request reports success at once. Silence
    // therefore shows that none of the refused calls ran.
    EXPECT_TRUE(listener.heard.empty());
    std::string error;
    EXPECT_TRUE(connect->callByName("setMode", {"0"}, error)) << error;
    EXPECT_EQ(connect->getMode(), KEPConnect::kOnline);
    // A minus sign is accepted, so the number check is about form and not about range. With nobody
    // logged in the body carries guest id 0.
    EXPECT_TRUE(connect->callByName("reqBuyDress", {"-3"}, error)) << error;
    EXPECT_EQ(last().body, R"({"method":"guest","guest_id":0,"dress_id":-3})");
}

TEST_F(KEPConnectTest, SetModeResetsTheBaseUrl) {
    EXPECT_EQ(connect->getURL(), kServer);
    // Both 0 and 7 read back as kOnline, so callers can't tell from getMode which number was
    // passed.
    connect->setMode(7);
    EXPECT_EQ(connect->getMode(), KEPConnect::kOnline);
    EXPECT_EQ(connect->getURL(), kServer);
}

TEST_F(KEPConnectTest, GuestLoginChoosesCreationOrLoginByTheStoredId) {
    connect->setMode(0);
    // Stored ids 0 and 1 both stand for no guest yet: the request creates a player with the guest
    // token, and a stored 1 is set back to 0. From 77 on the table, the id itself is the login.
    struct Case {
        int stored;
        std::string url, body;
        int storedAfter;
    } cases[] = {
        {0, "http://game.test/createplayer.php", std::string(R"({"method":"guest","token":")") + kGuestToken + "\"}", 0},
        {1, "http://game.test/createplayer.php", std::string(R"({"method":"guest","token":")") + kGuestToken + "\"}", 0},
        {77, "http://game.test/login.php", R"({"method":"guest","guest_id":77})", 77},
    };
    for (const Case& c : cases) {
        UserDefault::instance().setIntegerForKey("guestId", c.stored);
        http.sent.clear();
        connect->reqLoginAsGuest();
        ASSERT_EQ(http.sent.size(), 1u);
        EXPECT_EQ(last().url, c.url) << c.stored;
        EXPECT_EQ(last().body, c.body) << c.stored;
        // The default of -1 tells a stored 0 from a key that is missing.
        EXPECT_EQ(UserDefault::instance().getIntegerForKey("guestId", -1), c.storedAfter);
        EXPECT_EQ(connect->getGuestId(), c.storedAfter);
    }
}

TEST_F(KEPConnectTest, GuestReplyStoresTheGuestAndPlayerIds) {
    connect->setMode(0);
    // The gold arrives as text and is read back as a number further down; the guest id arrives as
    // a number.
    receive("reqLoginAsGuest", R"({"code":200,"guest_id":9183,"player":{"player_id":"p-9183","gold":"50"}})");
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"success"}));
    EXPECT_EQ(connect->getGuestId(), 9183);
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("guestId"), 9183);
    EXPECT_EQ(UserDefault::instance().getStringForKey("guestPlayerId"), "p-9183");
    EXPECT_EQ(connect->getPlayerInt("gold"), 50);
    // A second object reads the file itself, so the ids must already be on disk and not only in
    // memory.
    UserDefault reloaded(dir.file("settings.txt"));
    EXPECT_EQ(reloaded.getIntegerForKey("guestId"), 9183) << "flushed";
    EXPECT_EQ(reloaded.getStringForKey("guestPlayerId"), "p-9183");
    // Another request's reply touches neither key.
    receive("reqUpdate", R"({"code":200,"guest_id":5,"player":{"player_id":"other"}})");
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("guestId"), 9183);
    EXPECT_EQ(UserDefault::instance().getStringForKey("guestPlayerId"), "p-9183");
}

// A refused login sends the re-login from within the reply, without a word to the listener. The
// outcome of that second request is what the listener hears, and it is not followed by a third.
TEST_F(KEPConnectTest, RefusedFacebookLoginIsFollowedByExactlyOneRelogin) {
    connect->setMode(0);
    // These two keys are what a guest's progress hangs on. The re-login passes the player id on
    // and then both keys are emptied.
    UserDefault::instance().setStringForKey("guestPlayerId", "p-55");
    UserDefault::instance().setIntegerForKey("guestId", 55);
    connect->reqLoginByFacebook("fb-token-1");
    http.reply(0, R"({"code":401,"err_msg":"unknown player"})");
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_TRUE(listener.heard.empty()) << "the listener hears of the second attempt only";
    EXPECT_EQ(last().url, "http://game.test/login.php");
    EXPECT_EQ(last().tag, "reqReloginByFacebook");
    EXPECT_EQ(last().body, R"({"method":"fb","player_id":"p-55","token":"fb-token-1"})");
    // The defaults differ from the expected values, so the keys must be present and emptied, not
    // just absent.
    EXPECT_EQ(UserDefault::instance().getStringForKey("guestPlayerId", "?"), "");
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("guestId", -1), 0);
    http.reply(1, R"({"code":500})");
    EXPECT_EQ(http.sent.size(), 2u) << "a refused re-login is not retried";
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"error: Request failed"}));

    // No guest player on the device: the re-login creates the Facebook player.
    connect->reqLoginByFacebook("fb-token-1");
    // The keys were emptied by the first round, so this re-login has no player id to send and goes
    // to createplayer.php.
    http.reply(2, R"({"code":0})");
    EXPECT_EQ(last().url, "http://game.test/createplayer.php");
    EXPECT_EQ(last().body, R"({"method":"fb","token":"fb-token-1"})");
    http.reply(3, R"({"code":200,"player":{"fbname":"Mika"}})");
    EXPECT_EQ(listener.heard.back(), "success");
    EXPECT_EQ(connect->getPlayerString("fbname"), "Mika");
}

TEST_F(KEPConnectTest, LeaderboardsNeedAFacebookPlayer) {
    connect->setMode(0);
    // Refused before anything is sent, even though the connection is online: the scene gets its
    // error at once.
    connect->reqLeaderboards(5);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"error: must login facebook"}));
    EXPECT_TRUE(http.sent.empty());
}

// One reply as the transport hands it over, with what the listener must hear and whether the scene
// changes.
struct Reply {
    const char* what;
    const char* tag;
    const char* body; ///< nullptr: the transport failed
    bool withListener;
    std::vector<std::string> heard;
    bool connectionError; ///< the connection-error scene replaces the stack
};

TEST_F(KEPConnectTest, ReceivePathByTagAndReply) {
    // The outcomes shared by many rows. A refusal with its own message is written out in its row.
    const std::vector<std::string> ok{"success"}, failed{"error: Request failed"}, none{};
    // Most tags need the number 200 as code; the text "200" fails. A Quillo purchase is judged by
    // its description instead, so code 200 with "Fail" is an error. Failures of reqVersion and
    // reqBuyItem leave the scene alone. The Quillo forms without code 200 need a listener: the
    // same reply that is a success with one leads to the connection-error scene with nobody
    // listening.
    const Reply cases[] = {
        {"version", "reqVersion", R"({"code":200,"version":2})", true, ok, false},
        {"code as text", "reqUpdate", R"({"code":"200"})", true, failed, true},
        {"no code", "reqUpdate", R"({"player":{"gold":"5"}})", true, failed, true},
        {"code 500", "reqStartMatch", R"({"code":500,"err_msg":"no"})", true, failed, true},
        {"not JSON", "reqUpdate", "<html>502</html>", true, failed, true},
        {"empty body", "reqEndMatch", "", true, failed, true},
        {"JSON array", "reqBuyDress", "[200]", true, failed, true},
        {"mistyped player", "reqUpdate", R"({"code":200,"player":{"gold":5}})", true, failed, true},
        {"mistyped records", "reqListDress", R"({"code":200,"dress":{"1":"100"}})", true, failed, true},
        {"version without listener", "reqVersion", "nonsense", false, none, false},
        {"version transport failure", "reqVersion", nullptr, true, failed, false},
        {"match transport failure", "reqStartMatch", nullptr, true, failed, true},
        {"no listener, failure", "reqUpdate", nullptr, false, none, true},
        {"Quillo login not JSON", "reqLoginByQuillo", "<html>", true, {"error: login failed"}, false},
        {"Quillo login not JSON, nobody", "reqLoginByQuillo", "<html>", false, none, false},
        {"Quillo login success form", "reqLoginByQuillo", R"({"code":1,"username":"mika","token":"qt"})", true, ok, false},
        {"Quillo login without code", "reqLoginByQuillo", R"({"username":"mika"})", true, ok, false},
        {"Quillo login mistyped", "reqLoginByQuillo", R"({"code":1,"username":5})", true, {"error: login failed"}, false},
        {"Quillo login, nobody", "reqLoginByQuillo", R"({"code":1,"username":"mika"})", false, none, true},
        {"Quillo login code 200", "reqLoginByQuillo", R"({"code":200,"player":{"gold":"3"}})", true, ok, false},
        {"Quillo registration", "reqRegisterByQuillo", R"({"code":1})", true, ok, false},
        {"Quillo registration not JSON", "reqRegisterByQuillo", "ok", true, failed, true},
        {"Quillo registration, nobody", "reqRegisterByQuillo", R"({"code":1})", false, none, true},
        {"Quillo purchase", "reqBuyItemQuillo", R"({"description":"Success"})", true, ok, false},
        {"Quillo purchase refused", "reqBuyItemQuillo", R"({"code":200,"description":"Fail","err_msg":"no funds"})",
         true, {"error: no funds"}, false},
        {"Quillo purchase, no description", "reqBuyItemQuillo", R"({"code":200})", true, {"error: "}, false},
        {"Quillo purchase mistyped", "reqBuyItemQuillo", R"({"description":["Success"]})", true, failed, true},
        {"Quillo purchase, nobody", "reqBuyItemQuillo", R"({"description":"Success"})", false, none, true},
        {"Quillo purchase, nobody, code 200", "reqBuyItemQuillo", R"({"code":200,"description":"x"})", false, none,
         false},
        // A coin credit that fails leaves the store on screen (the purchase is kept).
        {"coin credit refused", "reqBuyItem", R"({"code":402,"err_msg":"purchase not confirmed"})", true,
         {"error: purchase not confirmed"}, false},
        {"coin credit not JSON", "reqBuyItem", "<html>502</html>", true, failed, false},
        {"coin credit transport failure", "reqBuyItem", nullptr, true, failed, false},
    };
    for (const Reply& c : cases) {
        listener.heard.clear();
        log.clear();
        // Without the reset, a scene change begun by one row would still show in the next.
        Director::instance().reset();
        connect->setListener(c.withListener ? &listener : nullptr);
        if (c.body) {
            receive(c.tag, c.body);
        } else {
            // The third argument marks a failed transport, which differs from the row whose reply
            // arrived with an empty body.
            receive(c.tag, "", false);
        }
        EXPECT_EQ(listener.heard, c.heard) << c.what;
        EXPECT_EQ(Director::instance().isChangingScene(), c.connectionError) << c.what << ": connection-error scene";
        EXPECT_TRUE(logged("RECEIVE DATA...")) << c.what;
    }
    EXPECT_EQ(connect->getQuilloUsername(), "mika");
    EXPECT_EQ(connect->getQuilloToken(), "") << "the last Quillo login reply had no token";
    // Set by the first row; the failed version replies after it leave it as it was.
    EXPECT_TRUE(connect->isVersionUpdate());
}

TEST_F(KEPConnectTest, FailureLogLines) {
    receive("reqUpdate", "", false);
    for (const char* line : {"RECEIVE DATA...", "response failed", "error buffer: Connection refused", "connection error.."})
        EXPECT_TRUE(logged(line)) << line;
    log.clear();
    // Text that is not JSON appears twice: once as received and once behind the parse failure. A
    // body holding a secret therefore has to be masked in both places.
    receive("reqUpdate", "oops");
    for (const char* line : {"oops", "Read JSON fail!", "Buffer:oops", "connection error.."}) EXPECT_TRUE(logged(line)) << line;
    log.clear();
    receive("reqRegisterByQuillo", R"({"code":3})");
    EXPECT_TRUE(logged("REG SUCCESS"));
}

TEST_F(KEPConnectTest, NoLogLineCarriesALargeReply) {
    // The opening text is 20 bytes, which with 300000 brackets gives the 300020 the log must name.
    // The brackets never close, so the parser also has to refuse very deep nesting without failing
    // itself.
    receive("reqDressList", R"({"code":200,"dress":)" + std::string(300000, '['));
    EXPECT_TRUE(logged("Read JSON fail!"));
    EXPECT_TRUE(loggedAnywhere("(300020 bytes in all)"));
    // The log keeps the start of a reply and its full size, so a line may be somewhat longer than
    // the part it quotes but stays within this bound.
    for (const std::string& line : log.lines()) EXPECT_LE(line.size(), 1100u) << line.substr(0, 40);
}

// A reply is taken whole or not at all. One field of the wrong type keeps back the good ones
// beside it, so the store never shows half an update.
TEST_F(KEPConnectTest, AMalformedReplyStoresNothing) {
    connect->setMode(0);
    receive("reqUpdate", R"({"code":200,"player":{"gold":"5"},"chibi":{"1":{"wait_time":3}}})");
    const std::string before = connect->storeAsJson();
    // Gold and wait time are well formed and differ from the stored ones; only the pets list is of
    // the wrong type. Storing field by field would change the first two before the third is
    // refused.
    receive("reqUpdate", R"({"code":200,"player":{"gold":"9"},"chibi":{"1":{"wait_time":8}},"pets":[1]})");
    EXPECT_EQ(connect->storeAsJson(), before);
    // The player id is a number where text is expected. The guest id in the same reply must then
    // not be kept either, or the device would hold one without the other.
    receive("reqLoginAsGuest", R"({"code":200,"guest_id":66,"player":{"player_id":7}})");
    EXPECT_EQ(connect->getGuestId(), 0);
    EXPECT_FALSE(UserDefault::instance().hasKey("guestPlayerId"));
}

// The listener is looked up when the reply comes and not remembered with the request, so a scene
// that has taken over meanwhile hears the result.
TEST_F(KEPConnectTest, TheListenerSetWhenTheReplyArrivesHearsIt) {
    connect->setMode(0);
    RecordingListener second;
    connect->reqBuyDress(3);
    connect->setListener(&second);
    http.reply(0, R"({"code":200,"player":{"gold":"7"}})");
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(second.heard, (std::vector<std::string>{"success"}));

    connect->reqBuyDress(4);
    connect->setListener(nullptr);
    http.reply(1, R"({"code":200,"player":{"gold":"8"}})");
    EXPECT_EQ(second.heard.size(), 1u);
    EXPECT_EQ(connect->getPlayerInt("gold"), 8) << "the store is updated with nobody listening";
}

TEST_F(KEPConnectTest, ADestroyedListenerIsNeverCalled) {
    connect->setMode(0);
    auto doomed = std::make_unique<RecordingListener>();
    connect->setListener(doomed.get());
    connect->reqBuyDress(3);
    // Destroying the listener takes it off the connection, so the getter returns null and the
    // pending reply finds nobody to call.
    doomed.reset();
    EXPECT_EQ(connect->getListener(), nullptr);
    http.reply(0, R"({"code":200})"); // under ASan a call into the dead listener would fail here
    connect->setListener(&listener);
    { RecordingListener transient; } // destroying one that is not registered leaves the registered one
    EXPECT_EQ(connect->getListener(), &listener);
}

// Offline, replies are still stored, but these getters answer 0 until the mode is online. The same
// values then appear without another request.
TEST_F(KEPConnectTest, OfflineGettersReadZero) {
    receive("reqUpdate", R"({"code":200,"chibi":{"1":{"wait_time":30,"equipped_dress":4}}})");
    receive("reqListDress", R"({"code":200,"dress":{"4":{"cost":120}}})");
    EXPECT_EQ(connect->getChibiSleepTime(1), 0);
    EXPECT_EQ(connect->getChibiEquippedDress(1), 0);
    EXPECT_EQ(connect->getDressPrice(4), 0);
    connect->setMode(0);
    EXPECT_EQ(connect->getChibiSleepTime(1), 30);
    EXPECT_EQ(connect->getChibiEquippedDress(1), 4);
    EXPECT_EQ(connect->getDressPrice(4), 120);
    // One tick takes one second off the stored sleep time, from 30 to 29.
    connect->tick();
    EXPECT_EQ(connect->getChibiSleepTime(1), 29);
}

TEST_F(KEPConnectTest, SecretsStayOutOfTheLog) {
    connect->setMode(0);
    // With no stored id the login creates a player, and that is the request which carries the
    // guest token.
    UserDefault::instance().setIntegerForKey("guestId", 0);
    connect->reqLoginAsGuest();
    // Finding the start of the body in the log shows that it is logged with its token left out.
    // Without this, the search for secrets below would also pass if nothing were logged.
    EXPECT_TRUE(loggedAnywhere("POST:{\"method\":\"guest\",\"token\":"));
    connect->reqLoginByFacebook("fb-secret-token-xyz");
    EXPECT_TRUE(logged("REQUEST:http://game.test/login.php"));
    EXPECT_TRUE(loggedAnywhere("POST:\n{\"method\":\"fb\",\"token\":"));
    connect->reqBuyItem(1, "receipt-secret-abc");
    connect->reqBuyItemQuillo("mika", "quillo-secret-def", 1);
    connect->reqLoginByQuillo("mika", "password-secret");
    connect->reqRegisterByQuillo("mika", "password-secret", "m@x.y");
    receive("reqLoginByQuillo", R"({"code":1,"username":"mika","token":"quillo-reply-secret"})");
    receive("reqUpdate", R"({"token":"quillo-reply-secret"})"); // not JSON-readable as success: logged twice
    // The password's md5 is on the list too, because the Quillo login sends that digest as part of
    // its URL.
    for (const std::string& secret : {std::string(kGuestToken), std::string("fb-secret-token-xyz"),
                                     std::string("receipt-secret-abc"), std::string("quillo-secret-def"),
                                     std::string("password-secret"), md5("password-secret"),
                                     std::string("quillo-reply-secret")})
        EXPECT_FALSE(loggedAnywhere(secret)) << secret;
    // Only the log is masked; the token itself must arrive unchanged, since later purchases send
    // it.
    EXPECT_EQ(connect->getQuilloToken(), "quillo-reply-secret");
}

// The guest id is a guest's only credential and the player id hands a guest's progress
// over: both are sent, never logged, and the settings file keeping them is private.
TEST_F(KEPConnectTest, TheGuestAndPlayerIdsAreSentButNeverLogged) {
    const std::string guestId = "987654", playerId = "public-id-31337";
    connect->setMode(KEPConnect::kOnline);
    connect->reqLoginAsGuest();
    // The ids come from a server reply, so both the logging of replies and that of the requests
    // after it are covered.
    http.reply(0, R"({"code":200,"guest_id":987654,"player":{"player_id":"public-id-31337","gold":"5"}})");
    // Exactly read and write for the owner: the comparison fails on any further permission bit as
    // well as on a missing one.
    EXPECT_EQ(std::filesystem::status(dir.file("settings.txt")).permissions() & std::filesystem::perms::mask,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    connect->reqLoginAsGuest();
    connect->reqUpdate(1, 0, 1);
    connect->reqLoginByFacebook("fb-token-1");
    connect->reqReloginByFacebook();
    // In order: the first guest login, the login with the stored id, the update, the Facebook
    // login and the re-login. The indexes below count on this order.
    ASSERT_EQ(http.sent.size(), 5u);
    for (size_t i : {1, 2}) EXPECT_NE(http.sent[i].request.body.find(guestId), std::string::npos) << i;
    EXPECT_NE(http.sent[4].request.body.find(playerId), std::string::npos);
    for (const std::string& id : {guestId, playerId}) EXPECT_FALSE(loggedAnywhere(id)) << id;
}

// A purchase is written down when its request goes out and dropped only on an answer that settles
// it: credited, already used or not paid. An unknown player, a server failure, an unreadable body
// or no reply leaves it to be tried again.
TEST_F(KEPConnectTest, ACoinCreditIsKeptUntilTheServerItselfAnswers) {
    struct Case {
        const char* what;
        bool arrived;
        long status;
        const char* body;
        bool kept;
    } cases[] = {
        {"credited", true, 200, R"({"code":200,"description":"Success","player":{"gold":"95000"}})", false},
        {"refused as used", true, 409, R"({"code":409,"err_msg":"receipt already used"})", false},
        {"refused as unpaid", true, 402, R"({"code":402,"err_msg":"purchase not confirmed"})", false},
        {"unknown player", true, 404, R"({"code":404,"err_msg":"no such player"})", true},
        {"server failure", true, 500, R"({"code":500,"err_msg":"storage failure"})", true},
        {"a proxy's page", true, 502, "<html>bad gateway</html>", true},
        {"not JSON", true, 200, "Success", true},
        {"no reply", false, 0, "", true},
    };
    connect->setMode(KEPConnect::kOnline);
    for (const Case& c : cases) {
        http.sent.clear();
        // Made before the request and still sees the purchase, so it reads the shared list and not
        // a copy of its own.
        PendingPurchases pending;
        connect->reqBuyItem(3, "tx-3f2a");
        // Checked before any reply is given: a program that ends while waiting must still find the
        // purchase afterwards.
        ASSERT_EQ(pending.all(), (std::vector<PendingPurchases::Purchase>{{3, "tx-3f2a"}})) << c.what;
        HttpResponse response;
        response.tag = "reqBuyItem";
        response.succeeded = c.arrived;
        response.statusCode = c.status;
        response.body = c.body;
        // Calls the stored callback itself, because these cases need a status code and http.reply
        // takes only a body.
        http.sent.at(0).done(response);
        EXPECT_EQ(!pending.empty(), c.kept) << c.what;
        // Rows that keep their purchase would otherwise leave it in the list, and the next row
        // expects exactly one entry.
        pending.forget("tx-3f2a");
        Director::instance().reset();
    }
}

} // namespace
} // namespace engine::test
