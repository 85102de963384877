/*
 * Builds the JSON bodies of the portal calls as text, so that member order and blanks are exactly
 * what the code writes. Each factory begins with start(), chains its own members onto the result,
 * and hands the finished pair of strings to the private constructor. The two strings grow side by
 * side in Members, one to send and one to log, and differ only where a member was added through
 * secret().
 */
#include "store/VorrelRequest.h"

#include "base/Log.h"
#include "net/JsonBody.h"

namespace {

/// Members in the caller's order, "," between them and no blanks unless asked for.
class Members {
public:
    Members& text(std::string_view name, std::string_view value, bool blank = false) {
        return add(name, quoted(value), quoted(value), blank);
    }
    // The value is masked before it is quoted, so the mask sees the raw text and not its escapes.
    Members& secret(std::string_view name, std::string_view value) {
        return add(name, quoted(value), quoted(engine::maskSecret(std::string(value))), false);
    }
    std::string wire() const { return "{" + wire_ + "}"; }
    std::string logged() const { return "{" + logged_ + "}"; }

private:
    static std::string quoted(std::string_view value) { return "\"" + JsonBody::escape(value) + "\""; }
    Members& add(std::string_view name, const std::string& wire, const std::string& logged, bool blank) {
        const std::string key = quoted(name) + (blank ? ": " : ":");
        // Both strings gain a member together, so testing one is enough to place the comma in
        // both.
        if (!wire_.empty()) {
            wire_ += ',';
            logged_ += ',';
        }
        wire_ += key + wire;
        logged_ += key + logged;
        return *this;
    }
    std::string wire_;
    std::string logged_;
};

Members start(const VorrelRequest::Credentials& app, std::string_view action) {
    Members m;
    m.secret("app_id", app.appId).secret("secret_key", app.secret).text("_action", action);
    return m;
}

} // namespace

// The length is taken before text() escapes the result for JSON, because it must match what a
// reader sees after decoding. "abc" gives a:1:{i:0;s:3:"abc";}, and a two-byte UTF-8 letter counts
// as 2.
std::string VorrelRequest::phpText(std::string_view text) {
    return "a:1:{i:0;s:" + std::to_string(text.size()) + ":\"" + std::string(text) + "\";}";
}

std::string VorrelRequest::phpInteger(long long value) { return "a:1:{i:0;i:" + std::to_string(value) + ";}"; }

VorrelRequest VorrelRequest::signIn(const Credentials& app, std::string_view username, std::string_view password) {
    Members m = start(app, "sign_in");
    m.text("username", username).secret("secret", password);
    // The sent body comes before the logged one; both are strings, so the compiler would not
    // notice a swap that sends the mask and logs the password.
    return {kTagSignIn, m.wire(), m.logged()};
}

VorrelRequest VorrelRequest::registerAccount(const Credentials& app, std::string_view referrerId,
                                             std::string_view username, std::string_view email,
                                             std::string_view password) {
    Members m = start(app, "register");
    m.text("referrer_id", referrerId).text("username", username).text("email", email, true).secret("secret", password);
    return {kTagRegister, m.wire(), m.logged()};
}

VorrelRequest VorrelRequest::createTransaction(const Credentials& app, std::string_view userId,
                                               const coinpacks::CoinPack& pack) {
    Members m = start(app, "create_transaction");
    // The quantity is fixed at one pack, sent as a:1:{i:0;i:1;}.
    m.text("user_id", userId)
        .text("product_no", phpText(pack.productNo))
        .text("product_description", phpText(pack.description))
        .text("product_quantity", phpInteger(1))
        .text("product_unit_price", phpInteger(pack.pricePoints));
    return {kTagCreateTransaction, m.wire(), m.logged()};
}
