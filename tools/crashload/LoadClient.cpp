/*
 * Plays one guest against the server while predicting what each request does to its state. run()
 * picks a request from the acknowledged state, and send() posts it together with an effect, the
 * change it should make. A reply that matches the prediction moves the acknowledged state forward.
 * begin() has to fill that state before run(), and check() compares it with what a restarted
 * server holds.
 */
#include "LoadClient.h"

#include <algorithm>
#include <cstdio>

#include "match/BalancingTables.h"
#include "net/KEPRequests.h"
#include "progression/PowerUpTable.h"
#include "server/Economy.h"

namespace {

constexpr int kChibi = 1;
constexpr int kPet = economy::kStartPet; // never rests, so every match may use it
constexpr int kMonster = 3;              // fieldable on every level
constexpr int kMostRefusalsInARow = 20;  // the load's model is wrong, not the server

// Levels share a reward in blocks of ten: levels 1 to 10 read entry 0, level 11 reads entry 1.
int levelCoins(int level) { return BalancingTables::kLevelCoin[static_cast<size_t>((level - 1) / 10)]; }

/// The lowest dress for sale not owned yet; 0 when all are.
int nextDress(const GuestState& s) {
    for (int d = economy::kFirstBoughtDress; d <= economy::kLastDress; ++d)
        if (!s.dresses.count(d)) return d;
    return 0;
}

} // namespace

LoadClient::LoadClient(long long guestId, std::string salt, uint64_t seed)
    : guestId_(guestId), salt_(std::move(salt)), random_(seed) {}

// The JSON object is left open so callers can append fields; each must add the closing brace.
std::string LoadClient::guest() const { return R"({"method":"guest","guest_id":)" + std::to_string(guestId_); }

// 32 letters and digits, unique for this guest.
std::string LoadClient::nonce() {
    char text[40] = {};
    // One letter, ten digits, one letter and twenty digits make 32. This holds while the guest id
    // has at most ten digits; the counter makes each call differ.
    std::snprintf(text, sizeof text, "g%010lldm%020lld", guestId_, ++matches_);
    return std::string(text, 32);
}

std::optional<GuestState> LoadClient::read(int port, StoreReader& store) {
    httplib::Client http("127.0.0.1", port);
    http.set_connection_timeout(2);
    const auto res = http.Post("/login.php", guest() + "}", "application/json");
    if (!res || res->status != 200) return std::nullopt;
    // With exceptions off, a malformed body parses to a discarded value, which fromReply turns
    // into nullopt.
    auto state = GuestState::fromReply(nlohmann::json::parse(res->body, nullptr, false));
    const auto scores = store.scores(guestId_);
    if (!state || !scores) return std::nullopt;
    state->scores = *scores;
    return state;
}

bool LoadClient::begin(int port, StoreReader& store, std::string& problem) {
    const auto state = read(port, store);
    if (!state) problem = "guest " + std::to_string(guestId_) + ": no player data";
    else acked_ = *state;
    return state.has_value();
}

LoadClient::Sent LoadClient::send(httplib::Client& http, const char* path, const std::string& body,
                                  const Effect& effect, std::string& problem) {
    // Stored before posting, so that if no answer comes the effect is still there for check() to
    // try.
    inFlight_ = effect;
    const auto res = http.Post(path, body, "application/json");
    if (!res) return Sent::Gone; // the server died: the change may or may not be in
    // Any answer settles whether the change happened, so nothing is in doubt any more.
    inFlight_.reset();
    if (res->status != 200) return Sent::Refused; // a refusal changes nothing
    const auto reply = GuestState::fromReply(nlohmann::json::parse(res->body, nullptr, false));
    GuestState expected = acked_;
    effect(expected);
    // The reply carries no scores, so the expected ones are filled in to make the comparison about
    // the other fields. Scores are compared only in check(), against the store.
    if (!reply || !(GuestState{reply->gold, reply->level, reply->dresses, expected.scores} == expected)) {
        problem = std::string(path) + " for guest " + std::to_string(guestId_) + " answered " +
                  (reply ? reply->describe() : res->body) + ", the load expected " + expected.describe();
        return Sent::Gone;
    }
    // Equality leaves this flag out, so the server's word replaces the prediction.
    expected.chibiSleeping = reply->chibiSleeping;
    acked_ = expected;
    ++acknowledged_;
    return Sent::Acknowledged;
}

