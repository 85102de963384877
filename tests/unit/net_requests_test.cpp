// The wire format of every request: method, path, tag and body byte for byte, the identity
// group, escaping, the end-of-match signature, percent-encoding, and secrets masked in the
// logged forms.
#include <gtest/gtest.h>

#include "bridge/Md5.h"
#include "net/JsonBody.h"
#include "net/KEPRequests.h"
#include "net/UrlEncoding.h"

namespace {

using Method = engine::HttpRequest::Method;
using Base = KEPRequestPlan::Base;

// The empty token is what makes this a guest: requests built with it carry the id 42 in the guest
// group instead of a token.
const KEPIdentity kGuest{"", 42};
const KEPIdentity kFacebook{"fb-access-token-1", 42}; // a token wins over the guest id
// Sent only when a guest is created: loginAsGuest(0, ...) puts it in the body, while
// loginAsGuest(42, ...) sends just the id.
const std::string kGuestToken = "0123456789abcdef0123456789abcdef";
// Goes into the hashed text only; no expected body below contains it.
const std::string kSalt = "salt-of-thirty-two-ascii-chars!!";
// Fixed so that the signature is reproducible. It is both hashed and sent in the body, whereas the
// salt is only hashed.
const std::string kNonce = "02468ACEGIKMOQSUWYacegikmoqsuwyz";

// One request next to the five parts it must consist of; the rows fill it in member order, so
// reordering members means reordering every row.
struct Case {
    const char* what;
    KEPRequestPlan plan;
    Method method;
    Base base;
    std::string path;
    std::string tag;
    // Empty for the Get requests, whose data, if there is any, sits in the path.
    std::string body;
};

// Hashes a signed text that the rows spell out by hand. Because it does not go through
// endMatchSignedText, a wrong order or separator there still shows up as a differing hash in the
// end-match rows.
std::string hashOf(const std::string& signedText) { return md5(signedText); }

TEST(KEPRequests, EveryRequestHasItsExactWireForm) {
    // Left without the closing brace on purpose: each row appends its own fields and then the
    // brace, so the identity group is pinned as the start of the body.
    const std::string G = R"({"method":"guest","guest_id":42)";
    const std::string F = R"({"method":"fb","token":"fb-access-token-1")";
    // Some rows fix details that are easy to break. A guest id of 0 or an empty player id switches
    // the path from /login.php to /createplayer.php. The nine chibi values are keyed from "1" and
    // sent as strings, and leaderboards sends its level as the string "23", while endMatch sends a
    // bare number. An offer of 0 is missing from the end-match body but still signed, as in
    // "-12345-0-". Quillo paths have no leading slash, unlike the game server's.
    const Case cases[] = {
        {"version", KEPRequests::version(), Method::Get, Base::GameServer, "/version.php", "reqVersion", ""},
        {"guest login", KEPRequests::loginAsGuest(42, kGuestToken), Method::Post, Base::GameServer, "/login.php",
         "reqLoginAsGuest", G + "}"},
        {"guest creation", KEPRequests::loginAsGuest(0, kGuestToken), Method::Post, Base::GameServer,
         "/createplayer.php", "reqLoginAsGuest", R"({"method":"guest","token":"0123456789abcdef0123456789abcdef"})"},
        {"facebook login", KEPRequests::loginByFacebook("fb-access-token-1"), Method::Post, Base::GameServer,
         "/login.php", "reqLoginByFacebook", F + "}"},
        {"re-login taking a guest over", KEPRequests::reloginByFacebook("p-17", "fb-access-token-1"), Method::Post,
         Base::GameServer, "/login.php", "reqReloginByFacebook",
         R"({"method":"fb","player_id":"p-17","token":"fb-access-token-1"})"},
        {"re-login creating", KEPRequests::reloginByFacebook("", "fb-access-token-1"), Method::Post, Base::GameServer,
         "/createplayer.php", "reqReloginByFacebook", F + "}"},
        {"dress list", KEPRequests::dressList(), Method::Get, Base::GameServer, "/listdress.php", "reqListDress", ""},
        {"update, guest", KEPRequests::update(kGuest, 3, 12), Method::Post, Base::GameServer, "/updateplayer.php",
         "reqUpdate", G + R"(,"chibi_id":3,"pet_id":12})"},
        {"update, facebook", KEPRequests::update(kFacebook, 3, 12), Method::Post, Base::GameServer,
         "/updateplayer.php", "reqUpdate", F + R"(,"chibi_id":3,"pet_id":12})"},
        {"update chibi", KEPRequests::updateChibi(kGuest, {0, 5, 10, 0, 30, 2, 7, 0, 1}), Method::Post,
         Base::GameServer, "/updatechibi.php", "reqUpdateChibi",
         G + R"(,"chibi":{"1":"0","2":"5","3":"10","4":"0","5":"30","6":"2","7":"7","8":"0","9":"1"}})"},
        {"buy dress", KEPRequests::buyDress(kFacebook, 14), Method::Post, Base::GameServer, "/updatedress.php",
         "reqBuyDress", F + R"(,"dress_id":14})"},
        {"buy item", KEPRequests::buyItem(kGuest, 3, "receipt-XYZ-123"), Method::Post, Base::GameServer,
         "/buyitem.php", "reqBuyItem", G + R"(,"buy_item":3,"store":"vorrelpay","receipt":"receipt-XYZ-123"})"},
        {"buy item, Quillo", KEPRequests::buyItemQuillo(kFacebook, "quillo-token-9", 2), Method::Post,
         Base::GameServer, "/buyitem.php", "reqBuyItemQuillo",
         F + R"(,"buy_item":2,"store":"quillo","quillo_token":"quillo-token-9"})"},
        {"start match", KEPRequests::startMatch(kGuest, 4, 21, 1, 0, 1, 0), Method::Post, Base::GameServer,
         "/startmatch.php", "reqStartMatch",
         G + R"(,"chibi_id":4,"pet_id":21,"use_powerup1":1,"use_powerup2":0,"use_powerup3":1,"use_powerup4":0})"},
        {"end match without offer", KEPRequests::endMatch(kGuest, {"win", 23, 13, 5, 12345, 0}, kSalt, kNonce),
         Method::Post, Base::GameServer, "/endmatch.php", "reqEndMatch",
         G + R"(,"pet_id":5,"result":"win","monster_id":23,"level_complete":13,"score":12345,"nonce":")" + kNonce +
             R"(","hash":")" + hashOf(kSalt + "-win-23-13-5-12345-0-" + kNonce) + "\"}"},
        {"end match with offer", KEPRequests::endMatch(kFacebook, {"lose", 7, 2, 1, -40, 2}, kSalt, kNonce),
         Method::Post, Base::GameServer, "/endmatch.php", "reqEndMatch",
         F + R"(,"pet_id":1,"result":"lose","monster_id":7,"level_complete":2,"score":-40,"one_time_offer":2,"nonce":")" +
             kNonce + R"(","hash":")" + hashOf(kSalt + "-lose-7-2-1--40-2-" + kNonce) + "\"}"},
        {"leaderboards", KEPRequests::leaderboards("fb-access-token-1", 23), Method::Post, Base::GameServer,
         "/highscore.php", "reqLeaderboards", F + R"(,"level_complete":"23"})"},
        {"Quillo login", KEPRequests::loginByQuillo("mi ka/..", "pass word"), Method::Get, Base::Quillo,
         "login/mi%20ka%2F%2E%2E/" + md5("pass word") + "/0/412", "reqLoginByQuillo", ""},
        {"Quillo registration", KEPRequests::registerByQuillo("a b", "p&w=+", "x@y.z"), Method::Post, Base::Quillo,
         "register_post/", "reqRegisterByQuillo", "username=a+b&password=p%26w%3D%2B&email=x%40y.z"},
    };
    // The checks are EXPECT, not ASSERT, so one run reports every differing part of every row; the
    // row's label tells them apart.
    for (const Case& c : cases) {
        EXPECT_EQ(c.plan.method, c.method) << c.what;
        EXPECT_EQ(c.plan.base, c.base) << c.what;
        EXPECT_EQ(c.plan.path, c.path) << c.what;
        EXPECT_EQ(c.plan.tag, c.tag) << c.what;
        // Compared as text, not as parsed JSON, so field order and number formatting count too.
        EXPECT_EQ(c.plan.body, c.body) << c.what;
    }
}

