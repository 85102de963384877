/*
 * Draws the requests of an input from its bytes, one per next(). next() picks the endpoint,
 * address and delay, then bodyFor() hands over to the builder for that endpoint, which mostly
 * starts from identity() and adds members through number() and put(). The order of the draws is
 * the format of an input: adding, removing or moving one changes what saved inputs mean. Rare
 * cases sit at the high numbers of the switches, because a provider without bytes gives the low
 * end of a range.
 */
#include "fuzz/server/RequestMaker.h"

#include <climits>
#include <initializer_list>

#include "bridge/Md5.h"
#include "fuzz/server/FuzzVerifier.h"
#include "match/FieldableMonsters.h"
#include "net/KEPRequests.h"
#include "server/MatchTiming.h"

namespace {

// A short list, so several requests of one input can share an address.
constexpr const char* kAddresses[] = {"10.0.0.1", "10.0.0.2", "192.168.7.7"};
// The last value is 2^32 + 9: cut to 32 bits it would read as 9, a valid chibi or dress.
constexpr long long kExtremes[] = {-1, 0, 1, INT_MAX, static_cast<long long>(INT_MAX) + 1, INT_MIN,
                                   static_cast<long long>(INT_MIN) - 1, LLONG_MAX, LLONG_MIN, 4294967296LL + 9};
// Few enough that one input can send the same nonce twice.
constexpr int kNonces = 6;

template <typename T, size_t N>
const T& oneOf(FuzzedDataProvider& in, const T (&items)[N]) {
    return items[in.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

// Returns by value, since the list's elements may be gone after the call. The list must not be
// empty, or size() - 1 wraps round.
template <typename T>
T pickFrom(FuzzedDataProvider& in, std::initializer_list<T> items) {
    return items.begin()[in.ConsumeIntegralInRange<size_t>(0, items.size() - 1)];
}

/// Printable ASCII of random length: any text a member may hold, valid in a JSON body.
std::string printable(FuzzedDataProvider& in, size_t most) {
    std::string text = in.ConsumeRandomLengthString(most);
    // The remainder is 0 to 94, so the result stays within 0x20 to 0x7e; byte 255 gives 65 and
    // becomes 'a'. Without the unsigned cast a negative char would give a negative remainder.
    for (char& c : text) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5f);
    return text;
}

} // namespace

FuzzRequest RequestMaker::next() {
    FuzzRequest request;
    // The cast relies on the enum counting up from 0 without gaps, with Highscore last.
    request.endpoint = static_cast<Endpoint>(pick(0, kEndpointCount - 1));
    request.address = oneOf(in_, kAddresses);
    // Most requests follow closely; now and then a chibi's sleep or a pet's rest runs out.
    request.secondsBefore = chance(8) ? pick(0, 900) : pick(0, 3);
    switch (pick(0, 15)) {
    case 15: request.body = in_.ConsumeRandomLengthString(512); break;
    // The cut may fall anywhere from an empty body to the whole one; an endpoint without a body
    // leaves just the range 0 to 0.
    case 14: {
        const std::string whole = bodyFor(request.endpoint, request.secondsBefore);
        request.body = whole.substr(0, in_.ConsumeIntegralInRange<size_t>(0, whole.size()));
        break;
    }
    default: request.body = bodyFor(request.endpoint, request.secondsBefore);
    }
    return request;
}

// secondsBefore comes in as next() drew it, and only the EndMatch case replaces it.
std::string RequestMaker::bodyFor(Endpoint endpoint, long long& secondsBefore) {
    Json body;
    switch (endpoint) {
    case Endpoint::Version:
    case Endpoint::DressList: return {};
    case Endpoint::CreatePlayer:
        if (chance(2)) return facebook().dump();
        return Json{{"method", "guest"}, {"token", chance(8) ? "0011" : EndpointWorld::kGuestToken}}.dump();
    case Endpoint::Login:
        body = identity();
        if (chance(3)) {
            // Drawn apart from the identity, so the player_id often belongs to someone other than
            // the one logging in.
            const auto& p = players_[static_cast<size_t>(pick(0, static_cast<int>(players_.size()) - 1))];
            body["player_id"] = chance(6) ? std::string("nobody") : p.publicId;
        }
        return body.dump();
    case Endpoint::UpdatePlayer: return playerUpdate().dump();
    case Endpoint::UpdateChibi: return chibiDresses().dump();
    case Endpoint::BuyDress: return dressPurchase().dump();
    case Endpoint::BuyItem: return itemPurchase().dump();
    case Endpoint::StartMatch: return matchStart().dump();
    case Endpoint::EndMatch: return matchEnd(secondsBefore).dump();
    case Endpoint::WakeChibi:
        body = identity();
        put(body, "chibi_id", number(1, 9));
        return body.dump();
    case Endpoint::Highscore:
        body = chance(6) ? identity() : facebook();
        // Level 91 is one past the highest level a stored score may have.
        put(body, "level_complete", number(1, 91));
        return body.dump();
    }
    return {};
}

// Eight draws in twelve name a known player. The others give a Facebook token, a method without an
// id, a text id from -2 to 1010, which can still hit guests 1001 to 1004, or any 64-bit number.
RequestMaker::Json RequestMaker::identity() {
    switch (pick(0, 11)) {
    case 11: return Json{{"method", "guest"}, {"guest_id", in_.ConsumeIntegral<long long>()}};
    case 10: return Json{{"method", "guest"}, {"guest_id", std::to_string(pick(-2, 1010))}};
    case 9: return Json{{"method", pickFrom(in_, {"guest", "fb", "", "GUEST"})}};
    case 8: return facebook();
    default: break;
    }
    // players_ must not be empty: the range would be 0 to -1, on which the provider aborts.
    const auto& p = players_[static_cast<size_t>(pick(0, static_cast<int>(players_.size()) - 1))];
    if (p.guestId == 0) return Json{{"method", "fb"}, {"token", p.token}};
    if (chance(4)) return Json{{"method", "guest"}, {"guest_id", std::to_string(p.guestId)}};
    return Json{{"method", "guest"}, {"guest_id", p.guestId}};
}

RequestMaker::Json RequestMaker::facebook() {
    if (chance(10)) return Json{{"method", "fb"}, {"token", chance(2) ? Json("") : Json(7)}};
    // FuzzVerifier knows tok-fb3 but no starting player has it, and it knows no user for tok-gone.
    return Json{{"method", "fb"}, {"token", oneOf(in_, FuzzVerifier::kTokens)}};
}

// 26 draws in 32 are in range. Case 26 strays by up to two, so 1 to 9 becomes -1 to 11, and case
// 28 turns 9 into 9.5.
std::optional<RequestMaker::Json> RequestMaker::number(long long lo, long long hi) {
    switch (pick(0, 31)) {
    case 31: return std::nullopt;
    case 30: return oneOf(in_, kExtremes);
    case 29: return std::to_string(in_.ConsumeIntegralInRange(lo, hi));
    case 28: return Json(static_cast<double>(in_.ConsumeIntegralInRange(lo, hi)) + 0.5);
    case 27: return pickFrom(in_, {Json(nullptr), Json(true), Json::array({lo}), Json::object(), Json("x")});
    case 26: return in_.ConsumeIntegralInRange(lo - 2, hi + 2);
    default: return in_.ConsumeIntegralInRange(lo, hi);
    }
}

// With nullopt the body stays as it was, so a member set earlier keeps its value.
void RequestMaker::put(Json& body, const char* name, std::optional<Json> value) {
    if (value) body[name] = std::move(*value);
}

int RequestMaker::petId() { return chance(3) ? pick(1, 100) : pick(1, 12); }

// Like petId(), a plain int, because matchEnd() needs the exact value for both the body and the
// signature.
int RequestMaker::levelIndex() { return chance(3) ? pick(1, 90) : pick(1, 25); }

RequestMaker::Json RequestMaker::playerUpdate() {
    Json body = identity();
    put(body, "chibi_id", number(1, 9));
    put(body, "pet_id", chance(4) ? number(1, 100) : std::optional<Json>(petId()));
    return body;
}

RequestMaker::Json RequestMaker::chibiDresses() {
    Json body = identity();
    if (chance(12)) {
        body["chibi"] = pickFrom(in_, {Json("1"), Json::array({1, 2}), Json(nullptr)});
        return body;
    }
    // Made an object at once, so it is sent as one even if every dress is left out.
    Json nine = Json::object();
    for (int chibi = 1; chibi <= 9; ++chibi) {
        std::optional<Json> dress;
        // Half the draws keep the chibi's own dress, 0 for chibi 1 up to 8 for chibi 9. Text draws
        // stay within 1 to 3, which several chibis may wear at once; case 4 can ask for the same
        // dress from 4 to 30 twice, which the stored rows must not show.
        switch (pick(0, 5)) {
        case 5: dress = number(0, 31); break;
        case 4: dress = pick(0, 30); break;
        case 3: dress = std::to_string(pick(1, 3)); break;
        default: dress = chibi - 1; // its own dress
        }
        put(nine, std::to_string(chibi).c_str(), dress);
    }
    body["chibi"] = nine;
    return body;
}

RequestMaker::Json RequestMaker::dressPurchase() {
    Json body = identity();
    put(body, "dress_id", chance(3) ? number(0, 31) : std::optional<Json>(pick(9, 30)));
    return body;
}

RequestMaker::Json RequestMaker::itemPurchase() {
    Json body = identity();
    // FuzzVerifier has receipts for packs 1 to 5, so 0 and 6 lie just outside.
    put(body, "buy_item", number(0, 6));
    const std::string store = pickFrom(in_, {"vorrelpay", "quillo", "vorrelpay", "quillo", "other"});
    if (!chance(10)) body["store"] = store;
    const bool rightMember = !chance(8);
    // Equal flags choose quillo_token: quillo with the right member, or another store with the
    // wrong one. For vorrelpay and rightMember true, false == true fails and the member is
    // receipt.
    const char* member = (store == "quillo") == rightMember ? "quillo_token" : "receipt";
    switch (pick(0, 7)) {
    case 7: body[member] = ""; break;
    case 6: body[member] = store; break;
    case 5: body[member] = 17; break;
    default: body[member] = oneOf(in_, FuzzVerifier::kProofs);
    }
    return body;
}

RequestMaker::Json RequestMaker::matchStart() {
    Json body = identity();
    put(body, "chibi_id", number(1, 9));
    put(body, "pet_id", chance(4) ? number(1, 100) : std::optional<Json>(petId()));
    for (int tag = 1; tag <= 4; ++tag) {
        const std::string name = "use_powerup" + std::to_string(tag);
        // Five in six are a plain 0 or 1, with 1 a third of the time; the rest may be missing or
        // of another type.
        put(body, name.c_str(), chance(6) ? number(0, 1) : std::optional<Json>(chance(3) ? 1 : 0));
    }
    return body;
}

// Signed as the client signs it; sometimes with another salt or hash, or a member changed after.
RequestMaker::Json RequestMaker::matchEnd(long long& secondsBefore) {
    Json body = identity();
    KEPMatchOutcome outcome;
    outcome.result = chance(3) ? "lose" : "win";
    outcome.levelComplete = levelIndex();
    outcome.petId = petId();
    // The region comes from the level, so four monsters in five fit the level played.
    const int region = FieldableMonsters::regionOfLevel(outcome.levelComplete);
    outcome.monsterId = chance(5) ? pick(0, 101) : FieldableMonsters::monsterOf(region, pick(1, 10));
    switch (pick(0, 4)) {
    case 4: outcome.score = static_cast<int>(in_.ConsumeIntegralInRange<long long>(0, MatchTiming::mostScoreAtAll())); break;
    case 3: outcome.score = in_.ConsumeIntegral<int>(); break;
    default: outcome.score = pick(0, 20000);
    }
    // 0 stands for no offer and leaves the member out below. Other draws are mostly 1 to 4, with
    // either end widened now and then to -1 or 5.
    outcome.oneTimeOffer = chance(3) ? pick(chance(8) ? -1 : 1, chance(8) ? 5 : 4) : 0;
    const std::string nonce = chance(10) ? printable(in_, 40)
                                         : std::string(31, 'n') + static_cast<char>('a' + pick(0, kNonces - 1));
    body["pet_id"] = outcome.petId;
    body["result"] = outcome.result;
    body["monster_id"] = outcome.monsterId;
    body["level_complete"] = outcome.levelComplete;
    body["score"] = outcome.score;
    if (outcome.oneTimeOffer != 0) body["one_time_offer"] = outcome.oneTimeOffer;
    body["nonce"] = nonce;
    const std::string salt = chance(16) ? "another-salt" : EndpointWorld::kSalt;
    // Signed from the same outcome the body was filled from, so the two agree unless the salt, the
    // hash or the change below differs.
    body["hash"] = chance(16) ? std::string(32, '0') : md5(KEPRequests::endMatchSignedText(salt, outcome, nonce));
    // Must come after the hash, so that the change is not signed. number() may also return nothing
    // or the same value, and then the body still matches.
    if (chance(16)) {
        const char* member = pickFrom(in_, {"pet_id", "monster_id", "level_complete", "score", "one_time_offer"});
        put(body, member, number(0, 100));
    }
    // A match lasts about its clock; sometimes the end comes far too soon or much later.
    secondsBefore = chance(5) ? pick(0, 3000) : pick(55, 125);
    return body;
}
