/*
 * Runs a match on the server: a start charges power-ups and opens a row in matches, an end checks
 * the reported result and pays or penalises, and a wake sells a chibi out of its sleep. The public
 * methods hand startIn, endIn or a lambda to PlayerTransaction::run, which supplies the
 * PlayerRecords they work on. The matches row links the two halves: startIn stores chibi, pet and
 * start time, and endIn judges the result against them, so an end needs an earlier start.
 */
#include "server/MatchEndpoints.h"

#include <algorithm>
#include <cctype>

#include "bridge/Md5.h"
#include "match/FieldableMonsters.h"
#include "match/ScoreCeiling.h"
#include "net/KEPMatchOutcome.h"
#include "net/KEPRequests.h"
#include "progression/LevelMapRules.h"
#include "progression/PowerUpTable.h"
#include "server/BodyReader.h"
#include "server/Caller.h"
#include "server/ConstantTime.h"
#include "server/Economy.h"
#include "server/MatchRewards.h"
#include "server/PlayerTransaction.h"
#include "server/store/Statement.h"

using Json = nlohmann::json;

namespace {

constexpr size_t kNonceLength = 32;
constexpr int kLevelsPlayable = 90;

// What the start wrote down for the end to use; the chibi is read from here because the result
// does not carry one.
struct OpenMatch {
    long long id = 0;
    int chibiId = 0;
    int petId = 0;
    long long startedAt = 0; ///< server seconds
};

std::optional<OpenMatch> openMatch(PlayerRecords& player) {
    Statement s(player.db(), "SELECT id, chibi_id, pet_id, started_at FROM matches WHERE player_id = ? AND ended = 0"
                             " ORDER BY id DESC LIMIT 1");
    if (!s.bind(1, player.id()).row()) return std::nullopt;
    return OpenMatch{s.integer(0), static_cast<int>(s.integer(1)), static_cast<int>(s.integer(2)), s.integer(3)};
}

/// The level map's rare chance for the level's region: eight of its monsters owned.
bool rareChance(PlayerRecords& player, int levelComplete) {
    const int region = FieldableMonsters::regionOfLevel(levelComplete);
    int owned = 0;
    for (int k = 1; k <= FieldableMonsters::kPerRegion; ++k)
        owned += player.petLevel(FieldableMonsters::monsterOf(region, k)) ? 1 : 0;
    return LevelMapRules::rareChance(owned);
}

/// A won result names a monster the played level can field (a loss's monster is not granted).
bool monsterFits(PlayerRecords& player, const KEPMatchOutcome& outcome) {
    if (outcome.result != "win") return true;
    // The owned monsters are counted only when this one needs the rare chance; otherwise the flag
    // stays false and canField goes by the level.
    const bool rare = FieldableMonsters::needsRareChance(outcome.monsterId) && rareChance(player, outcome.levelComplete);
    return FieldableMonsters::canField(outcome.levelComplete, outcome.monsterId, rare);
}

/// The largest dress multiplier among the player's dresses: the chibi may have changed its
/// dress since the start, and any owned dress could be on it.
int bestDressMultiplier(PlayerRecords& player) {
    Statement s(player.db(), "SELECT dress_id FROM owned_dresses WHERE player_id = ?");
    s.bind(1, player.id());
    int best = 0;
    while (s.row()) best = std::max(best, ScoreCeiling::dressMultiplier(static_cast<int>(s.integer(0))));
    return best;
}

/// What the match's attacks could do: its chibi, its pet at the pet's level, the best dress.
ScoreCeiling::Setup setupOf(PlayerRecords& player, const OpenMatch& match) {
    const int petLevel = player.petLevel(match.petId).value_or(0);
    return {match.chibiId, ScoreCeiling::petPercent(match.petId, petLevel), bestDressMultiplier(player)};
}

/// The refusal of a result that does not fit the time since its match started, if any.
std::optional<Reply> timingRefusal(const MatchTiming& timing, const OpenMatch& match, const KEPMatchOutcome& outcome,
                                   PlayerRecords& player) {
    // judge tests the score before the length, so a loss that fails both is answered as a score
    // out of reach.
    switch (timing.judge(match.startedAt, player.now(), outcome.result == "win", outcome.score,
                         setupOf(player, match), outcome.oneTimeOffer)) {
    case MatchTiming::Verdict::ScoreTooHigh: return Reply::refused(403, "score out of reach in the time played");
    case MatchTiming::Verdict::LossTooSoon: return Reply::refused(403, "match lost before its clock ran out");
    case MatchTiming::Verdict::Fits: break;
    }
    return std::nullopt;
}

bool endOpenMatches(PlayerRecords& player) {
    return Statement(player.db(), "UPDATE matches SET ended = 1 WHERE player_id = ? AND ended = 0")
        .bind(1, player.id())
        .run();
}

// Tests and records the nonce in one statement: RETURNING gives a row only when the insert
// happened, so a repeated nonce yields none. The player is not part of the insert, so nonces are
// shared by all players.
bool nonceIsNew(PlayerRecords& player, const std::string& nonce) {
    Statement s(player.db(), "INSERT INTO nonces(nonce) VALUES(?) ON CONFLICT DO NOTHING RETURNING nonce");
    return s.bind(1, nonce).row();
}

// Keeps one row per player and level. The WHERE leaves the row alone for an equal or lower score,
// which SQLite does not treat as an error: with 900 stored, 700 changes nothing and 950 replaces
// it.
bool keepBestScore(PlayerRecords& player, int levelComplete, int score) {
    Statement s(player.db(), "INSERT INTO scores(player_id, level_complete, score) VALUES(?, ?, ?)"
                             " ON CONFLICT(player_id, level_complete) DO UPDATE SET score = excluded.score"
                             " WHERE excluded.score > scores.score");
    return s.bind(1, player.id()).bind(2, levelComplete).bind(3, score).run();
}

bool nonceWellFormed(const std::string& nonce) {
    if (nonce.size() != kNonceLength) return false;
    // isalnum is undefined for negative char values, hence the cast.
    for (char c : nonce)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

/// Power-ups 1..4 as flags 0 or 1; nullopt when a member is missing or another value.
std::optional<long long> powerUpCost(const Json& in) {
    long long cost = 0;
    for (const powerups::PowerUp& powerUp : powerups::kPowerUps) {
        const std::string name = "use_powerup" + std::to_string(powerUp.tag);
        const auto used = BodyReader::integer(in, name.c_str());
        // The flag must be 0 or 1 before it multiplies the price: 5 would charge five times over,
        // and -1 would turn the charge into a credit.
        if (!used || (*used != 0 && *used != 1)) return std::nullopt;
        cost += *used * powerUp.price;
    }
    return cost;
}

Reply startIn(const Json& in, PlayerRecords& player) {
    const auto chibi = BodyReader::integer(in, "chibi_id");
    const auto pet = BodyReader::integer(in, "pet_id");
    const auto cost = powerUpCost(in);
    // Ranges are checked while the values are still 64-bit, so the casts below cannot cut them.
    if (!chibi || !pet || !cost || *chibi < 1 || *chibi > economy::kChibis || *pet < 1 || *pet > economy::kMaxPetId)
        return Reply::refused(400, "bad match start");
    const int chibiId = static_cast<int>(*chibi);
    const int petId = static_cast<int>(*pet);
    if (!player.petLevel(petId)) return Reply::refused(403, "pet not owned");
    if (player.chibiSleeping(chibiId)) return Reply::refused(403, "chibi is sleeping");
    if (player.petWaiting(petId)) return Reply::refused(403, "pet is resting");
    if (!player.addGold(-*cost)) return Reply::refused(402, "not enough coins");
    Statement insert(player.db(),
                     "INSERT INTO matches(player_id, chibi_id, pet_id, started_at) VALUES(?, ?, ?, ?) RETURNING id");
    // Older matches must be closed before the insert runs, or the new one would be closed with
    // them; the || keeps that order. row() performs the insert and makes its new id readable.
    if (!endOpenMatches(player) || !insert.bind(1, player.id()).bind(2, chibiId).bind(3, petId).bind(4, player.now()).row())
        return Reply::refused(500, "storage failure");
    const long long matchId = insert.integer(0);
    auto reply = player.reply();
    reply["match"] = Json{{"match_id", std::to_string(matchId)},
                          {"chibi_id", std::to_string(chibiId)}, {"pet_id", std::to_string(petId)}};
    return Reply::ok(reply);
}

// Any won level pays coins, but the player's level rises only when the won level is the current
// one: at level 12, winning 12 leads to 13, while replaying 5 leaves 12. Winning 90 leads to 91,
// which cannot itself be played.
bool grantWin(PlayerRecords& player, const KEPMatchOutcome& outcome) {
    if (!player.addGold(MatchRewards::coins(true, outcome.levelComplete))) return false;
    if (outcome.levelComplete == player.level() && !player.setLevel(outcome.levelComplete + 1)) return false;
    return player.grantPet(outcome.monsterId);
}

// Settles an outcome whose signature has been checked, in a fixed order: nonce, open match, pet,
// level, monster, timing, then coins. Nothing is charged or granted until the checks against the
// match have passed.
Reply endIn(const KEPMatchOutcome& outcome, const std::string& nonce, const MatchTiming& timing,
            PlayerRecords& player) {
    if (!nonceIsNew(player, nonce)) return Reply::refused(409, "nonce already used");
    const auto match = openMatch(player);
    if (!match) return Reply::refused(409, "no match in progress");
    if (match->petId != outcome.petId) return Reply::refused(400, "not the pet of this match");
    if (outcome.levelComplete > player.level()) return Reply::refused(403, "level not reached");
    if (!monsterFits(player, outcome)) return Reply::refused(403, "monster not of this level");
    if (auto refusal = timingRefusal(timing, *match, outcome, player)) return *refusal;
    // Offers count from 1 and the price array from 0, so offer 3 costs kOfferPrice[2]. The charge
    // comes before the reward, so coins earned by this match cannot pay for it.
    if (outcome.oneTimeOffer > 0 &&
        !player.addGold(-economy::kOfferPrice[static_cast<size_t>(outcome.oneTimeOffer - 1)]))
        return Reply::refused(402, "not enough coins");
    const bool won = outcome.result == "win";
    const bool granted = won ? grantWin(player, outcome)
                             : player.addGold(MatchRewards::coins(false, outcome.levelComplete)) &&
                                   player.sleepChibi(match->chibiId, economy::kLossSleepSeconds);
    const bool rested = outcome.petId == economy::kStartPet || player.restPet(outcome.petId, economy::kPetWaitSeconds);
    // The score is kept for a loss as well as a win. The match is closed only here, so a result
    // refused by a check above does not close it.
    if (!granted || !rested || !endOpenMatches(player) || !keepBestScore(player, outcome.levelComplete, outcome.score))
        return Reply::refused(500, "storage failure");
    return Reply::ok(player.reply());
}

bool inRange(long long v, long long low, long long high) { return v >= low && v <= high; }

} // namespace

// A start that buys power-ups spends coins, so it commits as durably as a purchase.
Reply MatchEndpoints::startMatch(const std::string& body, const std::string& address) {
    const auto parsed = BodyReader::object(body);
    if (!parsed) return Reply::refused(400, "malformed body");
    Reply refusal;
    const auto caller = Caller::from(*parsed, ctx_, address, refusal);
    if (!caller) return refusal;
    // Priced here only to pick the durability. startIn prices the flags again and refuses bad
    // ones, which here just select Normal.
    const auto cost = powerUpCost(*parsed);
    return PlayerTransaction::run(ctx_, *parsed, *caller, startIn,
                                  cost && *cost > 0 ? Durability::Full : Durability::Normal);
}

std::optional<KEPMatchOutcome> MatchEndpoints::signedOutcome(const Json& in, Reply& refusal) const {
    const auto pet = BodyReader::integer(in, "pet_id");
    const auto result = BodyReader::text(in, "result");
    const auto monster = BodyReader::integer(in, "monster_id");
    const auto level = BodyReader::integer(in, "level_complete");
    const auto score = BodyReader::integer(in, "score");
    // A missing offer counts as 0, none taken, but one that is present and unreadable is refused
    // below.
    const auto offer = in.contains("one_time_offer") ? BodyReader::integer(in, "one_time_offer") : 0LL;
    const auto nonce = BodyReader::text(in, "nonce");
    const auto hash = BodyReader::text(in, "hash");
    // The default answer for the returns below; the score and signature checks replace it. It
    // stays set on success too, so callers must test the returned optional, not the refusal.
    refusal = Reply::refused(400, "bad match result");
    if (!pet || !result || !monster || !level || !score || !offer || !nonce || !hash) return std::nullopt;
    if (*result != "win" && *result != "lose") return std::nullopt;
    if (!inRange(*pet, 1, economy::kMaxPetId) || !inRange(*level, 1, kLevelsPlayable) ||
        !inRange(*offer, 0, static_cast<long long>(economy::kOfferPrice.size())) || !nonceWellFormed(*nonce))
        return std::nullopt;
    // A win must name a monster from 1 up; a loss may send 0.
    if (!inRange(*monster, *result == "win" ? 1 : 0, economy::kMaxPetId)) return std::nullopt;
    // mostScoreAtAll is held to the 32-bit maximum, so the cast below keeps the score whole. The
    // tighter limit for this match's setup and length comes later, in endIn.
    if (!inRange(*score, 0, MatchTiming::mostScoreAtAll())) {
        refusal = Reply::refused(400, "score out of reach");
        return std::nullopt;
    }
    const KEPMatchOutcome outcome{*result, static_cast<int>(*monster), static_cast<int>(*level),
                                  static_cast<int>(*pet), static_cast<int>(*score), static_cast<int>(*offer)};
    // The hash covers text built from the salt, the parsed outcome and the nonce, so the sender
    // must have formatted the same values in the same way.
    if (!ConstantTime::equal(*hash, md5(KEPRequests::endMatchSignedText(ctx_.matchSalt, outcome, *nonce)))) {
        refusal = Reply::refused(403, "bad signature");
        return std::nullopt;
    }
    return outcome;
}

Reply MatchEndpoints::endMatch(const std::string& body, const std::string& address) {
    const auto parsed = BodyReader::object(body);
    if (!parsed) return Reply::refused(400, "malformed body");
    Reply refusal;
    const auto caller = Caller::from(*parsed, ctx_, address, refusal);
    if (!caller) return refusal;
    const auto outcome = signedOutcome(*parsed, refusal);
    if (!outcome) return refusal;
    // The outcome does not carry the nonce, so it is read again; signedOutcome has already refused
    // a body without one.
    const std::string nonce = *BodyReader::text(*parsed, "nonce");
    return PlayerTransaction::run(
        ctx_, *parsed, *caller,
        [&](const Json&, PlayerRecords& player) { return endIn(*outcome, nonce, ctx_.matchTiming, player); },
        Durability::Full);
}

Reply MatchEndpoints::wakeChibi(const std::string& body, const std::string& address) {
    return PlayerTransaction::run(ctx_, body, address, [](const Json& in, PlayerRecords& player) {
        const auto chibi = BodyReader::integer(in, "chibi_id", true);
        if (!chibi || !inRange(*chibi, 1, economy::kChibis)) return Reply::refused(400, "bad chibi");
        const int chibiId = static_cast<int>(*chibi);
        // An awake chibi is refused before the charge, so repeating a wake that succeeded does not
        // pay twice.
        if (!player.chibiSleeping(chibiId)) return Reply::refused(409, "chibi is awake");
        if (!player.addGold(-economy::kWakeCost)) return Reply::refused(402, "not enough coins");
        // Waking is stored as a sleep of zero seconds.
        if (!player.sleepChibi(chibiId, 0)) return Reply::refused(500, "storage failure");
        return Reply::ok(player.reply());
    }, Durability::Full);
}
