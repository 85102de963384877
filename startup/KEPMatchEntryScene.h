// The way into a match until the menus and the preparation exist: signs in as a guest on
// the game server when no one is signed in yet, fetches the player data, sends the
// start-match request for the chosen chibi, pet and power-ups and opens the match scene with
// the filled record. A failed request goes to the connection-error scene, whose back
// button returns here.
#pragma once

#include "match/MATCH_PARAMS.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

struct MatchEntryChoice {
    MATCH_PARAMS params;         ///< region, level, chibi, pet, dress and power-ups asked for
    bool monsterChosen = false;  ///< params.monsterId is given; otherwise the level's random choice
    bool dressChosen = false;    ///< params.dressId is given; otherwise the chibi's equipped dress
};

class KEPMatchEntryScene : public engine::Layer, public KEPConnectListener {
public:
    static engine::RefPtr<engine::Scene> sceneWithData(const MatchEntryChoice& choice);
    static engine::RefPtr<KEPMatchEntryScene> createWithData(const MatchEntryChoice& choice);
    const char* className() const override { return "KEPMatchEntryScene"; }
    bool initWithData(const MatchEntryChoice& choice);

    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;
};
