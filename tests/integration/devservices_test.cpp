// The outside-service stand-ins on a real server: the payment portal's accounts,
// transactions, payment page and saved state, the second portal's login and registration,
// and the graph API's token check, friends and pictures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DevServices.h"
#include "integration/TestServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

const devservices::DevServicesConfig kDefaults{};
// Reads kDefaults, so it must stay below it: objects like these in one source file are initialised
// in the order they are declared.
const std::string kAppId = kDefaults.vorrelAppId;
const std::string kSecret = kDefaults.vorrelSecret;

/// A portal action on the server behind client, with the default credentials.
json vorrelAt(httplib::Client& client, json body, const std::string& appId = kAppId,
              const std::string& secret = kSecret) {
    json full = {{"app_id", appId}, {"secret_key", secret}};
    // update() overwrites existing keys, so a body that held app_id or secret_key itself would win
    // over the arguments.
    full.update(body);
    const auto res = client.Post("/dev/vorrel/", full.dump(), "application/json");
    // Gives null JSON, on which value() throws, so a test that expects a portal status fails here
    // instead of comparing with a default. Refusals read through this helper therefore arrive with
    // HTTP 200 and their code in "status".
    if (!res || res->status != 200) return json();
    return json::parse(res->body, nullptr, false);
}

// Builds a one-element array in PHP's serialize format, where the number before the text is its
// length in bytes: "chibiitem3" becomes a:1:{i:0;s:10:"chibiitem3";}. The value goes in unescaped,
// as the length alone marks where it ends.
std::string textArray(const std::string& value) {
    return "a:1:{i:0;s:" + std::to_string(value.size()) + ":\"" + value + "\";}";
}

/// A transaction of userId for pack 3 with that description; its id.
std::string createAt(httplib::Client& client, const std::string& userId, const std::string& description = "450k coin") {
    // Quantity and unit price are serialised as integers (i:1 and i:10) and so carry no length,
    // unlike the two texts. A reply without a transaction_id gives an empty id, which callers can
    // check.
    return vorrelAt(client, {{"_action", "create_transaction"}, {"user_id", userId},
                             {"product_no", textArray("chibiitem3")}, {"product_description", textArray(description)},
                             {"product_quantity", "a:1:{i:0;i:1;}"}, {"product_unit_price", "a:1:{i:0;i:10;}"}})
        .value("transaction_id", "");
}

// Returns the user id, or an empty string for any status but 100, so a test that needs the exact
// refusal code calls vorrelAt instead.
std::string signInAt(httplib::Client& client, const std::string& name, const std::string& secret) {
    const json reply = vorrelAt(client, {{"_action", "sign_in"}, {"username", name}, {"secret", secret}});
    return reply.value("status", "") == "100" ? reply.value("user_id", "") : "";
}

/// Pays or cancels on the payment page: the status and the page.
std::pair<int, std::string> settleAt(httplib::Client& client, const std::string& id, const std::string& choice) {
    // The form is joined without percent-encoding, so id and choice must not contain characters
    // such as & or %.
    const auto res = client.Post("/dev/vorrel/pay", "transaction_id=" + id + "&choice=" + choice,
                                 "application/x-www-form-urlencoded");
    // Status 0 stands for no reply at all, which no expected HTTP status can match.
    if (!res) return {0, ""};
    return {res->status, res->body};
}

/// The status route's "state", or "" with HTTP 404.
std::string stateAt(httplib::Client& client, const std::string& id) {
    const auto res = client.Get(("/dev/vorrel/pay/status?transaction_id=" + id).c_str());
    if (!res) return "no answer";
    const json body = json::parse(res->body, nullptr, false);
    // A 404 counts as an unknown transaction only if its body is JSON with an "error" key. A 404
    // from a route that is not mounted falls through and comes back as "HTTP 404", so the two
    // cannot be confused.
    if (res->status == 404 && body.contains("error")) return "";
    return res->status == 200 ? body.value("state", "no state") : "HTTP " + std::to_string(res->status);
}

