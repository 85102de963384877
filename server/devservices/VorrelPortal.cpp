/*
 * Answers the portal's JSON actions and keeps accounts and transactions in a store. A request is
 * parsed, its credentials are checked, and one action then runs under the mutex. A transaction is
 * created for a known user, settled as paid or cancelled, and, once paid, claimed a single time.
 * The payment page enters through paymentView() and settle(), which take the same mutex
 * themselves.
 */
#include "VorrelPortal.h"

#include "JsonReply.h"
#include "PhpArrayField.h"
#include "SecretHash.h"

namespace devservices {

namespace {
const char* kOk = "100";
const char* kBadApp = "201";
const char* kMalformed = "202";
const char* kBadLogin = "203";
const char* kTaken = "204";
const char* kUnknownUser = "205";
const char* kUnknownTransaction = "206";
const char* kNotClaimable = "207";
const char* kUnknownAction = "208";
const char* kCancelled = "209";
const char* kStorage = "210";
constexpr size_t kMaxUserName = 20;
constexpr long long kFirstUserId = 500001;
// One below the first id given to registered accounts, which keeps the development account apart
// from them.
constexpr const char* kDevelopmentUserId = "500000";
} // namespace

VorrelPortal::VorrelPortal(const DevServicesConfig& config)
    : appId_(config.vorrelAppId), secret_(config.vorrelSecret), store_(config.dataDir) {
    // Runs without the mutex, as no other thread can hold the object during construction.
    addDevelopmentAccount(config);
}

void VorrelPortal::addDevelopmentAccount(const DevServicesConfig& config) {
    // An existing account of this name is left alone, so a changed devUserPassword does not reach
    // an account that is already stored.
    if (config.devUserName.empty() || store_.accountByName(config.devUserName)) return;
    store_.addAccount({config.devUserName, kDevelopmentUserId, config.devUserName + "@localhost", "",
                       SecretHash::salted(config.devUserPassword)});
}

void VorrelPortal::mount(httplib::Server& server, const std::string& base) {
    auto handler = [self = shared_from_this()](const httplib::Request& req, httplib::Response& res) {
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
        // so takes the 400 branch along with arrays and plain numbers.
        const Json body = Json::parse(req.body, nullptr, false);
        if (!body.is_object()) {
            JsonReply::send(res, failure(kMalformed, "malformed request"), 400);
            return;
        }
        // Sent with the default HTTP 200 even when the action was refused; the "status" member
        // tells the client which it was.
        JsonReply::send(res, self->handle(body));
    };
    // Both spellings are registered because the route has to match the whole path.
    server.Post(base, handler);
    server.Post(base + "/", handler);
}

// A missing member and one of another type both read as empty: a username sent as the number 5
// counts as absent. The actions then refuse the empty value or fail to find it.
std::string VorrelPortal::text(const Json& body, const char* name) {
    const auto it = body.find(name);
    return (it != body.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

VorrelPortal::Json VorrelPortal::failure(const std::string& status, const std::string& message) {
    return {{"status", status}, {"message", message}};
}

bool VorrelPortal::credentialsValid(const Json& body) const {
    // Both compared in full so that a wrong id takes as long as a wrong secret.
    const bool idOk = SecretHash::equalConstantTime(text(body, "app_id"), appId_);
    const bool secretOk = SecretHash::equalConstantTime(text(body, "secret_key"), secret_);
    return idOk && secretOk;
}

VorrelPortal::Json VorrelPortal::handle(const Json& body) {
    if (!credentialsValid(body)) return failure(kBadApp, "invalid application credentials");
    const std::string action = text(body, "_action");
    // The actions below rely on this lock and take none themselves. std::mutex is not recursive,
    // so an action must not call paymentView() or settle().
    std::lock_guard<std::mutex> lock(mutex_);
    if (action == "sign_in") return signIn(body);
    if (action == "register") return registerAccount(body);
    if (action == "create_transaction") return createTransaction(body);
    if (action == "get_transaction") return getTransaction(body);
    if (action == "claim_transaction") return claimTransaction(body);
    if (action == "mark_paid") return markPaid(body);
    return failure(kUnknownAction, "unknown action");
}

VorrelPortal::Json VorrelPortal::signIn(const Json& body) {
    const auto account = store_.accountByName(text(body, "username"));
    // The secret is compared in the form it was sent, the same form registerAccount() hashes; both
    // must change together.
    if (!account || !SecretHash::matches(text(body, "secret"), account->passwordHash)) {
        return failure(kBadLogin, "wrong username or password");
    }
    return {{"status", kOk}, {"message", "welcome " + account->userName}, {"user_id", account->userId}};
}

VorrelPortal::Json VorrelPortal::registerAccount(const Json& body) {
    const std::string name = text(body, "username");
    const std::string email = text(body, "email");
    const std::string secret = text(body, "secret");
    if (name.empty() || name.size() > kMaxUserName || secret.empty() || email.find('@') == std::string::npos) {
        return failure(kMalformed, "username, email and password are required");
    }
    // The lock taken in handle() spans this test and the insertion, so two requests cannot both
    // register the name.
    if (store_.accountByName(name)) return failure(kTaken, "username already taken");
    const std::string userId = std::to_string(store_.nextUserId(kFirstUserId));
    if (!store_.addAccount({name, userId, email, text(body, "referrer_id"), SecretHash::salted(secret)})) {
        return failure(kStorage, "storage failure");
    }
    return {{"status", kOk}, {"message", "account created"}, {"user_id", userId}};
}

VorrelPortal::Json VorrelPortal::createTransaction(const Json& body) {
    const std::string userId = text(body, "user_id");
    if (!store_.accountById(userId)) return failure(kUnknownUser, "unknown user");
    // Each product member arrives as a PHP array inside a JSON string; a missing one reads as
    // empty text and fails to parse.
    const auto productNo = PhpArrayField::text(text(body, "product_no"));
    const auto description = PhpArrayField::text(text(body, "product_description"));
    const auto quantity = PhpArrayField::integer(text(body, "product_quantity"));
    const auto price = PhpArrayField::integer(text(body, "product_unit_price"));
    // The description may be empty but the product number may not, and quantity and price start at
    // 1.
    if (!productNo || productNo->empty() || !description || !quantity || *quantity < 1 || !price || *price < 1) {
        return failure(kMalformed, "malformed product");
    }
    const std::string id = SecretHash::randomHex(16);
    // An empty id means the random generator failed; it is refused before anything is stored under
    // it.
    if (id.empty() || !store_.putTransaction(id, {userId, *productNo, *description, *quantity, *price})) {
        return failure(kStorage, "storage failure");
    }
    return {{"status", kOk}, {"message", "transaction created"}, {"is_transaction_created", "y"},
            {"transaction_id", id}};
}

// Shared by the get, claim and mark-paid replies. Numbers go out as strings, and the price is per
// unit: 3 items at 50 give "3" and "50", not 150.
VorrelPortal::Json VorrelPortal::transactionJson(const std::string& id, const VorrelTransaction& t) {
    return {{"status", kOk},
            {"message", ""},
            {"transaction_id", id},
            {"user_id", t.userId},
            {"product_no", t.productNo},
            {"product_description", t.description},
            {"product_quantity", std::to_string(t.quantity)},
            {"product_unit_price", std::to_string(t.unitPrice)},
            {"state", paymentName(t.payment)},
            {"paid", t.paid() ? "y" : "n"},
            {"cancelled", t.payment == VorrelPayment::Cancelled ? "y" : "n"},
            {"claimed", t.claimed ? "y" : "n"}};
}

VorrelPortal::Json VorrelPortal::getTransaction(const Json& body) {
    const std::string id = text(body, "transaction_id");
    const auto t = store_.transaction(id);
    if (!t) return failure(kUnknownTransaction, "unknown transaction");
    return transactionJson(id, *t);
}

VorrelPortal::Json VorrelPortal::claimTransaction(const Json& body) {
    const std::string id = text(body, "transaction_id");
    auto t = store_.transaction(id);
    if (!t) return failure(kUnknownTransaction, "unknown transaction");
    if (t->payment == VorrelPayment::Cancelled) return failure(kCancelled, "cancelled");
    // Cancelled payments have been answered above, so this separates unpaid from already claimed.
    // The first claim of a paid transaction succeeds and a repeat gets 207, so goods granted on
    // success are granted once.
    if (!t->paid() || t->claimed) return failure(kNotClaimable, t->paid() ? "already claimed" : "not paid");
    t->claimed = true;
    // Success is reported only after the claim is saved; the reply then shows claimed as "y".
    if (!store_.putTransaction(id, *t)) return failure(kStorage, "storage failure");
    return transactionJson(id, *t);
}

VorrelPortal::Json VorrelPortal::markPaid(const Json& body) {
    const std::string id = text(body, "transaction_id");
    auto t = store_.transaction(id);
    if (!t) return failure(kUnknownTransaction, "unknown transaction");
    if (t->payment == VorrelPayment::Cancelled) return failure(kCancelled, "cancelled");
    // A transaction that is already paid skips the write and still gets a success reply, so the
    // call can be repeated.
    if (!t->paid()) {
        t->payment = VorrelPayment::Paid;
        if (!store_.putTransaction(id, *t)) return failure(kStorage, "storage failure");
    }
    return transactionJson(id, *t);
}

std::optional<VorrelPortal::PaymentView> VorrelPortal::paymentView(const std::string& transactionId) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto t = store_.transaction(transactionId);
    if (!t) return std::nullopt;
    const auto account = store_.accountById(t->userId);
    // The total is worked out here: quantity 3 at unit price 50 shows as 150. If the account is
    // not found, the user id stands in for the name.
    return PaymentView{t->description, t->quantity * t->unitPrice, account ? account->userName : t->userId, t->payment};
}

VorrelPortal::Settlement VorrelPortal::settle(const std::string& transactionId, VorrelPayment outcome) {
    // Covers the test for Open and the write, so of two simultaneous choices one settles the
    // payment and the other gets AlreadySettled.
    std::lock_guard<std::mutex> lock(mutex_);
    auto t = store_.transaction(transactionId);
    if (!t) return Settlement::Unknown;
    if (t->payment != VorrelPayment::Open) return Settlement::AlreadySettled;
    t->payment = outcome;
    return store_.putTransaction(transactionId, *t) ? Settlement::Done : Settlement::StorageFailure;
}

} // namespace devservices
