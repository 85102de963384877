/*
 * Predicts the coin effect of each request and checks the running total against the server.
 * change() prices a request without touching the ledger; record() adds that price only once a
 * reply acknowledges it, then compares expected() with the player's gold in the same reply.
 */
#include "CoinLedger.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "match/BalancingTables.h"
#include "match/FieldableMonsters.h"
#include "progression/PowerUpTable.h"
#include "server/Economy.h"

using Json = nlohmann::json;

namespace {

/// A member as the game writes numbers: a JSON number or a text of decimal digits.
long long integer(const Json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end()) return 0;
    if (it->is_number_integer()) return it->get<long long>();
    if (!it->is_string()) return 0;
    try {
        // Text with no leading number, or one too large for long long, throws and counts as 0,
        // like a missing member.
        return std::stoll(it->get<std::string>());
    } catch (const std::exception&) {
        return 0;
    }
}

Json parsed(const std::string& text) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so becomes
    // an empty one.
    Json json = Json::parse(text, nullptr, false);
    return json.is_object() ? json : Json::object();
}

/// Paths whose acknowledged reply changes the coins; any other request leaves them alone.
bool changesCoins(const std::string& path) {
    return path == "/startmatch.php" || path == "/endmatch.php" || path == "/updatedress.php" || path == "/reset.php";
}

} // namespace

CoinLedger::CoinLedger(long long startCoins) : start_(startCoins) {}

CoinLedger::Change CoinLedger::change(const std::string& path, const std::string& requestBody) {
    const Json body = parsed(requestBody);
    Change c;
    if (path == "/startmatch.php") {
        for (int tag = 1; tag <= 4; ++tag)
            if (integer(body, ("use_powerup" + std::to_string(tag)).c_str()) == 1) c.charge += powerups::price(tag);
    } else if (path == "/endmatch.php") {
        const long long offer = integer(body, "one_time_offer");
        // Offers are numbered from 1 and the price table from 0; any other number means no offer
        // was bought.
        if (offer >= 1 && offer <= 4) c.charge = economy::kOfferPrice[size_t(offer - 1)];
        c.won = body.value("result", "") == "win";
        // Any result other than "win", even a missing one, counts as a loss and earns the loss
        // coins.
        c.lost = !c.won;
        const int region = FieldableMonsters::regionOfLevel(int(integer(body, "level_complete")));
        c.reward = c.won ? BalancingTables::kLevelCoin[size_t(std::clamp(region, 1, BalancingTables::kRegions) - 1)]
                         : economy::kLossCoins;
    } else if (path == "/updatedress.php") {
        c.charge = economy::kDressCost(int(integer(body, "dress_id")));
    } else if (path == "/reset.php") {
        c.charge = economy::kWakeCost;
    }
    return c;
}

void CoinLedger::record(const std::string& path, const std::string& requestBody, bool arrived,
                        const std::string& replyBody) {
    // Without a reply the server may or may not have applied the change, so it is counted and the
    // total stays as it was.
    if (!arrived) {
        if (changesCoins(path)) ++unanswered_;
        return;
    }
    const Json reply = parsed(replyBody);
    if (integer(reply, "code") != 200) return; // refused: nothing changed
    const Change c = change(path, requestBody);
    // Must come before the comparison, since the reply's gold is taken to include this change:
    // from 100 coins, a charge of 30 should show 70.
    rewards_ += c.reward;
    charges_ += c.charge;
    wins_ += c.won ? 1 : 0;
    losses_ += c.lost ? 1 : 0;
    const auto player = reply.find("player");
    if (player == reply.end() || !player->is_object() || !player->contains("gold")) return;
    const long long coins = integer(*player, "gold");
    serverCoins_ = coins;
    ++checked_;
    // A mismatch does not correct the ledger, so one wrong amount can show again in later replies;
    // the text below keeps the first, closest to the cause.
    if (coins == expected()) return;
    ++mismatches_;
    if (firstMismatch_.empty())
        firstMismatch_ = path + " reply " + std::to_string(checked_) + ": server " + std::to_string(coins) + ", ledger " +
                         std::to_string(expected());
}