// Gives each test a server and portal of its own, so accounts and transactions made in one test
// are not expected by another. A derived fixture changes the deployment by overriding config()
// alone.
class DevServicesTest : public ::testing::Test {
protected:
    // config() is called here and not in a constructor, because a virtual call made while the base
    // is being constructed would not reach a derived fixture's override.
    void SetUp() override {
        devservices::mountDevServices(server_.routes(), config());
        ASSERT_TRUE(server_.start());
        client_ = std::make_unique<httplib::Client>(server_.url(""));
    }
    virtual devservices::DevServicesConfig config() const { return {}; }

    json vorrel(json body, const std::string& appId = kAppId, const std::string& secret = kSecret) {
        return vorrelAt(*client_, std::move(body), appId, secret);
    }
    // Returns the new user's id, or an empty string when the portal refuses, for example because
    // the name is taken.
    std::string registerVorrel(const std::string& name, const std::string& secret) {
        const json reply = vorrel({{"_action", "register"}, {"referrer_id", ""}, {"username", name},
                                   {"email", name + "@example.org"}, {"secret", secret}});
        return reply.value("status", "") == "100" ? reply.value("user_id", "") : "";
    }
    // Unlike createAt, it sends productNo and price exactly as given, already serialised, and
    // returns the whole reply, so tests can send malformed arrays and read the refusal code.
    json createTransaction(const std::string& userId, const std::string& productNo, const std::string& price) {
        return vorrel({{"_action", "create_transaction"}, {"user_id", userId}, {"product_no", productNo},
                       {"product_description", textArray("450k coin")}, {"product_quantity", "a:1:{i:0;i:1;}"},
                       {"product_unit_price", price}});
    }
    json transactionAction(const char* action, const std::string& id) {
        return vorrel({{"_action", action}, {"transaction_id", id}});
    }
    // The form goes out as it is, so callers percent-encode the values themselves.
    httplib::Result postForm(const std::string& path, const std::string& form) {
        return client_->Post(path.c_str(), form, "application/x-www-form-urlencoded");
    }
    // Doubles as a status check: any other status gives null JSON, which fails is_object() and
    // makes value() throw.
    json getJson(const std::string& path, int expectedStatus) {
        const auto res = client_->Get(path.c_str());
        if (!res || res->status != expectedStatus) return json();
        return json::parse(res->body, nullptr, false);
    }

