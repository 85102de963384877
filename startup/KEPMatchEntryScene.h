// The way into a match until the menus and the preparation exist: signs in as a guest on
// the game server when no one is signed in yet, fetches the player data, sends the
// start-match request for the chosen chibi, pet and power-ups and opens the match scene with
// the filled record. A failed request goes to the connection-error scene, whose back
// button returns here. What the server would refuse (an old build, maintenance, a sleeping
// chibi, a pet not owned or resting, coins short of the power-ups, a level not reached) is
// shown on this screen instead, and nothing more is sent.
#pragma once

#include <string>

#include "match/MATCH_PARAMS.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "text/Label.h"

struct MatchEntryChoice {
    MATCH_PARAMS params;         ///< region, level, chibi, pet, dress and power-ups asked for
    bool monsterChosen = false;  ///< params.monsterId is given; otherwise the level's random choice
    bool dressChosen = false;    ///< params.dressId is given; otherwise the chibi's equipped dress
    bool petChosen = false;      ///< params.petId is given; otherwise the player's equipped pet
    bool chibiChosen = false;    ///< play params.chibiId or nothing; otherwise an awake chibi stands in for a sleeping one
};

class KEPMatchEntryScene : public engine::Layer, public KEPConnectListener {
public:
    /// Where the way into the match stands.
    enum class Stage { Waiting, Version, SignIn, PlayerData, StartMatch, Opening, Stopped };

    static engine::RefPtr<engine::Scene> sceneWithData(const MatchEntryChoice& choice);
    static engine::RefPtr<KEPMatchEntryScene> createWithData(const MatchEntryChoice& choice);
    const char* className() const override { return "KEPMatchEntryScene"; }
    bool initWithData(const MatchEntryChoice& choice);

    /// Starts the requests once the scene is fully shown.
    void onEnterTransitionDidFinish() override;
    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;

    Stage getStage() const { return stage_; }
    /// The text the screen shows ("Connecting..." or why the match cannot start).
    std::string getMessage() const { return label_ ? label_->getString() : std::string(); }

    /// Why the server would refuse this match with the player data held now; "" when it
    /// can start.
    static std::string refusalFor(const MatchEntryChoice& choice);
    /// The record the match opens with: the choice, completed from the player data (the
    /// equipped dress and pet) and the balance rules (the level's random monster).
    static MATCH_PARAMS paramsFor(const MatchEntryChoice& choice);
    /// The choice with a sleeping chibi swapped for the next awake one (in her own equipped
    /// dress), unless the chibi was chosen or all nine sleep.
    static MatchEntryChoice withAwakeChibi(MatchEntryChoice choice);

private:
    void addBackground();
    void addMessage();
    void begin();
    void afterVersion();
    void fetchPlayer();
    void startMatch();
    void openMatch();
    void stop(const std::string& message);

    MatchEntryChoice choice_;
    Stage stage_ = Stage::Waiting;
    engine::RefPtr<engine::Label> label_;
};
