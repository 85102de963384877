/*
 * Computes the damage of one attack and builds upper bounds for a match's score on it.
 * attackDamage() applies the bonuses in a fixed order; mostPerAttack() calls it with everything
 * switched on, mostPerSecond() multiplies by the attack rate, and mostScore() adds the time and
 * the bonuses after the clock.
 */
#include "match/ScoreCeiling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "match/BalancingTables.h"

namespace T = BalancingTables;

namespace {

// Chibi effects (= chibi ids) that change an attack's damage.
constexpr int kChibiHappyScore = 4;
constexpr int kChibiRed = 7;
constexpr int kChibiMultiplier = 8;
constexpr int kChibiPurple = 9;
constexpr int kChibiHappyPercent = 250; ///< happy-time damage with chibi 4; others double

constexpr int kChibis = 9;

// Built on the first call and kept; rows are indexed by pet id and columns by level, with no
// offset.
const std::vector<T::PetRow>& petTable() {
    static const std::vector<T::PetRow> table = T::buildPetMultiplierTable();
    return table;
}

} // namespace

ScoreCeiling::Setup ScoreCeiling::setupOf(int chibi, int pet, int petLevel, int dress) {
    return {chibi, petPercent(pet, petLevel), dressMultiplier(dress)};
}

int ScoreCeiling::petPercent(int pet, int level) {
    if (pet < 1 || pet > T::kMaxId || level < 1) return 0;
    return petTable()[static_cast<size_t>(pet)][static_cast<size_t>(std::min(level, T::kPetLevels))];
}

int ScoreCeiling::dressMultiplier(int dress) {
    return dress >= 0 && dress < T::kDresses ? T::kDressEffect[static_cast<size_t>(dress)].multiplier : 0;
}

// The order matters, since each step works on the rounded result of the one before. From a base of
// 100 with chibi 8, a pet of 10 %, a dress of 50, boost and happy time: 105, 115, 172 (172.5 cut),
// 190 (17.2 rounded up to 18), then 380.
int ScoreCeiling::attackDamage(const Setup& setup, int beads, bool happyTime, bool scoreBoost, bool red, bool purple) {
    if (beads <= 2) return 0;
    int d = T::kBaseDamage[static_cast<size_t>(std::min(beads, kMostBeads))];
    if (setup.chibi == kChibiMultiplier) d += d / 20;
    if (red && setup.chibi == kChibiRed) d += d / 2;
    if (purple && setup.chibi == kChibiPurple) d += d / 2;
    if (setup.petPercent > 0) d += d * setup.petPercent / 100;
    if (setup.dressMultiplier > 0) {
        const float factor = static_cast<float>(setup.dressMultiplier + 100) / 100.0f;
        d = static_cast<int>(static_cast<float>(d) * factor);
    }
    if (scoreBoost) d += static_cast<int>(std::ceil(static_cast<double>(d) / 10.0));
    if (happyTime) d = setup.chibi == kChibiHappyScore ? d * kChibiHappyPercent / 100 : d * 2;
    return d;
}

// Red and purple may both be on: a setup has one chibi, so at most one colour bonus counts.
int ScoreCeiling::mostPerAttack(const Setup& setup) { return attackDamage(setup, kMostBeads, true, true, true, true); }

long long ScoreCeiling::mostPerSecond(const Setup& setup) {
    return static_cast<long long>(mostPerAttack(setup)) * kAttacksPerSecond;
}

// The bonuses compound. With chibi 6 and offer item 2, a score of 1000 becomes 1340 and then 1340
// + 455 = 1795. A random offer counts as the kill-monster, the larger of its outcomes.
long long ScoreCeiling::withBonuses(long long score, int chibi, int offerItem) {
    // Each bonus is a percent of the score so far, rounded down, so these bound it.
    auto add = [&score](int percent) { score += score * percent / 100; };
    if (chibi == kLastAttackChibi) add(kMostLastAttackPercent);
    if (offerItem == kOfferLastAttack) add(kMostLastAttackPercent);
    if (offerItem == kOfferKillMonster || offerItem == kOfferRandom) add(kKillMonsterPercent);
    return score;
}

long long ScoreCeiling::mostScore(const Setup& setup, long long seconds, int offerItem) {
    // Past this no setup's bound fits a 32-bit score anyway; it keeps the product in range.
    constexpr long long kLongestCounted = 1'000'000'000;
    // Negative seconds count as 0.
    const long long counted = std::clamp(seconds, 0LL, kLongestCounted);
    return withBonuses(mostPerSecond(setup) * counted, setup.chibi, offerItem);
}

long long ScoreCeiling::mostOfAnySetup(long long seconds) {
    long long most = 0;
    for (int chibi = 1; chibi <= kChibis; ++chibi)
        for (int pet = 1; pet <= T::kMaxId; ++pet)
            for (int dress = 0; dress < T::kDresses; ++dress)
                most = std::max(most, mostScore(setupOf(chibi, pet, T::kPetLevels, dress), seconds, kOfferKillMonster));
    return most;
}