    // Declared before the client, so it is destroyed after it; the server's destructor then stops
    // and joins the listener with the client already gone.
    engine::test::TestServer server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(DevServicesTest, VorrelRefusesWrongApplicationCredentials) {
    struct Case {
        std::string appId;
        std::string secret;
    };
    // Each half is wrong once while the other is right, then both are empty, so neither the id nor
    // the secret is enough alone.
    for (const Case& c : {Case{kAppId, "wrong"}, Case{"other-app", kSecret}, Case{"", ""}}) {
        const json reply = vorrel({{"_action", "register"}, {"username", "mallory"}, {"email", "m@example.org"},
                                   {"secret", "pw"}},
                                  c.appId, c.secret);
        EXPECT_EQ(reply.value("status", ""), "201") << c.appId;
    }
    // This shows something because a name can be registered only once: had a refused call stored
    // "mallory", the result would be an empty id.
    EXPECT_NE(registerVorrel("mallory", "pw"), "") << "refused calls created no account";
}

TEST_F(DevServicesTest, VorrelSignsInOnlyWithTheRegisteredPassword) {
    const std::string userId = registerVorrel("ada", "plum-secret");
    ASSERT_NE(userId, "");
    EXPECT_EQ(registerVorrel("ada", "another"), "") << "a user name is registered once";
    struct Case {
        const char* name;
        const char* secret;
        const char* status;
    };
    // The near misses are a password that differs only in the case of its last letter, an empty
    // one, and ada's password under a name nobody registered. An unknown name and a wrong password
    // get the same 203, so the reply does not tell which was wrong.
    for (const Case& c : {Case{"ada", "plum-secret", "100"}, Case{"ada", "plum-secreT", "203"},
                          Case{"ada", "", "203"}, Case{"bruno", "plum-secret", "203"},
                          Case{"plumette", "plumette", "100"}, Case{"plumette", "plum", "203"}}) {
        const json reply = vorrel({{"_action", "sign_in"}, {"username", c.name}, {"secret", c.secret}});
        EXPECT_EQ(reply.value("status", ""), c.status) << c.name << " / " << c.secret;
        // Only ada's id is known from her registration; for the development account the status
        // alone is compared.
        if (std::string(c.status) == "100" && std::string(c.name) == "ada") {
            EXPECT_EQ(reply.value("user_id", ""), userId);
        }
    }
}

TEST_F(DevServicesTest, VorrelTransactionIsCreditedOnceAfterItIsPaid) {
    const std::string userId = registerVorrel("chloe", "fern");
    // Sent in serialised form, while get_transaction below returns the plain values "chibiitem3"
    // and "10", so the portal unwraps the arrays. The price comes back as a string, not a number.
    const json created = createTransaction(userId, "a:1:{i:0;s:10:\"chibiitem3\";}", "a:1:{i:0;i:10;}");
    ASSERT_EQ(created.value("status", ""), "100");
    EXPECT_EQ(created.value("is_transaction_created", ""), "y");
    const std::string id = created.value("transaction_id", "");
    ASSERT_NE(id, "");

    const json seen = transactionAction("get_transaction", id);
    EXPECT_EQ(seen.value("user_id", ""), userId);
    EXPECT_EQ(seen.value("product_no", ""), "chibiitem3");
    EXPECT_EQ(seen.value("product_unit_price", ""), "10");
    EXPECT_EQ(seen.value("paid", ""), "n");

    // 207 covers both cases in which there is nothing to credit: before the payment here, and
    // after the first successful claim below.
    EXPECT_EQ(transactionAction("claim_transaction", id).value("status", ""), "207") << "not paid yet";
    // Pays through the portal's action instead of the payment page; the status route must then
    // report "paid" just the same.
    EXPECT_EQ(transactionAction("mark_paid", id).value("paid", ""), "y");
    EXPECT_EQ(stateAt(*client_, id), "paid");
    EXPECT_EQ(transactionAction("claim_transaction", id).value("status", ""), "100");
    EXPECT_EQ(transactionAction("claim_transaction", id).value("status", ""), "207") << "credited twice";
    // An id the portal never gave out has a code of its own, 206, so a caller can tell it from an
    // unpaid transaction.
    EXPECT_EQ(transactionAction("get_transaction", "0123").value("status", ""), "206");
}

TEST_F(DevServicesTest, VorrelRefusesMalformedTransactions) {
    const std::string userId = registerVorrel("dario", "moss");
    struct Case {
        std::string user;
        std::string productNo;
        std::string price;
        const char* status;
    };
    // Each refused row departs from the valid last row in one field: a product number with a wrong
    // length or not serialised at all, a price of zero or not a number, or a user the portal does
    // not know. The last row passing shows that the other fields were not the cause.
    const Case cases[] = {
        {userId, "a:1:{i:0;s:9:\"chibiitem3\";}", "a:1:{i:0;i:10;}", "202"}, // wrong byte length
        {userId, "chibiitem3", "a:1:{i:0;i:10;}", "202"},
        {userId, textArray("chibiitem3"), "a:1:{i:0;i:0;}", "202"},
        {userId, textArray("chibiitem3"), "a:1:{i:0;i:x;}", "202"},
        {"999", textArray("chibiitem3"), "a:1:{i:0;i:10;}", "205"},
        {userId, textArray("chibiitem3"), "a:1:{i:0;i:10;}", "100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(createTransaction(c.user, c.productNo, c.price).value("status", ""), c.status)
            << c.productNo << " " << c.price;
    }
}

TEST_F(DevServicesTest, VorrelAnswersMalformedBodiesWithAnError) {
    // Text that is not JSON, JSON that is not an object, and an object cut short. They are posted
    // directly because vorrelAt builds a valid object itself and drops the body of any reply other
    // than 200.
    for (const char* body : {"not json", "[1,2]", "{\"app_id\":"}) {
        const auto res = client_->Post("/dev/vorrel/", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << body;
        EXPECT_EQ(json::parse(res->body, nullptr, false).value("status", ""), "202") << body;
    }
    // A well-formed body with an unknown action is refused differently: vorrelAt reads only HTTP
    // 200 replies, so the 208 comes in a normal answer and not with a 400.
    EXPECT_EQ(vorrel({{"_action", "drop_tables"}}).value("status", ""), "208");
}

TEST_F(DevServicesTest, PaymentPageShowsTheTransactionEscaped) {
    const std::string userId = signInAt(*client_, "plumette", "plumette");
    ASSERT_NE(userId, "") << "the development account";
    // The description holds all five characters that matter in HTML text and attributes: both
    // angle brackets, both kinds of quote and the ampersand. createAt counts its length on the raw
    // text, so the escaping expected below has to happen when the page is written.
    const std::string id = createAt(*client_, userId, "<b>\"450k\" & 'coin'</b>");
    ASSERT_NE(id, "");
    const auto res = client_->Get(("/dev/vorrel/pay?transaction_id=" + id).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // A prefix match, so a charset after the media type is allowed.
    EXPECT_EQ(res->get_header_value("Content-Type").rfind("text/html", 0), 0u);
    const std::string& page = res->body;
    // Beside the escaped text, these fragments pin down what the form needs in order to work: the
    // post target, the hidden id that tells the portal which transaction is meant, and the two
    // choice values that settleAt sends.
    for (const std::string& part :
         {std::string("&lt;b&gt;&quot;450k&quot; &amp; &#39;coin&#39;&lt;/b&gt;"), std::string("10 VP"),
          std::string("plumette"), std::string(R"(<form method="post" action="/dev/vorrel/pay">)"),
          R"(<input type="hidden" name="transaction_id" value=")" + id + "\">",
          std::string(R"(name="choice" value="pay">Pay 10 VP</button>)"),
          std::string(R"(name="choice" value="cancel">Cancel</button>)")}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
    // Searches the whole page, so the page's own markup must not use a bare b element either.
    EXPECT_EQ(page.find("<b>"), std::string::npos) << "the description is shown as text";
}

TEST_F(DevServicesTest, PaymentPageSettlesATransactionOnce) {
    const std::string userId = signInAt(*client_, "plumette", "plumette");
    const struct {
        const char* choice;
        const char* other;
        const char* says;
        const char* state;
    } cases[] = {
        {"pay", "cancel", "Payment received. You can return to the game.", "paid"},
        {"cancel", "pay", "Payment cancelled.", "cancelled"},
    };
    for (const auto& c : cases) {
        const std::string id = createAt(*client_, userId);
        EXPECT_EQ(stateAt(*client_, id), "open") << c.choice;
        const auto settled = settleAt(*client_, id, c.choice);
        EXPECT_EQ(settled.first, 200) << c.choice;
        EXPECT_NE(settled.second.find(c.says), std::string::npos) << settled.second;
        EXPECT_EQ(stateAt(*client_, id), c.state) << c.choice;
        // Repeating the same choice is refused just like switching to the other one, and neither
        // attempt may change the state. A double click on Pay thus gets 200 and then 409.
        for (const char* again : {c.choice, c.other}) {
            EXPECT_EQ(settleAt(*client_, id, again).first, 409) << c.choice << " then " << again;
            EXPECT_EQ(stateAt(*client_, id), c.state) << c.choice << " then " << again;
        }
        const auto page = client_->Get(("/dev/vorrel/pay?transaction_id=" + id).c_str());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 409) << "a settled payment offers no buttons";
        // The action API must report the same state as the status route, as both describe one
        // transaction.
        EXPECT_EQ(transactionAction("get_transaction", id).value("state", ""), c.state);
    }
    const std::string cancelled = createAt(*client_, userId);
    ASSERT_EQ(settleAt(*client_, cancelled, "cancel").first, 200);
    // A cancelled transaction answers 209 to both actions, where an unpaid or already claimed one
    // answers 207 to a claim, so callers can tell final from not yet.
    EXPECT_EQ(transactionAction("mark_paid", cancelled).value("status", ""), "209");
    EXPECT_EQ(transactionAction("claim_transaction", cancelled).value("status", ""), "209");
    EXPECT_EQ(stateAt(*client_, cancelled), "cancelled") << "a cancelled payment is never paid";
}

TEST_F(DevServicesTest, PaymentPageRefusesUnknownTransactionsAndOtherChoices) {
    const std::string id = createAt(*client_, signInAt(*client_, "plumette", "plumette"));
    // An empty id is treated as an unknown transaction (404), not as a bad request. For stateAt
    // the empty result also means that the 404 carried a JSON error.
    for (const std::string& unknown : {std::string("0123abcd"), std::string("")}) {
        const auto page = client_->Get(("/dev/vorrel/pay?transaction_id=" + unknown).c_str());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 404) << unknown;
        EXPECT_EQ(settleAt(*client_, unknown, "pay").first, 404) << unknown;
        EXPECT_EQ(stateAt(*client_, unknown), "") << unknown;
    }
    // Choices are matched exactly, including case, and a bad one gets 400 even though the
    // transaction exists. The check below shows that none of the three settled it.
    for (const char* choice : {"", "paid", "PAY"}) EXPECT_EQ(settleAt(*client_, id, choice).first, 400) << choice;
    EXPECT_EQ(stateAt(*client_, id), "open");
}

// The portal's accounts and transactions are kept in the data directory: a server started
// again on it finds them, and passwords are there only as salted hashes.
TEST(DevServicesStateTest, PortalStateSurvivesARestartWithTheSameDataDir) {
    // Declared first, so the directory is removed last, after the servers that use it are
    // destroyed.
    engine::test::TempDir dir;
    devservices::DevServicesConfig config;
    config.dataDir = dir.path();
    std::string userId, paid, open;
    {
        // The inner scope ends this server's life: its destructor stops and joins the listener
        // before the second server is mounted on the same directory. Only the ids are carried out.
        engine::test::TestServer first;
        devservices::mountDevServices(first.routes(), config);
        ASSERT_TRUE(first.start());
        httplib::Client client(first.url(""));
        userId = vorrelAt(client, {{"_action", "register"}, {"referrer_id", ""}, {"username", "ada"},
                                   {"email", "ada@example.org"}, {"secret", "plum-secret-42"}})
                     .value("user_id", "");
        ASSERT_NE(userId, "");
        paid = createAt(client, userId);
        open = createAt(client, userId);
        // One transaction is paid and the other left open, so the restart has to bring back two
        // different states and not just the rows.
        ASSERT_EQ(settleAt(client, paid, "pay").first, 200);
    }
    engine::test::TestServer again;
    devservices::mountDevServices(again.routes(), config);
    ASSERT_TRUE(again.start());
    httplib::Client client(again.url(""));
    EXPECT_EQ(signInAt(client, "ada", "plum-secret-42"), userId);
    EXPECT_EQ(stateAt(client, paid), "paid");
    EXPECT_EQ(stateAt(client, open), "open");
    // Paid but not yet claimed before the restart, so the one credit must still be available
    // afterwards.
    EXPECT_EQ(vorrelAt(client, {{"_action", "claim_transaction"}, {"transaction_id", paid}}).value("status", ""), "100");
    const std::string next = vorrelAt(client, {{"_action", "register"}, {"referrer_id", ""}, {"username", "bruno"},
                                               {"email", "b@example.org"}, {"secret", "pip"}})
                                 .value("user_id", "");
    EXPECT_NE(next, "");
    EXPECT_NE(next, userId) << "user ids are not given out twice";
    // The log file is searched as well as the database, because in SQLite's write-ahead mode
    // recent writes may be only in the -wal file until a checkpoint.
    for (const char* file : {"vorrel-standin.db", "vorrel-standin.db-wal"})
        EXPECT_EQ(dir.read(file).find("plum-secret-42"), std::string::npos) << file;
}

TEST(DevServicesStateTest, AnUnreadableStateFileIsSetAsideAndThePortalStartsEmpty) {
    engine::test::TempDir dir;
    // Written before the mount, so the portal meets a file of the expected name whose content is
    // no database.
    dir.write("vorrel-standin.db", "this is not a database, just forty-odd bytes of text");
    devservices::DevServicesConfig config;
    config.dataDir = dir.path();
    engine::test::TestServer server;
    devservices::mountDevServices(server.routes(), config);
    ASSERT_TRUE(server.start());
    httplib::Client client(server.url(""));
    EXPECT_NE(signInAt(client, "plumette", "plumette"), "") << "the development account is there again";
    EXPECT_EQ(stateAt(client, "any"), "");
    // The full text is compared, so the old file must be kept unchanged under the new name and not
    // emptied or rewritten.
    EXPECT_EQ(dir.read("vorrel-standin.db.corrupt"), "this is not a database, just forty-odd bytes of text");
}

class DevServicesConfiguredTest : public DevServicesTest {
protected:
    // The inherited SetUp mounts the services with these values, while vorrel() still sends the
    // default credentials unless told otherwise.
    devservices::DevServicesConfig config() const override { return {"deployed-app", "deployed-secret", ""}; }
};

TEST_F(DevServicesConfiguredTest, VorrelUsesTheConfiguredCredentials) {
    const json args = {{"_action", "get_transaction"}, {"transaction_id", "x"}};
    EXPECT_EQ(vorrel(args).value("status", ""), "201") << "the default credentials are refused";
    // 206 is the answer for an unknown transaction, so the request got past the credential check
    // and as far as looking up "x".
    EXPECT_EQ(vorrel(args, "deployed-app", "deployed-secret").value("status", ""), "206");
}

TEST_F(DevServicesTest, QuilloRegistersLogsInAndConfirmsItsToken) {
    // The values are percent-encoded: %20 makes the name "ada p", and %26 keeps the ampersand
    // inside the password "s&cret", where a bare one would end the field.
    auto reg = postForm("/dev/quillo/register_post/", "username=ada%20p&password=s%26cret&email=ada%40example.org");
    ASSERT_TRUE(reg);
    const json registered = json::parse(reg->body, nullptr, false);
    ASSERT_TRUE(registered.is_object());
    // The default of 200 makes a reply without any code fail as well, so the field has to be
    // present.
    EXPECT_NE(registered.value("code", 200), 200) << "the client reads a code other than 200 as success";

    const std::string md5 = "693df8b97d1354fb195c7162d4440fd5"; // MD5 of "s&cret"
    const json login = getJson("/dev/quillo/login/ada%20p/" + md5 + "/0/412", 200);
    ASSERT_TRUE(login.is_object());
    EXPECT_NE(login.value("code", 200), 200);
    EXPECT_EQ(login.value("username", ""), "ada p");
    const std::string token = login.value("token", "");
    ASSERT_NE(token, "");

    auto check = postForm("/dev/quillo/check_token/", "token=" + token);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->status, 200);
    EXPECT_EQ(json::parse(check->body, nullptr, false).value("username", ""), "ada p");
    // One character added to a valid token must be enough for a 404, so a match on the beginning
    // alone would fail this test.
    auto forged = postForm("/dev/quillo/check_token/", "token=" + token + "0");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 404);
}

