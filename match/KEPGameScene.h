// The layer that runs one match: region background, bead board, battle stage, time bar and
// countdown; every damage report becomes a light that flies to the heroine and turns into
// an attack; happy time, banners, the rescues of a lost match (the last attack, the one-time
// offer), the end-of-match request and, once the server has accepted it, the result screen
// laid over the frozen match.
#pragma once

#include "match/KEPBattleScene.h"
#include "match/KEPBoardHost.h"
#include "match/KEPBoardNode.h"
#include "match/KEPPauseHost.h"
#include "match/KEPPauseScreen.h"
#include "match/KEPTimeBar.h"
#include "match/KEPTimeBarOwner.h"
#include "match/MATCH_PARAMS.h"
#include "net/KEPConnectListener.h"
#include <string>
#include <vector>

#include "nodes/Animation.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"

class KEPGameOverScene;

class KEPGameScene : public engine::Layer,
                     public KEPBoardHost,
                     public KEPTimeBarOwner,
                     public KEPConnectListener,
                     public KEPPauseHost {
public:
    /// A new scene holding a match built from the record (a MATCH_PARAMS).
    static engine::RefPtr<engine::Scene> scene(void* params);
    /// Decodes ahead the pictures the match of `params` shows first (called while the
    /// start-match request is on its way), so building the match draws its first frame sooner.
    /// The work is spread over the running screen's next frames and ends with that screen.
    static void preloadTextures(const MATCH_PARAMS& params);
    static engine::RefPtr<KEPGameScene> create(void* params);
    const char* className() const override { return "KEPGameScene"; }
    bool init(const MATCH_PARAMS& params);

    KEPBoardNode* getBoard() const override { return board_.get(); }
    KEPTimeBar* getTimeBar() const { return timeBar_.get(); }
    KEPBattleScene* getBattle() const override { return battle_.get(); }
    KEPPauseScreen* getPause() const { return pause_.get(); }
    int getChibiId() const { return chibiId_; }
    int getDressId() const { return dressId_; }
    int getPetId() const { return petId_; }
    int getMonsterId() const { return monsterId_; }
    int getLevel() const { return level_; }
    int getRegion() const { return region_; }
    /// Null until the server has accepted the result.
    KEPGameOverScene* getResult() const { return result_.get(); }
    bool areTouchesEnabled() const { return touchesEnabled_; }
    bool isRescueUsed() const { return rescueUsed_; }
    bool isWin() const { return isWin_; }
    int getOTOfferItem() const override { return otOfferItem_; }
    /// The rescue bought in this match (the offer stores it; it rides on the end-of-match report).
    void setOTOfferItem(int item) { otOfferItem_ = item; }
    int getBackgroundIndex() const { return bgIndex_; }

    // From the board.
    void playFxParticleBeadToChibi(int count, bool happyTime, bool scoreBoost, bool red, bool purple) override;
    void doHappyTime() override;
    void pauseForBombTutorial(bool paused) override;
    // From the time bar and the rescues.
    void stopHappyTime() override;
    void gameOver(bool win) override;
    // From the pause screen.
    void abandonMatch() override;
    void reportAbandonedMatch(KEPConnectListener* listener) override;
    void musicSwitchedOn() override;
    /// Left from the pause screen: stands still and reports nothing by itself.
    bool isAbandoned() const { return abandoned_; }

    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onEnterTransitionDidFinish() override;

    /// +1 or -1 with equal chance.
    static int randomSign();

private:
    // The rescues: the last attack also comes by chance at a lost game over; the others only
    // from the one-time offer, once it has been bought.
    friend class KEPOTOfferScene;
    void doAddTime();
    void doKillMonster();
    void doLastAttack();

    void copyParams(const MATCH_PARAMS& params);
    void loadSheets(const MATCH_PARAMS& params);
    void resetAudio();
    void addBackgrounds();
    void showBackground(int index);
    engine::RefPtr<engine::Sprite> addBackground(int region);
    /// A region outside 1..9 is kept as 0 (and reported so); the match then looks like region 1.
    int shownRegion() const;
    void buildPlayfield(const MATCH_PARAMS& params);
    void buildCountdown();
    void decodeEffectsDuringCountdown();
    void startPlay();
    void showGameplayTutorial();
    void playRegionMusic();
    void landParticle(engine::Node* particle);
    void showBanner(const std::string& caption, float height);
    bool attacksUnderway() const;
    void holdForAttacks(bool win);
    /// The rest of game over: a rescue for a lost match, else the result to the server.
    void decideEnding(bool win);
    void oneTimeOffer();
    /// The result to the server; its reply goes to `listener`.
    void sendResult(KEPConnectListener* listener);
    /// Touches reach the board: play is on and the pause screen does not hold the match.
    bool boardTakesTouches() const;
    void showWinLoseScene();

    std::vector<engine::RefPtr<engine::Sprite>> backgrounds_; ///< regions 1..9; empty until first shown
    engine::RefPtr<engine::Sprite> backdrop_;
    engine::RefPtr<engine::Sprite> countdown_;
    engine::RefPtr<engine::Animation> countdownAnim_;
    engine::RefPtr<KEPBoardNode> board_;
    engine::RefPtr<KEPBattleScene> battle_;
    engine::RefPtr<KEPTimeBar> timeBar_;
    engine::RefPtr<KEPPauseScreen> pause_;
    engine::RefPtr<KEPGameOverScene> result_;
    int monsterId_ = 0, level_ = 1, region_ = 1, chibiId_ = 1, dressId_ = 0, petId_ = 0, petLevel_ = 0;
    bool touchesEnabled_ = false;
    bool rescueUsed_ = false;
    bool isWin_ = false;
    int otOfferItem_ = 0;
    int bgIndex_ = 0;
    bool started_ = false;
    bool tracking_ = false;
    bool happyTimeRunning_ = false;
    bool resultSent_ = false;
    bool holdingForAttacks_ = false;
    bool abandoned_ = false;
    int lightsInFlight_ = 0;
};
