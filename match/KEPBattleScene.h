// The upper part of the match screen: the region panel with the monster's hit-point bar and
// the score, the heroine with her dress, her pet and the monster. Turns attacks into damage.
#pragma once

#include "match/MATCH_PARAMS.h"
#include "nodes/Node.h"

class KEPBattleScene : public engine::Node {
public:
    /// Reads the record (a MATCH_PARAMS) and builds the stage.
    static engine::RefPtr<KEPBattleScene> createBattleScene(void* params);
    const char* className() const override { return "KEPBattleScene"; }

    void charaAttack(int count, bool happyTime, bool scoreBoost, bool red, bool purple);
    engine::Vec2 getChibiPos() const;
    int getMonsterHP() const;
    int getScore() const;
    bool isMonsterDefeated() const;
    void monsterRetrieveFreeze();
    void monsterRetrieveBomb();
    void runCharaAttackAnimationDelayed();
    void doLastAttack();
    void runKillMonsterAnimation();
    void showWinAnimation();
    void showLoseAnimation();
};