TEST_F(DevServicesTest, QuilloRefusesWrongLoginsAndBadRegistrations) {
    ASSERT_TRUE(postForm("/dev/quillo/register_post/", "username=bruno&password=pip&email=b%40example.org"));
    const std::string md5OfPip = "62ad1c2a46c5298f3e2c95d3babf8d0c";
    const std::string md5OfPop = "b21afc54fb48d153c19101658f4a2a48";
    // Shows first that the right hash works, so the refusals below come from the changed name or
    // hash and not from the form of the path.
    EXPECT_TRUE(getJson("/dev/quillo/login/bruno/" + md5OfPip + "/0/412", 200).is_object());
    for (const std::string& path : {"/dev/quillo/login/bruno/" + md5OfPop + "/0/412",
                                    "/dev/quillo/login/nobody/" + md5OfPip + "/0/412"}) {
        // Fetched directly, because getJson gives null JSON for an unexpected status, and null is
        // not the discarded value that marks text that failed to parse.
        const auto res = client_->Get(path.c_str());
        ASSERT_TRUE(res);
        EXPECT_TRUE(json::parse(res->body, nullptr, false).is_discarded()) << "a refusal is not JSON: " << path;
    }
    // In order: a name already taken, an empty name, an address without an @, and a name with an
    // encoded slash. A login carries the name as one path segment, which a slash would split.
    for (const char* form : {"username=bruno&password=x&email=b%40example.org", "username=&password=x&email=c%40d",
                             "username=eve&password=x&email=nomail", "username=a%2Fb&password=x&email=c%40d"}) {
        const auto res = postForm("/dev/quillo/register_post/", form);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << form;
        EXPECT_TRUE(json::parse(res->body, nullptr, false).is_discarded()) << form;
    }
}

