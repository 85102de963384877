#include "match/BattleLedger.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int kKillMonsterPercent = 200;

// Sums and bonuses are worked out in 64 bits and held at the int range: a long match with
// strong pets and dresses must not wrap the score round.
int saturate(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

BattleLedger::BattleLedger(int monsterMaxHP) : monsterMaxHP_(monsterMaxHP), monsterHP_(monsterMaxHP) {}

void BattleLedger::addAttack(int damage) {
    score_ = saturate(int64_t(score_) + damage);
    pendingDamage_ = saturate(int64_t(pendingDamage_) + damage);
}

bool BattleLedger::applyPending() {
    takeHP(pendingDamage_);
    if (monsterHP_ == 0)
        monsterDefeated_ = true;
    else
        pendingDamage_ = 0;
    return monsterDefeated_;
}

int BattleLedger::applyLastAttack(int percent) { return addBonus(percent); }

int BattleLedger::applyKillMonster() {
    const int bonus = addBonus(kKillMonsterPercent);
    if (monsterHP_ == 0) monsterDefeated_ = true;
    return bonus;
}

float BattleLedger::hpRatio() const {
    if (monsterMaxHP_ <= 0) return 0;
    return float(double(monsterHP_) / double(monsterMaxHP_));
}

int BattleLedger::addBonus(int percent) {
    const int bonus = saturate(int64_t(score_) * percent / 100);
    score_ = saturate(int64_t(score_) + bonus);
    takeHP(bonus);
    return bonus;
}

void BattleLedger::takeHP(int damage) { monsterHP_ = std::max(0, saturate(int64_t(monsterHP_) - damage)); }
