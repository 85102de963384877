// The driver step `pay-vorrel [pay|cancel]`: does what a player does on the Vorrel payment
// page that the game opened: loads the page being watched, checks it offers that choice and
// submits its form (pay by default). The payment watch then reports the result to the game
// as on a phone. Prints "vorrel: paid" or "vorrel: cancelled"; the transaction id is never
// printed.
#pragma once

#include <ostream>
#include <string>

class ScriptDriver;
class VorrelPaymentWatch;

namespace PaymentSteps {

/// What a payment page's form sends: where to and the transaction id it carries.
struct PaymentForm {
    std::string action;        ///< absolute URL the form posts to
    std::string transactionId; ///< the hidden transaction_id field
};

/// Reads the form of a payment page loaded from `pageUrl`; false when the page has no
/// form with a transaction id and a button for `choice`, or posts to another origin.
bool readForm(const std::string& html, const std::string& pageUrl, const std::string& choice, PaymentForm& form);

/// Registers the step on `driver`; its output goes to `out`.
void addTo(ScriptDriver& driver, std::ostream& out, VorrelPaymentWatch& watch);

} // namespace PaymentSteps
