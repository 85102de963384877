// The result panel laid over the frozen match once the server has accepted the result: a win
// shows the monster turning into its pet and the level's coins with a Next button; a loss
// shows the consolation coins with Home and Replay. Buttons fade in after a pause and do
// nothing before that.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "match/ResultDestination.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "nodes/Layer.h"
#include "nodes/Sprite.h"
#include "text/Label.h"

class KEPGameOverScene : public engine::Layer {
public:
    /// Builds a named tutorial overlay ("result"); empty when there is none to show.
    using TutorialFactory = std::function<engine::RefPtr<engine::Node>(const std::string& name)>;

    static engine::RefPtr<KEPGameOverScene> create();
    const char* className() const override { return "KEPGameOverScene"; }
    bool init() override;

    void setCharaID(int chibiId) { chibiId_ = chibiId; }
    void setDressID(int dressId) { dressId_ = dressId; }
    void setPetID(int petId) { petId_ = petId; }
    void setMonsterID(int monsterId) { monsterId_ = monsterId; }
    void setRegionAndLevel(int region, int level);
    /// Kept for the match scene; the layout does not use it.
    void setGameOverHeader(engine::Size size, engine::Vec2 origin);

    void onWin();
    void onLose();

    void onTapNext();
    void onTapHome();
    void onTapPlayAgain();
    bool areButtonsActive() const { return buttonsActive_; }

    /// The seam for the tutorial overlays: the first win ever shows the overlay "result" from
    /// this factory (at the origin, over everything). Without one nothing is shown; the
    /// setting that records the first win is written either way.
    static void setTutorialFactory(TutorialFactory factory);

    // For tests and the driver. Null until onWin / onLose built them.
    engine::Sprite* getPanel() const { return panel_.get(); }
    engine::Sprite* getMonster() const { return monster_.get(); }
    engine::Sprite* getPet() const { return pet_.get(); }
    engine::Label* getCoinLabel() const { return coinLabel_.get(); }
    engine::Label* getCapturedLabel() const { return capturedLabel_.get(); }
    engine::Label* getPetNameLabel() const { return petNameLabel_.get(); }
    engine::Label* getHomeCaption() const { return homeCaption_.get(); }
    engine::MenuItemImage* getNextButton() const { return nextButton_.get(); }
    engine::MenuItemImage* getHomeButton() const { return homeButton_.get(); }
    engine::MenuItemImage* getReplayButton() const { return replayButton_.get(); }
    /// Where a button led, once one has.
    const std::optional<ResultDestination>& getDestination() const { return destination_; }
    engine::Size getGameOverHeaderSize() const { return headerSize_; }
    engine::Vec2 getGameOverHeaderOrigin() const { return headerOrigin_; }

private:
    void addCoinRow(engine::Node* parent, const std::string& amount, engine::Vec2 centre, float fontSize, int z);
    engine::RefPtr<engine::MenuItemImage> addHiddenButton(const char* normal, const char* pressed, void (KEPGameOverScene::*handler)());
    void addWinCaptions();
    void addHomeRow();
    void scheduleButtons(float delay);
    void activateAllBtn();
    void turnMonsterToPet();
    void showTutorialOnce();
    /// The ids the next scene carries: the equipped pet and the chibi's equipped dress.
    ProgressionIds equippedIds() const;
    /// The same chibi, pet and dress as this match.
    ProgressionIds matchIds() const;
    void leaveTo(const ResultDestination& to, const ProgressionIds& ids);

    int chibiId_ = 1, dressId_ = 0, petId_ = 0, monsterId_ = 0, region_ = 1, level_ = 1;
    engine::Size headerSize_;
    engine::Vec2 headerOrigin_;
    float fontSize_ = 35;
    bool buttonsActive_ = false;
    std::optional<ResultDestination> destination_;

    engine::RefPtr<engine::Menu> menu_; ///< the buttons, built with the first of them
    engine::RefPtr<engine::Sprite> panel_, monster_, pet_;
    engine::RefPtr<engine::Label> coinLabel_, capturedLabel_, petNameLabel_, homeCaption_;
    engine::RefPtr<engine::MenuItemImage> nextButton_, homeButton_, replayButton_;
};