// The signed order is result, monster, level, pet, score, offer, which differs from the body,
// where the pet comes first. Changing one order must not change the other.
TEST(KEPRequests, SignedTextJoinsSaltValuesAndNonce) {
    EXPECT_EQ(KEPRequests::endMatchSignedText("S", {"win", 23, 13, 5, 12345, 0}, "N"), "S-win-23-13-5-12345-0-N");
    // Negative values keep their sign after the separator, which gives the double dashes: monster
    // -1 becomes "--1" and score -7 becomes "--7".
    EXPECT_EQ(KEPRequests::endMatchSignedText("S", {"lose", -1, 0, 0, -7, 1}, "N"), "S-lose--1-0-0--7-1-N");
}

TEST(KEPRequests, OneTimeOfferIsSentOnlyFromOne) {
    // Zero is the value for no offer, and a negative one is treated the same way: the field is
    // left out, not sent as 0.
    for (int offer : {-1, 0}) {
        auto plan = KEPRequests::endMatch(kGuest, {"lose", 1, 1, 1, 0, offer}, kSalt, kNonce);
        EXPECT_EQ(plan.body.find("one_time_offer"), std::string::npos) << offer;
    }
    // The comma in the searched text pins the value to exactly 1; without it a longer number
    // starting with 1 would match as well.
    EXPECT_NE(KEPRequests::endMatch(kGuest, {"lose", 1, 1, 1, 0, 1}, kSalt, kNonce).body.find(R"("one_time_offer":1,)"),
              std::string::npos);
}

