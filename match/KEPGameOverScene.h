// The result panel laid over the frozen match once the server has accepted the result: a win
// shows the monster turning into its pet and the level's coins with a Next button; a loss
// shows the consolation coins with Home and Replay. Buttons fade in after a pause and do
// nothing before that.
#pragma once

#include "nodes/Layer.h"
#include "math/Size.h"
#include "math/Vec2.h"

class KEPGameOverScene : public engine::Layer {
public:
    static engine::RefPtr<KEPGameOverScene> create();
    const char* className() const override { return "KEPGameOverScene"; }
    bool init() override;

    void setCharaID(int chibiId);
    void setDressID(int dressId);
    void setPetID(int petId);
    void setMonsterID(int monsterId);
    void setRegionAndLevel(int region, int level);
    void setGameOverHeader(engine::Size size, engine::Vec2 origin);

    void onWin();
    void onLose();

    void onTapNext();
    void onTapHome();
    void onTapPlayAgain();
    bool areButtonsActive() const { return buttonsActive_; }

private:
    bool buttonsActive_ = false;
};
