// The match clock and its display above the board: a bar that empties as time passes, the
// "remaining/total" counter, an hourglass that turns every second, a sparkling marker at the
// bar's end and a red pulse in the last ten seconds. It steps the match, freeze and happy-time
// clocks (MatchClock) from the board's flags every frame, gives back time for the add-time
// power-up and the one-time offer, and tells its owner when happy time and the match are over.
#pragma once

#include "match/KEPTimeBarOwner.h"
#include "match/MatchClock.h"
#include "nodes/Node.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "text/Label.h"

class KEPTimeBar : public engine::Node {
public:
    /// Tag of the red pulse on the main bar.
    static constexpr int kHurryActionTag = 999;
    /// Seconds the bars take to refill when time is given back.
    static constexpr float kRefillSeconds = 3.5f;
    /// Seconds the happy-time banner holds the clock.
    static constexpr float kHappyBannerSeconds = 2.0f;

    /// The clock does not run until startRun(). The owner outlives the bar (it holds it).
    static engine::RefPtr<KEPTimeBar> create(KEPTimeBarOwner* owner, engine::Vec2 position);
    const char* className() const override { return "KEPTimeBar"; }
    bool initByPos(KEPTimeBarOwner* owner, engine::Vec2 position);

    /// Shows the main bar, runs one step of no time and then steps every frame.
    void startRun();
    /// One frame of the clock.
    void update(float dt) override;
    /// Holds the clock for the happy-time banner; it resumes by itself 2.0 s later.
    void pauseForHappyTimeAnim();
    void resumeForHappyTimeAnim();
    /// Holds the clock while a tutorial shows.
    void pauseForBombTutorial();
    void resumeForBombTutorial();
    /// The one-time offer's extra time: the whole match length again.
    void addOneTimeAddTime();

    const MatchClock& getClock() const { return clock_; }
    float getElapsed() const { return clock_.elapsed(); }
    float getFreezeElapsed() const { return clock_.freezeElapsed(); }
    bool isHurry() const { return clock_.hurry(); }
    /// The clock steps every frame (started, not held, not run out).
    bool isClockRunning() const { return updating_; }

    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Sprite* getHourglass() const { return hourglass_.get(); }
    engine::Label* getCounter() const { return counter_.get(); }
    engine::ProgressTimer* getMainBar() const { return mainBar_.get(); }
    engine::ProgressTimer* getRefillBar() const { return refillBar_.get(); }
    engine::Sprite* getFreezeOverlay() const { return freezeOverlay_.get(); }
    engine::Node* getEndMarker() const { return endMarker_.get(); }
    engine::Sprite* getRefillSpark() const { return refillSpark_.get(); }
    /// The bar's end at a fill of `percent`, in the time bar's space.
    engine::Vec2 barEnd(float percent) const;

private:
    // What holds the clock; it steps only while started and none of these is set.
    enum Hold : unsigned { kHoldBanner = 1, kHoldTutorial = 2, kHoldRefill = 4 };

    void buildPictures(engine::Vec2 position);
    void buildEndMarker();
    void buildRefillSpark();
    static engine::RefPtr<engine::ProgressTimer> makeBar(const char* picture, engine::Vec2 position);
    MatchClock::Limits readLimits() const;
    MatchClock::BoardState readBoard() const;

    void applyHurry(const MatchClock::Events& e);
    void startPulse();
    void stopPulse();
    void applyFreeze(const MatchClock::Events& e);
    void showFreezeOverlay();
    void applyHappyTime(const MatchClock::Events& e);
    void showClock(const MatchClock::Events& e);
    void finishMatch();
    void giveBackAddTime();
    void refillTo(float percent);

    void holdClock(Hold h);
    void releaseClock(Hold h);
    void refreshStepping();

    KEPTimeBarOwner* owner_ = nullptr;
    MatchClock clock_;
    bool started_ = false;
    unsigned holds_ = 0;
    bool updating_ = false;

    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::Sprite> hourglass_;
    engine::RefPtr<engine::Label> counter_;
    engine::RefPtr<engine::ProgressTimer> mainBar_;
    engine::RefPtr<engine::ProgressTimer> refillBar_;
    engine::RefPtr<engine::Sprite> freezeOverlay_;
    engine::RefPtr<engine::Node> endMarker_;
    engine::RefPtr<engine::Sprite> refillSpark_;
};
