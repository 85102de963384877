// The battle's bookkeeping apart from its animations: the score, the monster's hit points and
// the damage that waits for the monster's next reaction. Damage reaches the monster in
// batches, one per reaction; the score counts every attack at once, even after the defeat.
#pragma once

#include <cstdint>

class BattleLedger {
public:
    explicit BattleLedger(int monsterMaxHP);

    /// One attack's damage: into the score now, into the monster at the next reaction.
    void addAttack(int damage);
    /// End of a monster reaction: the waiting damage lowers the hit points, not below 0.
    /// Reaching 0 defeats the monster for good (the waiting damage then stays, unread);
    /// otherwise the waiting damage is cleared. Returns whether the monster is defeated.
    bool applyPending();
    /// Last attack: a bonus of `percent` of the score so far, added to the score and taken
    /// from the hit points (not below 0); it does not mark the defeat. Returns the bonus.
    int applyLastAttack(int percent);
    /// Kill-monster: a bonus of twice the score, added and taken the same way; defeats the
    /// monster when it leaves 0 hit points. Returns the bonus.
    int applyKillMonster();

    int score() const { return score_; }
    int monsterHP() const { return monsterHP_; }
    int monsterMaxHP() const { return monsterMaxHP_; }
    int pendingDamage() const { return pendingDamage_; }
    bool monsterDefeated() const { return monsterDefeated_; }
    /// Hit points left as a fraction of the full amount; 0 for a monster without any.
    float hpRatio() const;

private:
    int addBonus(int percent);
    void takeHP(int damage);

    int score_ = 0;
    int monsterMaxHP_ = 0;
    int monsterHP_ = 0;
    int pendingDamage_ = 0;
    bool monsterDefeated_ = false;
};
