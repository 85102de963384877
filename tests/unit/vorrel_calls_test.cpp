// The portal's calls as the portal reads them: the three bodies byte for byte (member order,
// the one blank of the registration body, escaping, the PHP-serialised products with byte
// lengths), the log copy without secrets, and every reply's failure table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/HttpClient.h"
#include "store/VorrelReply.h"
#include "store/VorrelRequest.h"
#include "support/LogCapture.h"

namespace {

using engine::HttpResponse;
using Kind = VorrelReply::Kind;
using Outcome = VorrelReply::Outcome;

// Neither value may be empty: the masking test searches for both, and an empty text would be found
// at position 0 of any string.
const VorrelRequest::Credentials kApp{"0123456789abcdef0123456.12345678", "fedcba9876543210fedcba9.87654321"};
// The opening that the expected bodies share. It repeats the two values of kApp and stops after a
// comma, so a case goes on from the _action member. Change a value in one place and the other has
// to follow.
const std::string kHead =
    R"({"app_id":"0123456789abcdef0123456.12345678","secret_key":"fedcba9876543210fedcba9.87654321",)";

// Comparing whole strings is what pins the member order and the single blank before the e-mail
// address; a check on parsed JSON would let both slip.
TEST(VorrelRequestTest, BodiesAreBuiltByteForByte) {
    struct Case {
        const char* name;
        VorrelRequest request;
        const char* tag;
        std::string body;
    };
    // The PHP text is itself a JSON string, so its quotes carry backslashes in the body, and those
    // do not count towards the lengths. For pack 3, chibiitem3 gives s:10 and "450k coin" gives
    // s:9, while quantity 1 and price 10 are plain integers. An empty referrer is still sent as a
    // member.
    const Case cases[] = {
        {"sign-in", VorrelRequest::signIn(kApp, "ada", "plum pie"), "SignIn",
         kHead + R"("_action":"sign_in","username":"ada","secret":"plum pie"})"},
        {"register, one blank after email", VorrelRequest::registerAccount(kApp, "", "ada", "ada@example.org", "pw"),
         "Register",
         kHead + R"("_action":"register","referrer_id":"","username":"ada","email": "ada@example.org","secret":"pw"})"},
        {"escaped user name", VorrelRequest::signIn(kApp, "a\"b\\c\nd\x01", "x"), "SignIn",
         kHead + R"("_action":"sign_in","username":"a\"b\\c\nd\u0001","secret":"x"})"},
        {"UTF-8 kept as bytes", VorrelRequest::signIn(kApp, "Zoë 🍑", "x"), "SignIn",
         kHead + "\"_action\":\"sign_in\",\"username\":\"Zoë 🍑\",\"secret\":\"x\"}"},
        {"pack 3", VorrelRequest::createTransaction(kApp, "500001", *coinpacks::find(3)), "CreateTransaction",
         kHead + R"("_action":"create_transaction","user_id":"500001","product_no":"a:1:{i:0;s:10:\"chibiitem3\";}",)"
                 R"("product_description":"a:1:{i:0;s:9:\"450k coin\";}","product_quantity":"a:1:{i:0;i:1;}",)"
                 R"("product_unit_price":"a:1:{i:0;i:10;}"})"},
        {"pack 5", VorrelRequest::createTransaction(kApp, "7", *coinpacks::find(5)), "CreateTransaction",
         kHead + R"("_action":"create_transaction","user_id":"7","product_no":"a:1:{i:0;s:10:\"chibiitem5\";}",)"
                 R"("product_description":"a:1:{i:0;s:10:\"1980k coin\";}","product_quantity":"a:1:{i:0;i:1;}",)"
                 R"("product_unit_price":"a:1:{i:0;i:40;}"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.tag(), c.tag) << c.name;
        EXPECT_EQ(c.request.body(), c.body) << c.name;
    }
}

TEST(VorrelRequestTest, PhpTextCountsBytesNotCharacters) {
    EXPECT_EQ(VorrelRequest::phpText("chibiitem3"), R"(a:1:{i:0;s:10:"chibiitem3";})");
    // Three characters but four bytes, since ë takes two in UTF-8.
    EXPECT_EQ(VorrelRequest::phpText("Zoë"), R"(a:1:{i:0;s:4:"Zoë";})");
    // Empty text still makes an entry, with length 0.
    EXPECT_EQ(VorrelRequest::phpText(""), R"(a:1:{i:0;s:0:"";})");
    // An integer carries neither a length nor quotes.
    EXPECT_EQ(VorrelRequest::phpInteger(2), "a:1:{i:0;i:2;}");
}

TEST(VorrelRequestTest, TheLogCopyMasksCredentialsAndPasswordOnly) {
    const VorrelRequest requests[] = {
        VorrelRequest::signIn(kApp, "ada", "plum-secret-77"),
        VorrelRequest::registerAccount(kApp, "ref-9", "ada", "ada@example.org", "plum-secret-77"),
    };
    for (const VorrelRequest& r : requests) {
        // The last value is spelt as std::string because a braced list in a range-based for needs
        // a single element type.
        for (const std::string& secret : {kApp.appId, kApp.secret, std::string("plum-secret-77")}) {
            EXPECT_EQ(r.logBody().find(secret), std::string::npos) << r.tag();
            // The body that is sent must hold the secret. Without this check the one above would
            // also pass for a secret that was never put in.
            EXPECT_NE(r.body().find(secret), std::string::npos) << r.tag();
        }
        // A log copy that blanked out everything would pass the checks above, so the user name has
        // to stay readable.
        EXPECT_NE(r.logBody().find("\"username\":\"ada\""), std::string::npos) << r.tag();
    }
}

// With arrived false the status argument is ignored in favour of 0 and the error text is filled
// in; the log test below expects that very text.
HttpResponse reply(const std::string& body, bool arrived = true, long status = 200) {
    HttpResponse r;
    r.succeeded = arrived;
    r.statusCode = arrived ? status : 0;
    r.body = body;
    r.error = arrived ? "" : "Connection refused";
    return r;
}

TEST(VorrelReplyTest, EachKindReadsItsFailureTable) {
    struct Case {
        const char* name;
        Kind kind;
        std::optional<HttpResponse> response; ///< none: the call could not be sent
        Outcome expected;
    };
    // A transport failure or HTTP 500 wins over the body, even one that reports success. Next
    // comes the JSON, which must be a complete object. The status has to be the text "100": the
    // number 100 counts as a refusal, although its message is still shown. A sign-in needs user_id
    // as text, and a transaction needs both "y" and an id, or it ends in "transaction fail".
    // Unreadable JSON reads "parsing error" for a transaction and "server error" for the other
    // kinds.
    const Case cases[] = {
        {"sign-in, nothing sent", Kind::SignIn, std::nullopt, {false, "no connection"}},
        {"sign-in, transport failure", Kind::SignIn, reply("", false), {false, "request failed"}},
        {"sign-in, HTTP 500", Kind::SignIn, reply(R"({"status":"100","user_id":"5"})", true, 500), {false, "request failed"}},
        {"sign-in, not JSON", Kind::SignIn, reply("<html>oops"), {false, "server error"}},
        {"sign-in, a JSON array", Kind::SignIn, reply("[1,2]"), {false, "server error"}},
        {"sign-in, cut short", Kind::SignIn, reply(R"({"status":"100","user_id":"5)"), {false, "server error"}},
        {"sign-in, success", Kind::SignIn, reply(R"({"status":"100","message":"hi","user_id":"500001"})"),
         {true, "hi", "500001"}},
        {"sign-in, numeric status", Kind::SignIn, reply(R"({"status":100,"message":"hi","user_id":"5"})"),
         {false, "hi"}},
        {"sign-in, refused", Kind::SignIn, reply(R"({"status":"203","message":"wrong username or password"})"),
         {false, "wrong username or password"}},
        {"sign-in, refused without message", Kind::SignIn, reply(R"({"status":"203","message":7})"),
         {false, "server error"}},
        {"sign-in, success without user id", Kind::SignIn, reply(R"({"status":"100","message":"hi","user_id":5})"),
         {false, "server error"}},
        {"register, not JSON", Kind::Register, reply("nope"), {false, "server error"}},
        {"register, success", Kind::Register, reply(R"({"status":"100","message":"account created","user_id":"9"})"),
         {true, "account created", "9"}},
        {"register, taken", Kind::Register, reply(R"({"status":"204","message":"username already taken"})"),
         {false, "username already taken"}},
        {"transaction, nothing sent", Kind::Transaction, std::nullopt, {false, "no connection"}},
        {"transaction, transport failure", Kind::Transaction, reply("", false), {false, "request failed"}},
        {"transaction, not JSON", Kind::Transaction, reply("{"), {false, "parsing error"}},
        {"transaction, created",
         Kind::Transaction,
         reply(R"({"status":"100","message":"ok","is_transaction_created":"y","transaction_id":"ab12"})"),
         {true, "ok", "", "ab12"}},
        {"transaction, not created", Kind::Transaction,
         reply(R"({"status":"100","message":"","is_transaction_created":"n","transaction_id":"ab12"})"),
         {false, "transaction fail"}},
        {"transaction, created without id", Kind::Transaction,
         reply(R"({"status":"100","is_transaction_created":"y"})"), {false, "transaction fail"}},
        {"transaction, numeric status", Kind::Transaction,
         reply(R"({"status":100,"message":"later","is_transaction_created":"y","transaction_id":"ab12"})"),
         {false, "later"}},
        {"transaction, unknown user", Kind::Transaction, reply(R"({"status":"205","message":"unknown user"})"),
         {false, "unknown user"}},
    };
    for (const Case& c : cases) {
        // A null pointer stands for a call that was not sent; otherwise the pointer leads into the
        // table row, which outlives the call.
        const Outcome got = VorrelReply::read(c.kind, c.response ? &*c.response : nullptr);
        EXPECT_EQ(got, c.expected) << c.name << ": " << got.text;
    }
}

TEST(VorrelReplyTest, FailuresAreLoggedInTheirFixedLines) {
    engine::test::LogCapture log;
    VorrelReply::read(Kind::SignIn, nullptr);
    // A call that was never sent leaves no line, unlike one that failed on its way.
    EXPECT_TRUE(log.lines().empty());
    const HttpResponse refused = reply("", false);
    VorrelReply::read(Kind::SignIn, &refused);
    // The inner parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"response failed", "error buffer: Connection refused"}));
    // Without this the next comparison would still see the two transport lines.
    log.clear();
    const HttpResponse html = reply("<html>");
    VorrelReply::read(Kind::Transaction, &html);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Read JSON fail!", "Buffer:<html>"}));
}

} // namespace