TEST(KEPRequests, TextsAreEscaped) {
    // Covers each class of character: quote and backslash, a slash, the control characters with a
    // short escape, two without one, and a two-byte UTF-8 letter.
    const std::string raw = std::string("a\"b\\c/d\n\r\t\b\f") + '\x01' + '\x1f' + "\xc3\xa9";
    EXPECT_EQ(KEPRequests::loginByFacebook(raw).body,
              "{\"method\":\"fb\",\"token\":\"a\\\"b\\\\c/d\\n\\r\\t\\b\\f\\u0001\\u001f\xc3\xa9\"}");
    // Unescaped, this player id would end its string and close the object early; escaped, it stays
    // a single value.
    EXPECT_EQ(KEPRequests::reloginByFacebook("\"}", "t").body, R"({"method":"fb","player_id":"\"}","token":"t"})");
}

TEST(KEPRequests, SecretsNeverReachTheLoggedForms) {
    // Pairs a request with the text its logged forms must not contain. The guest rows use 987654
    // instead of 42, since a short number could also turn up inside another value.
    struct Secret {
        KEPRequestPlan plan;
        // For the Quillo login this is the MD5 of the password, because the hash is what the path
        // carries and it has to be masked as well.
        std::string secret;
    } cases[] = {
        {KEPRequests::loginByFacebook("fb-access-token-1"), "fb-access-token-1"},
        {KEPRequests::reloginByFacebook("p-17", "fb-access-token-1"), "fb-access-token-1"},
        {KEPRequests::reloginByFacebook("player-public-17", "t"), "player-public-17"},
        {KEPRequests::loginAsGuest(0, kGuestToken), kGuestToken},
        {KEPRequests::loginAsGuest(987654, kGuestToken), "987654"},
        {KEPRequests::startMatch({"", 987654}, 4, 21, 1, 0, 1, 0), "987654"},
        {KEPRequests::update(kFacebook, 1, 1), "fb-access-token-1"},
        {KEPRequests::buyItem(kGuest, 1, "receipt-XYZ-123"), "receipt-XYZ-123"},
        {KEPRequests::buyItemQuillo(kGuest, "quillo-token-9", 1), "quillo-token-9"},
        {KEPRequests::leaderboards("fb-access-token-1", 1), "fb-access-token-1"},
        {KEPRequests::loginByQuillo("mika", "pass word"), md5("pass word")},
        {KEPRequests::registerByQuillo("mika", "secret-password", "m@x.y"), "secret-password"},
    };
    for (const Secret& c : cases) {
        // Guards the two searches below: they would also pass for a request that masks nothing
        // because the secret was never in it.
        EXPECT_NE(c.plan.body + c.plan.path, c.plan.logBody + c.plan.logPath) << c.plan.tag << ": something is masked";
        EXPECT_EQ(c.plan.logBody.find(c.secret), std::string::npos) << c.plan.tag;
        // The path needs its own check, since the Quillo login has an empty body and carries its
        // secret there.
        EXPECT_EQ(c.plan.logPath.find(c.secret), std::string::npos) << c.plan.tag;
    }
    // Everything else is logged as sent.
    auto plan = KEPRequests::startMatch(kGuest, 4, 21, 1, 0, 1, 0);
    std::string unmasked = plan.logBody;
    // The mask is a quoted string of six stars, so 8 characters with its quotes, and it stands
    // where the bare number 42 was sent. If the mask were absent, find would give npos and replace
    // would throw, failing the test.
    unmasked.replace(unmasked.find(R"("******")"), 8, "42");
    // Equality after undoing one mask proves that the guest id was the only thing hidden.
    EXPECT_EQ(unmasked, plan.body);
}

// The two encoders differ in four characters. A space is %20 in a path segment but + in a form
// value; the dot and the star are escaped only in a segment, the tilde only in a form value.
// Escaping dots and slashes keeps "../x" a single segment, "%2E%2E%2Fx".
TEST(UrlEncoding, PathSegmentAndFormValue) {
    // One input with its expected result from each encoder; both work byte by byte, so é in UTF-8
    // gives two escapes, %C3%A9.
    struct Case {
        std::string in, segment, form;
    } cases[] = {
        {"Az09-_~", "Az09-_~", "Az09-_%7E"},
        {"a b", "a%20b", "a+b"},
        {"../x", "%2E%2E%2Fx", "..%2Fx"},
        {"?#&=+%*", "%3F%23%26%3D%2B%25%2A", "%3F%23%26%3D%2B%25*"},
        {"\xc3\xa9", "%C3%A9", "%C3%A9"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncoding::pathSegment(c.in), c.segment) << c.in;
        EXPECT_EQ(UrlEncoding::formValue(c.in), c.form) << c.in;
    }
}

TEST(JsonBody, NestedObjectsAndEmptyBody) {
    // A body without fields is still a valid JSON object, not an empty string.
    EXPECT_EQ(JsonBody().wire(), "{}");
    JsonBody inner;
    inner.secret("k", "very-secret-value");
    JsonBody outer;
    // The secret sits one level down, so the outer body has to carry both the plain and the masked
    // form of the inner one.
    outer.number("n", -3).object("o", inner);
    EXPECT_EQ(outer.wire(), R"({"n":-3,"o":{"k":"very-secret-value"}})");
    EXPECT_EQ(outer.logged().find("very-secret-value"), std::string::npos);
}

} // namespace
