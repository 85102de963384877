// The driver's reading of a Vorrel payment page's form: what a player's browser would send.
#include <gtest/gtest.h>

#include "PaymentSteps.h"

namespace {

// Actions in the forms are resolved against this address. A path such as "/dev/vorrel/pay" takes
// over its scheme, host and port and loses the transaction_id query.
const char* const kPage = "http://127.0.0.1:8380/dev/vorrel/pay?transaction_id=ab12";

TEST(PaymentFormTest, ReadsOnlyAFormThatStaysOnThePortalAndOffersTheChoice) {
    // The tag is written in upper case, so tag names have to match in any case. Both buttons are
    // named "choice", so only the value tells pay from cancel.
    const std::string good = R"(<html><body><h1>Pay</h1>
        <FORM method="post" action="/dev/vorrel/pay">
          <input type="hidden" name="transaction_id" value="ab12">
          <button type="submit" name="choice" value="pay">Pay 10 VP</button>
          <button type="submit" name="choice" value="cancel">Cancel</button>
        </FORM></body></html>)";
    struct Case {
        const char* what;
        std::string html;
        const char* choice;
        bool read;
        // Compared only when the form is to be read; the empty string in the refused rows is never
        // looked at.
        const char* action;
    } cases[] = {
        {"pay", good, "pay", true, "http://127.0.0.1:8380/dev/vorrel/pay"},
        {"cancel", good, "cancel", true, "http://127.0.0.1:8380/dev/vorrel/pay"},
        {"absolute action, same origin",
         R"(<form action="http://127.0.0.1:8380/pay"><input name="transaction_id" value="x"><button name="choice" value="pay">)",
         "pay", true, "http://127.0.0.1:8380/pay"},
        {"another origin",
         R"(<form action="http://evil.test/pay"><input name="transaction_id" value="x"><button name="choice" value="pay">)",
         "pay", false, ""},
        {"no form", R"(<p>Payment received.</p>)", "pay", false, ""},
        {"no such choice", R"(<form action="/p"><input name="transaction_id" value="x"></form>)", "pay", false, ""},
        {"no transaction",
         R"(<form action="/p"><button name="choice" value="pay"></button></form>)", "pay", false, ""},
        {"cut short", R"(<form action="/p"><input name="transaction_id" value="x)", "pay", false, ""},
    };
    for (const Case& c : cases) {
        // A new form for each case, so that an action left by an earlier row can't satisfy a later
        // one.
        PaymentSteps::PaymentForm form;
        EXPECT_EQ(PaymentSteps::readForm(c.html, kPage, c.choice, form), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(form.action, c.action) << c.what;
        }
    }
}

} // namespace