TEST_F(DevServicesTest, GraphChecksTokensOfTheDevelopmentUsers) {
    struct Case {
        const char* token;
        const char* id;
        const char* name;
    };
    for (const Case& c : {Case{"plumette-dev-token-ada", "100001", "Ada Plum"},
                          Case{"plumette-dev-token-bruno", "100002", "Bruno Pip"},
                          Case{"plumette-dev-token-chloe", "100003", "Chloe Fern"},
                          Case{"plumette-dev-token-dario", "100004", "Dario Moss"}}) {
        // The same token must give the same user with and without the version segment in the path.
        for (const char* prefix : {"/dev/graph/me", "/dev/graph/v2.2/me"}) {
            const json me = getJson(std::string(prefix) + "?access_token=" + c.token, 200);
            EXPECT_EQ(me.value("id", ""), c.id) << prefix;
            EXPECT_EQ(me.value("name", ""), c.name) << prefix;
        }
    }
    // A token one letter short, an empty one and no parameter at all get the same answer, so a
    // partial match does not count.
    for (const char* bad : {"?access_token=plumette-dev-token-ad", "?access_token=", ""}) {
        const json refused = getJson(std::string("/dev/graph/me") + bad, 400);
        EXPECT_EQ(refused["error"].value("code", 0), 190) << bad;
    }
}

