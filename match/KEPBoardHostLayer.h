// The first scene until the match exists: a region background and a playable board, with a
// readout of the beads removed so that a player sees chains count.
#pragma once

#include "match/KEPBoardHost.h"
#include "match/KEPBoardNode.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "text/Label.h"

class KEPBoardHostLayer : public engine::Layer, public KEPBoardHost {
public:
    static engine::RefPtr<engine::Scene> scene(int region = 1);
    static engine::RefPtr<KEPBoardHostLayer> create(int region);
    const char* className() const override { return "KEPBoardHostLayer"; }
    bool initWithRegion(int region);

    KEPBoardNode* getBoard() const { return board_.get(); }
    int chainsReported() const { return chains_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    void playFxParticleBeadToChibi(int count, bool happyTime, bool scoreBoostUsed, bool pink, bool purple) override;

private:
    void buildReadout();
    void updateReadout();

    engine::RefPtr<KEPBoardNode> board_;
    engine::RefPtr<engine::Label> beadsLabel_;
    engine::RefPtr<engine::Label> chainsLabel_;
    int beads_ = 0;
    int chains_ = 0;
    bool tracking_ = false;
};
