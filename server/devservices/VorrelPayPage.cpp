/*
 * Renders the browser side of a payment and passes the player's choice on to the portal. The GET
 * route shows an open transaction as a form, the form posts the choice back, and the portal
 * decides whether it still applies. A separate status route reports the state as JSON. The page
 * keeps no payment state of its own, so each request asks the portal afresh.
 */
#include "VorrelPayPage.h"

#include "JsonReply.h"

namespace devservices {

namespace {

const char* const kStyle =
    "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
    "background:#fbeee6;font-family:'Trebuchet MS',Verdana,sans-serif;color:#5a3a30}"
    ".card{background:#fff;border-radius:18px;box-shadow:0 6px 24px rgba(169,108,91,.25);"
    "padding:28px 32px;width:320px;text-align:center}"
    "h1{margin:0 0 6px;font-size:22px;color:#a96c5b}"
    ".brand{font-size:13px;letter-spacing:2px;text-transform:uppercase;color:#c9a093;margin-bottom:18px}"
    ".product{font-size:20px;font-weight:bold;margin:8px 0}"
    ".price{font-size:34px;font-weight:bold;color:#a96c5b;margin:8px 0 4px}"
    ".user{font-size:14px;color:#8c6a60;margin-bottom:22px}"
    "button{display:block;width:100%;border:0;border-radius:24px;padding:13px;margin-top:10px;"
    "font-size:17px;font-weight:bold;cursor:pointer}"
    ".pay{background:#a96c5b;color:#fff}.cancel{background:#f1e2dc;color:#8c6a60}"
    "p{font-size:16px;line-height:1.4}";

// Meant for settled payments: anything other than Paid, Open included, reads as cancelled, so
// show() tests for Open first.
const char* settledText(VorrelPayment payment) {
    return payment == VorrelPayment::Paid ? "This payment was made already." : "This payment was cancelled.";
}

} // namespace

void VorrelPayPage::mount(const std::shared_ptr<VorrelPayPage>& page, httplib::Server& server, const std::string& base) {
    // Set before the routes exist, since show() writes it into the form. There is one action_ per
    // object, so mounting the same page under a second base would redirect the first one's form as
    // well.
    page->action_ = base + "/pay";
    server.Get(base + "/pay", [page](const httplib::Request& req, httplib::Response& res) { page->show(req, res); });
    server.Post(base + "/pay", [page](const httplib::Request& req, httplib::Response& res) { page->settle(req, res); });
    server.Get(base + "/pay/status",
               [page](const httplib::Request& req, httplib::Response& res) { page->status(req, res); });
}

// Goes over the input once, so the ampersands of entities already written to out are not escaped
// again, as repeated replacements over the whole string could do. Other bytes, including those of
// multi-byte UTF-8 characters, pass through unchanged.
std::string VorrelPayPage::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Reads from the POST body only, so a transaction_id in the query string has no effect on
// settle(). A missing field gives an empty string.
std::string VorrelPayPage::formValue(const httplib::Request& req, const std::string& name) {
    httplib::Params form;
    httplib::detail::parse_query_text(req.body, form);
    const auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

// The title is escaped here but inner is inserted as it stands, so callers must escape each
// outside value they build into it.
void VorrelPayPage::sendPage(httplib::Response& res, int status, const std::string& title, const std::string& inner) {
    res.status = status;
    res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>" +
                        escape(title) + "</title><style>" + kStyle + "</style></head><body><div class=\"card\">" +
                        "<div class=\"brand\">Vorrel Pay</div>" + inner + "</div></body></html>",
                    "text/html; charset=utf-8");
}

// Takes plain text for both arguments. The title is escaped here for the heading and again,
// separately, in sendPage() for the title element, so callers must not escape it themselves.
void VorrelPayPage::sendNotice(httplib::Response& res, int status, const std::string& title, const std::string& text) {
    sendPage(res, status, title, "<h1>" + escape(title) + "</h1><p>" + escape(text) + "</p>");
}

void VorrelPayPage::show(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.get_param_value("transaction_id");
    const auto view = portal_->paymentView(id);
    if (!view) return sendNotice(res, 404, "Unknown payment", "There is no such payment.");
    // A settled payment gets no form, so reloading the page after paying shows its outcome instead
    // of the buttons.
    if (view->payment != VorrelPayment::Open) return sendNotice(res, 409, "Payment settled", settledText(view->payment));
    // One string feeds both the price line and the button, so the two amounts agree.
    const std::string points = std::to_string(view->pricePoints);
    sendPage(res, 200, "Vorrel Pay",
             "<h1>Confirm your purchase</h1>"
             "<div class=\"product\">" + escape(view->description) + "</div>"
             "<div class=\"price\">" + points + " VP</div>"
             "<div class=\"user\">Paying as " + escape(view->userName) + "</div>"
             "<form method=\"post\" action=\"" + escape(action_) + "\">"
             "<input type=\"hidden\" name=\"transaction_id\" value=\"" + escape(id) + "\">"
             "<button class=\"pay\" type=\"submit\" name=\"choice\" value=\"pay\">Pay " + points + " VP</button>"
             "<button class=\"cancel\" type=\"submit\" name=\"choice\" value=\"cancel\">Cancel</button>"
             "</form>");
}

void VorrelPayPage::settle(const httplib::Request& req, httplib::Response& res) {
    const std::string choice = formValue(req, "choice");
    // Checked before the portal is asked, so a missing or misspelt choice leaves the transaction
    // as it was.
    if (choice != "pay" && choice != "cancel") return sendNotice(res, 400, "Payment", "Please choose Pay or Cancel.");
    const std::string id = formValue(req, "transaction_id");
    const VorrelPayment outcome = choice == "pay" ? VorrelPayment::Paid : VorrelPayment::Cancelled;
    // The state may have changed since the form was shown, so the portal's answer decides and not
    // the earlier view. If Pay is submitted twice, the first gets 200 and the second 409.
    switch (portal_->settle(id, outcome)) {
    case VorrelPortal::Settlement::Done:
        if (outcome == VorrelPayment::Paid)
            return sendNotice(res, 200, "Thank you", "Payment received. You can return to the game.");
        return sendNotice(res, 200, "Cancelled", "Payment cancelled.");
    case VorrelPortal::Settlement::Unknown: return sendNotice(res, 404, "Unknown payment", "There is no such payment.");
    case VorrelPortal::Settlement::AlreadySettled: {
        // settle() reports only that the payment was settled before, so a second lookup finds out
        // how. The outcome may differ from this request's choice: Cancel on a paid transaction
        // says it was paid.
        const auto view = portal_->paymentView(id);
        return sendNotice(res, 409, "Payment settled", settledText(view ? view->payment : outcome));
    }
    // Leaves the switch for the 500 reply below; the other cases return.
    case VorrelPortal::Settlement::StorageFailure: break;
    }
    sendNotice(res, 500, "Payment", "The payment could not be saved. Please try again.");
}

void VorrelPayPage::status(const httplib::Request& req, httplib::Response& res) {
    const auto view = portal_->paymentView(req.get_param_value("transaction_id"));
    if (!view) return JsonReply::send(res, {{"error", "unknown transaction"}}, 404);
    JsonReply::send(res, {{"state", paymentName(view->payment)}});
}

} // namespace devservices