TEST_F(DevServicesTest, GraphFriendsAreTheOtherDevelopmentUsers) {
    const json friends = getJson("/dev/graph/me/friends?access_token=plumette-dev-token-bruno", 200);
    std::vector<std::string> ids;
    for (const json& f : friends["data"]) ids.push_back(f.value("id", ""));
    // Comparing vectors checks the order too: the ids ascend, and bruno's own 100002 is left out.
    EXPECT_EQ(ids, (std::vector<std::string>{"100001", "100003", "100004"}));
    EXPECT_TRUE(getJson("/dev/graph/me/friends?access_token=nope", 400).is_object());
}

TEST_F(DevServicesTest, GraphPictureLocationLeadsToAPng) {
    const json location =
        getJson("/dev/graph/v2.2/100003/picture?type=large&redirect=false&width=64&height=64", 200);
    const std::string url = location["data"].value("url", "");
    const std::string origin = server_.url("");
    // Must hold before the origin is cut off below: client_ takes a path, and substr would cut at
    // the wrong place in a URL with another origin.
    ASSERT_EQ(url.rfind(origin, 0), 0u) << url;
    EXPECT_EQ(url.substr(url.size() - 4), ".png") << "the client names the file after the extension";

    const auto picture = client_->Get(url.substr(origin.size()).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    const std::string& png = picture->body;
    // 33 bytes are the 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum). Stopping here on a shorter body keeps the substr offsets below in range.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Bytes 16 to 23 hold width and height as big-endian 32-bit numbers, and 0x40 is 64, the size
    // asked for. The explicit length 8 is needed because the literal starts with a zero byte,
    // which would otherwise end the string at once.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x40\0\0\0\x40", 8)) << "64 x 64";
    // The closing chunk has no data, so it is 12 bytes long: length, type and checksum of 4 each.
    // Its type therefore starts 8 bytes from the end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");

    const auto other = client_->Get("/dev/graph/pictures/100001.png");
    ASSERT_TRUE(other);
    EXPECT_NE(other->body, png) << "each user has a picture of their own";
    // An unknown user gives 404 on both routes: with a JSON error where the location is asked for,
    // and as a plain status check for the image itself.
    EXPECT_EQ(getJson("/dev/graph/v2.2/999/picture?redirect=false", 404)["error"].value("code", 0), 100);
    const auto missing = client_->Get("/dev/graph/pictures/999.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

} // namespace