bool LoadClient::run(int port, std::string& problem) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    http.set_connection_timeout(2);
    const std::string g = guest();
    int refusals = 0;
    for (;;) {
        Sent sent = Sent::Acknowledged;
        // A reference, so each round sees the state the last reply left behind.
        const GuestState& s = acked_;
        const int dress = nextDress(s);
        // Waking comes before anything else because every match here is played with chibi 1.
        if (s.chibiSleeping) {
            sent = send(http, "/reset.php", g + R"(,"chibi_id":1})", [](GuestState& e) {
                e.gold -= economy::kWakeCost;
                e.chibiSleeping = false;
            }, problem);
            if (sent == Sent::Refused) acked_.chibiSleeping = false; // it woke by itself meanwhile
        } else if (dress && s.gold >= economy::kDressCost(dress) + 2000 && random_() % 3 == 0) {
            // A dress is bought only if 2000 coins remain afterwards, and then on one draw in
            // three; dress 0 means none is left to buy.
            sent = send(http, "/updatedress.php", g + ",\"dress_id\":" + std::to_string(dress) + "}",
                        [dress](GuestState& e) {
                            e.gold -= economy::kDressCost(dress);
                            e.dresses.insert(dress);
                        }, problem);
        } else {
            const int powerUp = s.gold >= 8000 && random_() % 3 == 0 ? 1 : 0;
            sent = send(http, "/startmatch.php",
                        g + ",\"chibi_id\":1,\"pet_id\":1,\"use_powerup1\":" + std::to_string(powerUp) +
                            R"(,"use_powerup2":0,"use_powerup3":0,"use_powerup4":0})",
                        [powerUp](GuestState& e) { e.gold -= powerUp * powerups::price(1); }, problem);
            // Only an accepted start is followed by a result. If the server died during the start,
            // the start's effect stays in flight.
            if (sent == Sent::Acknowledged) {
                // Below 2000 coins the guest always wins; otherwise about one match in six is
                // lost.
                const bool won = acked_.gold < 2000 || random_() % 6 != 0; // a loss is paid for by the wake
                // Capped so that a win never predicts a level above kMaxLevel. A guest already
                // there replays the level below, and its own level stays put.
                const int level = std::min(acked_.level, economy::kMaxLevel - 1);
                const int score = static_cast<int>(random_() % 100000);
                const KEPMatchOutcome outcome{won ? "win" : "lose", won ? kMonster : 0, level, kPet, score, 0};
                const std::string body = KEPRequests::endMatch(KEPIdentity{"", static_cast<int>(guestId_)}, outcome,
                                                               salt_, nonce())
                                             .body;
                sent = send(http, "/endmatch.php", body, [won, level, score](GuestState& e) {
                    e.gold += won ? levelCoins(level) : economy::kLossCoins;
                    if (won && level == e.level) e.level = level + 1;
                    // A lost match's score counts towards the best as well.
                    e.keepBest(level, score);
                    e.chibiSleeping = !won;
                }, problem);
            }
        }
        // Tested before Gone, because send() also returns Gone for a reply that contradicts the
        // prediction.
        if (!problem.empty()) return false;
        if (sent == Sent::Gone) return true;
        // Only consecutive refusals count: 19 followed by one acknowledged request start again
        // from 0.
        refusals = sent == Sent::Refused ? refusals + 1 : 0;
        if (refusals >= kMostRefusalsInARow) {
            problem = "guest " + std::to_string(guestId_) + ": " + std::to_string(refusals) + " refusals in a row";
            return false;
        }
    }
}

bool LoadClient::check(int port, StoreReader& store, std::string& found, std::string& problem) {
    found.clear();
    const auto state = read(port, store);
    if (!state) {
        problem = "guest " + std::to_string(guestId_) + ": no player data after the restart";
        return false;
    }
    bool whole = *state == acked_;
    if (!whole && inFlight_) {
        // Both outcomes of the unanswered request are accepted. With 5000 coins acknowledged and a
        // 300 coin purchase in flight, 5000 without the dress or 4700 with it passes, while 4800
        // fails.
        GuestState withIt = acked_;
        (*inFlight_)(withIt);
        whole = *state == withIt;
        if (!whole) found = "found " + state->describe() + "; acknowledged " + acked_.describe() +
                            "; with the request in flight " + withIt.describe();
    } else if (!whole) {
        found = "found " + state->describe() + "; acknowledged " + acked_.describe();
    }
    // Adopted even after a mismatch, so one loss isn't reported again at the next restart.
    acked_ = *state;
    inFlight_.reset();
    return whole;
}
