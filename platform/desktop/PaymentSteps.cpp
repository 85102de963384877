/*
 * Plays the player's part on a payment page: the step handler takes the page's URL from the watch,
 * fetches it with a GET, picks the form's target and transaction id out of the HTML and sends the
 * choice back with a POST. Both requests go through one helper that runs game frames until the
 * reply callback fires, so the game does not stand still meanwhile. The HTML is searched as plain
 * text for tags and double-quoted attributes. A failure at one stage ends the step with its
 * message, before the result line is printed.
 */
#include "PaymentSteps.h"

#include <chrono>
#include <optional>
#include <algorithm>
#include <cctype>
#include <vector>

#include "ScriptDriver.h"
#include "VorrelPaymentWatch.h"
#include "net/HttpClient.h"
#include "net/UrlEncoding.h"

namespace {

constexpr double kReplySeconds = 30; // wall-clock bound for one page load

std::string originOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    const size_t slash = url.find('/', scheme + 3);
    return slash == std::string::npos ? url : url.substr(0, slash);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

/// The opening tags `<name ...>` of the page, lower-cased.
std::vector<std::string> tagsNamed(const std::string& html, const std::string& name) {
    std::vector<std::string> tags;
    const std::string text = lower(html);
    const std::string open = "<" + name;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t after = at + open.size();
        // The name must end here: a search for form also hits formula, where the next character is
        // u, and skips it.
        if (after < text.size() && std::isalnum(static_cast<unsigned char>(text[after]))) continue;
        const size_t end = text.find('>', after);
        if (end == std::string::npos) break;
        // Cut from html and not from the lowered copy, so a transaction id keeps its case. The
        // offsets fit both because lowering changes no length.
        tags.push_back(html.substr(at, end - at + 1));
    }
    return tags;
}

/// The double-quoted value of attribute `name` in one tag.
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
    const std::string text = lower(tag);
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        // Whitespace must come before the name, so a search for name does not stop at data-name.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(text[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || text[i] != '"') continue;
        const size_t close = tag.find('"', i + 1);
        if (close == std::string::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

/// Loads one URL through the engine's client while the game keeps running.
ScriptDriver::Failure fetch(ScriptDriver& driver, engine::HttpRequest request, engine::HttpResponse& out) {
    bool done = false;
    engine::HttpClient::instance().send(std::move(request), [&](const engine::HttpResponse& r) {
        out = r;
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kReplySeconds);
    // The reply callback ends this loop by setting done; a reply that arrives in the last frame
    // before the deadline still counts, as done is tested first.
    while (!done) {
        if (std::chrono::steady_clock::now() >= deadline) return std::string("the payment page did not answer within 30 s");
        if (!driver.frame()) return std::string("the game stopped");
    }
    if (!out.succeeded) return "the payment page could not be loaded: " + out.error;
    if (out.statusCode != 200) return "the payment page answered status " + std::to_string(out.statusCode);
    return std::nullopt;
}

ScriptDriver::Failure pay(ScriptDriver& driver, std::ostream& out, VorrelPaymentWatch& watch, const ScriptStep& step) {
    const std::string choice = step.words.empty() ? "pay" : step.words[0];
    const std::string page = watch.page();
    if (page.empty()) return std::string("no Vorrel payment page is open");
    engine::HttpResponse loaded;
    if (auto failure = fetch(driver, {engine::HttpRequest::Method::Get, page, "", {}, "VorrelPage"}, loaded)) return failure;
    PaymentSteps::PaymentForm form;
    if (!PaymentSteps::readForm(loaded.body, page, choice, form))
        return "the payment page offers no form to " + choice;
    // The id is encoded because it comes from the page; choice needs no encoding, being one of the
    // two plain words the step's signature lists.
    engine::HttpRequest submit{engine::HttpRequest::Method::Post, form.action,
                               "transaction_id=" + UrlEncoding::formValue(form.transactionId) + "&choice=" + choice,
                               {"Content-Type: application/x-www-form-urlencoded"}, "VorrelPay"};
    engine::HttpResponse answered;
    if (auto failure = fetch(driver, std::move(submit), answered)) return failure;
    out << "vorrel: " << (choice == "pay" ? "paid" : "cancelled") << std::endl;
    return std::nullopt;
}

} // namespace

bool PaymentSteps::readForm(const std::string& html, const std::string& pageUrl, const std::string& choice,
                            PaymentForm& form) {
    const auto forms = tagsNamed(html, "form");
    if (forms.empty()) return false;
    const auto action = attribute(forms.front(), "action");
    if (!action || action->empty()) return false;
    const std::string origin = originOf(pageUrl);
    if ((*action)[0] == '/') form.action = origin + *action;
    else if (originOf(*action) == origin) form.action = *action;
    else return false; // the page's form never sends the player elsewhere

    bool hasChoice = false;
    // Cleared so that an id left in the caller's form from an earlier page cannot satisfy the
    // final test.
    form.transactionId.clear();
    for (const char* kind : {"input", "button"}) {
        for (const std::string& tag : tagsNamed(html, kind)) {
            const auto name = attribute(tag, "name");
            const auto value = attribute(tag, "value");
            // An optional without a value never equals a string, so tags lacking a name or value
            // simply do not match.
            if (name == "transaction_id" && value) form.transactionId = *value;
            if (name == "choice" && value == choice) hasChoice = true;
        }
    }
    return hasChoice && !form.transactionId.empty();
}

// The handler keeps references, so out and watch must live as long as the driver can run the step.
// The signature's range of 0 to 1 words makes the choice optional.
void PaymentSteps::addTo(ScriptDriver& driver, std::ostream& out, VorrelPaymentWatch& watch) {
    StepSignature choice{StepSignature::Args::Words, 0, 1, false, false, {"pay", "cancel"}, {}, "pay-vorrel [pay|cancel]"};
    driver.addStep("pay-vorrel", choice,
                   [&driver, &out, &watch](const ScriptStep& s) { return pay(driver, out, watch, s); });
}
