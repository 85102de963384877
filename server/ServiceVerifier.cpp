/*
 * Answers payment and Facebook questions by sending HTTP requests to the configured services and
 * reading the JSON that comes back. A purchase takes two calls: paymentStatus asks about the
 * proof, and claimPayment then takes the payment. The Facebook calls build a graph URL from the
 * token and fetch it through getJson. A connection failure or an unreadable reply ends as a
 * refusal, no user or an empty list, so callers get no separate error.
 */
#include "server/ServiceVerifier.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "net/UrlEncoding.h"
#include "server/BodyReader.h"

using Json = nlohmann::json;

namespace {

constexpr time_t kConnectSeconds = 2;
constexpr time_t kReadSeconds = 5;

/// "http://host:port/path" as its origin and its path.
struct Url {
    std::string origin, path;
};

Url split(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (slash == std::string::npos) return {url, "/"};
    return {url.substr(0, slash), url.substr(slash)};
}

httplib::Client clientFor(const std::string& origin) {
    httplib::Client client(origin);
    client.set_connection_timeout(kConnectSeconds);
    client.set_read_timeout(kReadSeconds);
    return client;
}

std::optional<Json> getJson(const std::string& url) {
    const Url u = split(url);
    auto client = clientFor(u.origin);
    const auto res = client.Get(u.path);
    if (!res || res->status != 200) return std::nullopt;
    return BodyReader::object(res->body);
}

std::string graphPath(const std::string& graph, const std::string& what, const std::string& token) {
    return graph + "/" + what + "?access_token=" + UrlEncoding::formValue(token);
}

/// A portal transaction that pays for exactly one of pack at its price, and is paid.
bool paysFor(const Json& transaction, const coinpacks::CoinPack& pack) {
    // Text that is not found reads as empty, so a transaction without a paid member fails while
    // one without a cancelled member can still pass.
    const auto text = [&](const char* name) { return BodyReader::text(transaction, name).value_or(""); };
    return text("product_no") == pack.productNo && text("product_quantity") == "1" &&
           text("product_unit_price") == std::to_string(pack.pricePoints) && text("paid") == "y" &&
           text("cancelled") != "y";
}

} // namespace

void ServiceUrls::pointAtStandIns(const std::string& origin) {
    vorrel = origin + "/dev/vorrel/";
    quillo = origin + "/dev/quillo/";
    graph = origin + "/dev/graph";
}

PaymentStatus ServiceVerifier::paymentStatus(const std::string& store, const std::string& proof,
                                             const coinpacks::CoinPack& pack) {
    if (store == "vorrelpay") return vorrelStatus(proof, pack);
    // A Quillo token is confirmed or not; the receipt record keeps it to one credit.
    if (store == "quillo") return quilloKnows(proof) ? PaymentStatus::Claimable : PaymentStatus::Refused;
    return PaymentStatus::Refused;
}

bool ServiceVerifier::claimPayment(const std::string& store, const std::string& proof, const coinpacks::CoinPack& pack) {
    if (store == "vorrelpay") return vorrelClaim(proof, pack);
    // Quillo has no claim step here, so this is true without looking at the token; paymentStatus
    // must have accepted it first.
    return store == "quillo";
}

PaymentStatus ServiceVerifier::vorrelStatus(const std::string& transactionId, const coinpacks::CoinPack& pack) {
    const auto seen = vorrelAction("get_transaction", transactionId);
    // The pack is checked before the claim, so a claimed transaction for another product, price or
    // quantity is Refused, not Claimed.
    if (!seen || !paysFor(*seen, pack)) return PaymentStatus::Refused;
    return BodyReader::text(*seen, "claimed") == "y" ? PaymentStatus::Claimed : PaymentStatus::Claimable;
}

/// The portal allows one claim. When it refuses ("already claimed"), the transaction is
/// looked at again: a claim made by an earlier attempt whose credit did not commit counts.
bool ServiceVerifier::vorrelClaim(const std::string& transactionId, const coinpacks::CoinPack& pack) {
    const auto claimed = vorrelAction("claim_transaction", transactionId);
    if (claimed) return paysFor(*claimed, pack);
    // Getting nothing back also covers a claim the portal made but whose answer was lost, for
    // example past the 5 second read limit; the second look can then find it claimed.
    return vorrelStatus(transactionId, pack) == PaymentStatus::Claimed;
}

std::optional<nlohmann::json> ServiceVerifier::vorrelAction(const char* action, const std::string& transactionId) {
    const Url u = split(urls_.vorrel);
    auto client = clientFor(u.origin);
    const Json body{{"app_id", urls_.vorrelAppId},
                    {"secret_key", urls_.vorrelSecret},
                    {"_action", action},
                    {"transaction_id", transactionId}};
    const auto res = client.Post(u.path, body.dump(), "application/json");
    if (!res) return std::nullopt;
    auto reply = BodyReader::object(res->body);
    // The reply's own status member decides, not the HTTP status, and a missing one differs from
    // "100" and so fails.
    if (!reply || BodyReader::text(*reply, "status") != "100") return std::nullopt;
    return reply;
}

bool ServiceVerifier::quilloKnows(const std::string& token) {
    const Url u = split(urls_.quillo);
    auto client = clientFor(u.origin);
    const auto res = client.Post(u.path + "check_token/", "token=" + UrlEncoding::formValue(token),
                                 "application/x-www-form-urlencoded");
    if (!res) return false;
    const auto reply = BodyReader::object(res->body);
    return reply && BodyReader::integer(*reply, "code") == 100;
}

std::optional<FacebookUser> ServiceVerifier::facebookUser(const std::string& token) {
    const auto me = getJson(graphPath(urls_.graph, "me", token));
    if (!me) return std::nullopt;
    const auto id = BodyReader::text(*me, "id");
    const auto name = BodyReader::text(*me, "name");
    // The id is required since it says whose token this is; a missing name only becomes empty.
    if (!id || id->empty()) return std::nullopt;
    return FacebookUser{*id, name.value_or("")};
}

// A failed request, a reply without a data array and a user with no friends all give an empty
// list; entries without a text id are skipped.
std::vector<std::string> ServiceVerifier::friendsOf(const std::string& token) {
    std::vector<std::string> ids;
    const auto friends = getJson(graphPath(urls_.graph, "me/friends", token));
    if (!friends) return ids;
    const auto data = friends->find("data");
    if (data == friends->end() || !data->is_array()) return ids;
    for (const Json& f : *data)
        if (f.is_object())
            if (const auto id = BodyReader::text(f, "id")) ids.push_back(*id);
    return ids;
}
