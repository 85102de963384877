/*
 * Answers the match's questions about time, hit points, damage and coins from the tables in
 * BalancingTables. The activate calls store the chibi, pet and dress, and later getters combine
 * that shared state with the table values, so activation has to come before they are read.
 * generateRandMonster leaves its pick in randMonster for getRandMonster to return. Lookups by id,
 * region or level check their ranges first and answer input outside them with 0 or a default.
 */
#include "match/KEPBalancing.h"

#include "app/KEPRandom.h"
#include "base/Log.h"
#include "match/BalancingTables.h"
#include "match/FieldableMonsters.h"
#include "match/PetNames.h"
#include "match/ScoreCeiling.h"
#include "platform/UserDefault.h"

#include <algorithm>
#include <cstdlib>

namespace T = BalancingTables;

namespace {

// Chibi effect numbers (= chibi ids) whose rule lives here.
constexpr int kChibiLongerMatch = 2;
constexpr int kChibiLongerFreeze = 5;
constexpr int kChibiLastAttack = ScoreCeiling::kLastAttackChibi;

constexpr int kMatchSeconds = 60;
constexpr int kLongerMatchSeconds = 70;
constexpr int kFreezeSeconds = 5;
constexpr int kLongerFreezeSeconds = 15;
constexpr int kLastAttackPercent = 20;

/// The settings key set once the first monster (always the tutorial's) has been chosen.
constexpr const char* kTutorialMonsterKey = "tutorialMonster";

bool isDress(int dress) { return dress >= 0 && dress < T::kDresses; }

} // namespace

KEPBalancing* KEPBalancing::singleton() {
    // Built on the first call; the constructor then seeds the random numbers and fills the pet
    // table, so both are ready for the caller.
    static KEPBalancing instance;
    return &instance;
}

KEPBalancing::KEPBalancing() {
    KEPRandom::seedFromClock();
    initPetMultiplier();
}

void KEPBalancing::initPetMultiplier() {
    petMultiplierTable = T::buildPetMultiplierTable();
    T::logPetMultiplierTable(petMultiplierTable);
}

void KEPBalancing::activateChibiAndPetEffect(int chibi, int pet, int petLevel) {
    chibiEffect = chibi;
    activePetId = pet;
    activePetLevel = petLevel;
    // Gives the new match its one last-attack chance back.
    lastAttackUsed = false;
}

// Passes the two fields as output arguments, so an unknown dress resets both to 0.
void KEPBalancing::activateDressEffect(int dress) { getDressData(dress, dressAddTime, dressMultiplier); }

std::string KEPBalancing::getChibiAbilityDesc(int chibi) const {
    if (chibi < 1 || chibi > static_cast<int>(T::kChibiAbility.size())) return T::kNoAbility;
    return T::kChibiAbility[chibi - 1];
}

void KEPBalancing::getDressData(int dress, int& addTime, int& multiplier) const {
    const T::DressEffect effect = isDress(dress) ? T::kDressEffect[dress] : T::DressEffect{0, 0};
    addTime = effect.addTime;
    multiplier = effect.multiplier;
}

int KEPBalancing::getDressIdForLoadAnimation(int dress) const {
    return isDress(dress) ? T::kDressPictureSet[dress] : T::kDressPictureSet[0];
}

int KEPBalancing::getGameDuration() const {
    // The seconds of chibi and dress add up: 70 with chibi 2 and a dress worth 5 give 75.
    return (chibiEffect == kChibiLongerMatch ? kLongerMatchSeconds : kMatchSeconds) + dressAddTime;
}

int KEPBalancing::getFreezeDuration() const {
    return chibiEffect == kChibiLongerFreeze ? kLongerFreezeSeconds : kFreezeSeconds;
}

bool KEPBalancing::isGetLastAttackChance() {
    const long draw = lrand48(); // drawn on every call, granted or not
    // Draws 0 to 19 of 100 pass, a chance of 20 %.
    if (chibiEffect != kChibiLastAttack || draw % 100 >= kLastAttackPercent || lastAttackUsed) return false;
    lastAttackUsed = true;
    return true;
}

int KEPBalancing::getMonsterHP(int monsterId, int region, int level) const {
    if (monsterId < 1 || monsterId > T::kMaxId) return 0;
    // Fixed hit points depend on the id alone, so they are looked up before the region and level
    // are checked.
    if (const int fixed = T::fixedHp(monsterId); fixed != 0) return fixed;
    if (level < 1 || level > T::kLevels || region < 1 || region > T::kBlocks) return 0;
    if (region > T::kRegions) return 0; // region 10 has no ordinary hit points
    return T::kOrdinaryHp[region - 1][level - 1];
}

void KEPBalancing::generateRandMonster(int region, bool rareChance) {
    int total = 0;
    for (int w : T::kMonsterWeight) total += w;
    const int r = static_cast<int>(lrand48() % total);
    engine::log("rand point %i/%i", r, total);
    int k = 1;
    // Walks the running sum of the weights: with weights 5, 3 and 2 a draw of 6 is past 5 but
    // below 8, which gives k = 2.
    int running = 0;
    for (size_t i = 0; i < T::kMonsterWeight.size(); ++i) {
        running += T::kMonsterWeight[i];
        engine::log("check < %i", running);
        if (r < running) {
            k = static_cast<int>(i) + 1;
            break;
        }
    }
    // A second draw may replace k; at or above both limits the weighted k stands.
    if (rareChance) {
        const long s = lrand48() % 100;
        if (s < T::kRareK10Below) k = 10;
        else if (s < T::kRareK9Below) k = 9;
    }
    randMonster = FieldableMonsters::monsterOf(region, k);

    engine::UserDefault& settings = engine::UserDefault::instance();
    // Comes after the draws and replaces their result once; the flushed key lets later calls keep
    // their own pick.
    if (!settings.getBoolForKey(kTutorialMonsterKey, false)) {
        settings.setBoolForKey(kTutorialMonsterKey, true);
        settings.flush();
        randMonster = FieldableMonsters::kTutorialMonster;
    }
}

int KEPBalancing::getBaseDamage(int n) const {
    if (n <= 2) return 0;
    const int last = static_cast<int>(T::kBaseDamage.size()) - 1;
    return T::kBaseDamage[std::min(n, last)];
}

// Gathers the active chibi, pet and dress into a Setup and leaves the arithmetic to
// ScoreCeiling::attackDamage.
int KEPBalancing::getModDamage(int n, bool happyTime, bool scoreBoost, bool red, bool purple) const {
    const ScoreCeiling::Setup setup{chibiEffect, getActivatePetMultiplier(), dressMultiplier};
    return ScoreCeiling::attackDamage(setup, n, happyTime, scoreBoost, red, purple);
}

int KEPBalancing::getPetMultiplier(int pet, int level) const {
    // Id 0, the value before activation, gives 0; levels past the table's end use its last column.
    if (pet < 1 || pet > T::kMaxId || level < 1) return 0;
    return petMultiplierTable[pet][std::min(level, T::kPetLevels)];
}

int KEPBalancing::getLevelCoin(int region, int level) const {
    // The level is checked but does not change the amount, which is one per region.
    if (region < 1 || region > T::kRegions || level < 1 || level > T::kLevels) return 0;
    return T::kLevelCoin[region - 1];
}

std::string KEPBalancing::getPetName(int pet) const {
    const char* name = petDisplayName(pet);
    return name ? name : "unknown";
}
