// The first scene until the match exists: the region background, the battle stage and a
// playable board. Every damage report of the board becomes an attack on the stage at once.
#pragma once

#include "match/KEPBattleScene.h"
#include "match/KEPBoardHost.h"
#include "match/KEPBoardNode.h"
#include "match/MATCH_PARAMS.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPBoardHostLayer : public engine::Layer, public KEPBoardHost {
public:
    /// `monsterChosen` false lets the level's random choice pick the monster.
    static engine::RefPtr<engine::Scene> scene(const MATCH_PARAMS& params, int petLevel, bool monsterChosen);
    static engine::RefPtr<KEPBoardHostLayer> create(const MATCH_PARAMS& params, int petLevel, bool monsterChosen);
    const char* className() const override { return "KEPBoardHostLayer"; }
    bool initWithParams(MATCH_PARAMS params, int petLevel, bool monsterChosen);

    KEPBoardNode* getBoard() const { return board_.get(); }
    KEPBattleScene* getBattle() override { return battle_.get(); }
    int chainsReported() const { return chains_; }
    const MATCH_PARAMS& params() const { return params_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    void playFxParticleBeadToChibi(int count, bool happyTime, bool scoreBoostUsed, bool pink, bool purple) override;
    void doHappyTime() override;

private:
    void loadSheets();
    void addBackground();
    void endHappyTime();

    MATCH_PARAMS params_;
    engine::RefPtr<KEPBoardNode> board_;
    engine::RefPtr<KEPBattleScene> battle_;
    int chains_ = 0;
    bool tracking_ = false;
};
