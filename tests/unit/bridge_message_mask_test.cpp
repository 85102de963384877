// The log form of messages crossing the Java bridge: secrets masked in JSON and in text,
// and JSON nested deeper than the log walks refused as a whole, also on a 1 MiB stack.
#include <gtest/gtest.h>

#include <string>

#include "bridge/KEPMessageMask.h"
#include "support/SmallStack.h"

namespace {

/// An object whose member "a" holds `levels` nested arrays around `inner`.
std::string nested(int levels, const std::string& inner = "") {
    return R"({"msg":"SHARE SUCCESS","a":)" + std::string(size_t(levels), '[') + inner + std::string(size_t(levels), ']') + "}";
}

TEST(KEPMessageMask, SecretsAreMaskedAndTooDeepMessagesAreNotLogged) {
    struct Case {
        const char* what;
        std::string message;
        const char* secret; ///< must not appear in the log form
        bool tooDeep;
    } cases[] = {
        {"JSON token", R"({"msg":"BUY SUCCESS","token":"purchase-token-1"})", "purchase-token-1", false},
        {"text access token", R"(not json "accessToken":"EAAB-text-token")", "EAAB-text-token", false},
        {"login text", "Login success:EAAB-login-token", "EAAB-login-token", false},
        {"deepest walked level", nested(30, R"({"token":"deep-token-30"})"), "deep-token-30", false},
        {"one level too deep", nested(31, R"({"token":"deep-token-31"})"), "deep-token-31", true},
        {"3500 levels", nested(3500), "", true},
    };
    for (const Case& c : cases) {
        const std::string logged = KEPMessageMask::forLog(c.message);
        if (*c.secret) {
            EXPECT_EQ(logged.find(c.secret), std::string::npos) << c.what << ": " << logged;
        }
        EXPECT_EQ(logged == KEPMessageMask::kTooDeep, c.tooDeep) << c.what << ": " << logged.substr(0, 200);
    }
    const std::string plain = R"({"msg":"SHARE SUCCESS","n":[1,[2]]})";
    EXPECT_EQ(KEPMessageMask::forLog(plain), plain) << "nothing to mask: the same JSON";
}

// A 7 KB message once took one stack frame per level in the mask and again in the dump.
TEST(KEPMessageMask, ADeepMessageFitsARenderThreadStack) {
    const std::string deep = nested(3500, R"({"token":"deep-token"})");
    std::string logged;
    engine::test::runOnSmallStack([&] { logged = KEPMessageMask::forLog(deep); });
    EXPECT_EQ(logged, KEPMessageMask::kTooDeep);
}

} // namespace
