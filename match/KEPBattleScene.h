// The upper part of the match screen: the region panel with the monster's hit-point bar and
// the score, the heroine with her dress, her pet and the monster. Turns attacks into damage
// (kept by a BattleLedger) and plays the attack, hit, effect and final-pose animations.
// A plain node at the origin, so its coordinates are the scene's.
#pragma once

#include <functional>

#include "match/BattleLedger.h"
#include "match/KEPBar.h"
#include "match/MATCH_PARAMS.h"
#include "nodes/Animation.h"
#include "nodes/Node.h"
#include "nodes/Sprite.h"
#include "text/Label.h"

class KEPBattleScene : public engine::Node {
public:
    /// Reads the record (a MATCH_PARAMS) and builds the stage; nothing without a record.
    static engine::RefPtr<KEPBattleScene> createBattleScene(void* params);
    const char* className() const override { return "KEPBattleScene"; }
    bool initWithParams(const MATCH_PARAMS& params);

    /// One attack from a finished chain of `count` beads.
    void charaAttack(int count, bool happyTime, bool scoreBoost, bool red, bool purple);
    /// Centre of the heroine (where the attack particles land), scene coordinates.
    engine::Vec2 getChibiPos() const;
    int getMonsterHP() const { return ledger_.monsterHP(); }
    int getScore() const { return ledger_.score(); }
    bool isMonsterDefeated() const { return ledger_.monsterDefeated(); }
    const BattleLedger& getLedger() const { return ledger_; }
    void monsterRetrieveFreeze();
    void monsterRetrieveBomb();
    /// The heroine's attack at 0.5 s a frame (last attack, kill monster); stays slow from then on.
    void runCharaAttackAnimationDelayed();
    void doLastAttack();
    /// The one-time offer's book; ends by calling the game-over handler with the outcome.
    void runKillMonsterAnimation();
    void showWinAnimation();
    void showLoseAnimation();

    /// The match scene's gameOver(win), called at the end of the kill-monster sequence.
    void setGameOverHandler(std::function<void(bool win)> handler) { gameOver_ = std::move(handler); }

    bool isHeroineAttacking() const { return heroineAttacking_; }
    bool isPetAttacking() const { return petAttacking_; }
    bool isMonsterReacting() const { return monsterReacting_; }
    engine::Sprite* getHeroine() const { return heroine_.get(); }
    engine::Sprite* getDress() const { return dress_.get(); }
    engine::Sprite* getPet() const { return pet_.get(); }
    engine::Sprite* getMonster() const { return monster_.get(); }
    engine::Sprite* getRegionPanel() const { return panel_.get(); }
    engine::Sprite* getScorePanel() const { return scorePanel_.get(); }
    engine::Label* getScoreLabel() const { return scoreLabel_.get(); }
    KEPBar* getHPBar() const { return bar_.get(); }

private:
    struct ActorAnimations {
        engine::RefPtr<engine::Animation> idle, attack, win, lose;
    };

    void initBattleDisplay();
    void initActors();
    void initPanel();
    void initAnimations();
    void initEffects();
    engine::RefPtr<engine::Sprite> addEffectSprite(const char* pattern);
    engine::Vec2 monsterCentre() const;

    void startCharaAttack();
    void endCharaAttack();
    void startPetAttack();
    void endPetAttack();
    void startMonsterGetHit();
    void endMonsterGetHit();
    void finishKillMonster();
    void playEffect(engine::Sprite* sprite, const engine::RefPtr<engine::Animation>& animation);
    void updateScoreLabel();
    void updateBar();

    void showFinalPose(float heroineX, float petX, bool win);
    void addWinDecoration();
    void addLoseDecoration();

    int chibiId_ = 0, dressId_ = 0, dressSet_ = 0, petId_ = 0, monsterId_ = 0, level_ = 0, region_ = 0;
    BattleLedger ledger_{0};
    bool heroineAttacking_ = false;
    bool petAttacking_ = false;
    bool monsterReacting_ = false;
    engine::Vec2 stageCentre_;
    std::function<void(bool)> gameOver_;

    engine::RefPtr<engine::Sprite> heroine_, dress_, pet_, monster_;
    engine::RefPtr<engine::Sprite> panel_, scorePanel_;
    engine::RefPtr<engine::Label> scoreLabel_;
    engine::RefPtr<KEPBar> bar_;
    engine::RefPtr<engine::Sprite> normalAttackFx_, lastAttackFx_, bookFx_;

    ActorAnimations heroineAnim_, dressAnim_, petAnim_;
    engine::RefPtr<engine::Animation> monsterIdle_, monsterHit_, monsterLose_;
    engine::RefPtr<engine::Animation> normalAttackAnim_, lastAttackAnim_, bookAnim_; ///< empty until first played
};
