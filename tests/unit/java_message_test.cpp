// Messages from the Java layer read into what the bridge does with them: JSON by its "msg",
// text by the first phrase it holds, and the login data each one sets or clears.
#include <gtest/gtest.h>

#include <string>

#include "bridge/KEPJavaMessage.h"
#include "support/LogCapture.h"

namespace {

using Action = KEPJavaMessage::Action;
using Login = KEPJavaMessage::Login;

// Feeds raw messages to the reader and compares every field of the result, including those that
// must stay empty. A JSON object is judged by its message field alone, while anything else, even a
// JSON array, is searched as plain text for known phrases. The result is a plain value, so no
// state passes from one message to the next.
TEST(KEPJavaMessage, ReadsEachMessageIntoItsAction) {
    // Phrases win by the order they are checked in, not by their place in the text: "Buy fail! Buy
    // item 5" is a purchase of item 5, yet "IAP ready! Buy item 1" does nothing. An unknown item
    // such as item9 gives no action and item 0, but its token is still read. A token in a text
    // login is everything after the first colon, so "EAAB:x" keeps its own colon. A failed login
    // drops the access token it came with.
    struct Case {
        std::string message;
        Action action;
        Login login;
        int item;
        std::string text;        ///< Listener: what the listener hears
        std::string token;       ///< BuySuccess: the purchase token
        std::string accessToken; ///< Login Set / Token
    } cases[] = {
        {R"({"msg":"BUY SUCCESS","sku":"plumette.item3","token":"t-3"})", Action::BuySuccess, Login::Keep, 3, "", "t-3", ""},
        {R"({"msg":"BUY SUCCESS","sku":"plumette.item9","token":"t-9"})", Action::None, Login::Keep, 0, "", "t-9", ""},
        {R"({"msg":"BUY SUCCESS","sku":5,"token":["t"]})", Action::None, Login::Keep, 0, "", "", ""},
        {R"({"msg":"BUY FAIL"})", Action::BuyFail, Login::Keep, 0, "", "", ""},
        {R"({"msg":"LOGIN SUCCESS","userId":"7","userName":"Ada","accessToken":"EA"})", Action::Listener, Login::Set, 0,
         "LOGIN SUCCESS", "", "EA"},
        {R"({"msg":"LOGIN FAIL","accessToken":"EA"})", Action::Listener, Login::Clear, 0, "LOGIN FAIL", "", ""},
        {R"({"msg":"SHARE FAIL"})", Action::Listener, Login::Keep, 0, "SHARE FAIL", "", ""},
        {R"({"msg":"CONSUME ALL SUCCESS"})", Action::ConsumeOver, Login::Keep, 0, "", "", ""},
        {R"({"msg":"Buy item 2"})", Action::None, Login::Keep, 0, "", "", ""},
        {R"(["Buy item 2"])", Action::BuySuccess, Login::Keep, 2, "", "", ""},
        {"Login success:EAAB:x", Action::Listener, Login::Token, 0, "Login success:EAAB:x", "", "EAAB:x"},
        {"Login success", Action::Listener, Login::Keep, 0, "Login success", "", ""},
        {"IAP ready! Buy item 1", Action::None, Login::Keep, 0, "", "", ""},
        {"Buy fail! Buy item 5", Action::BuySuccess, Login::Keep, 5, "", "", ""},
        {"Buy fail!", Action::BuyFail, Login::Keep, 0, "", "", ""},
        {"Vorrel fail", Action::Vorrel, Login::Keep, 0, "", "", ""},
        {"\xff\xfe{\"msg\":\"BUY FAIL\"}", Action::Listener, Login::Keep, 0, "\xff\xfe{\"msg\":\"BUY FAIL\"}", "", ""},
    };
    engine::test::LogCapture log;
    for (const Case& c : cases) {
        const KEPJavaMessage m = KEPJavaMessage::read(c.message);
        EXPECT_EQ(m.action, c.action) << c.message;
        EXPECT_EQ(m.login, c.login) << c.message;
        EXPECT_EQ(m.item, c.item) << c.message;
        // For the message that starts with invalid bytes, the listener must receive the text
        // unchanged, byte for byte.
        EXPECT_EQ(m.text, c.text) << c.message;
        EXPECT_EQ(m.token, c.token) << c.message;
        EXPECT_EQ(m.accessToken, c.accessToken) << c.message;
    }
    EXPECT_TRUE(KEPJavaMessage::read("Vorrel success").vorrelOk);
    // This login has no access token, and the user's id and name must still be read.
    const KEPJavaMessage login = KEPJavaMessage::read(R"({"msg":"LOGIN SUCCESS","userId":"7","userName":"Ada"})");
    EXPECT_EQ(login.userId, "7");
    EXPECT_EQ(login.userName, "Ada");
}

} // namespace
