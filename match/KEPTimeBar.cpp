/*
 * Runs the match countdown and its display from one step per frame: update() hands fresh limits
 * and the board's flags to the clock, then turns the returned events into the pulse, freeze
 * overlay, counter, marker and calls to the owner. The clock steps only while the bar is started,
 * no hold bit is set and time is left; refreshStepping() alone switches this. Giving time back
 * takes a hold, animates a second bar over the hidden main one and ends in startRun(), which drops
 * that hold.
 */
#include "match/KEPTimeBar.h"

#include <cstdio>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "match/KEPBalancing.h"
#include "match/KEPBattleScene.h"
#include "match/KEPBoardNode.h"
#include "nodes/Animation.h"
#include "particles/ParticleFlower.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kHappyBonusSeconds = 5.0f; // chibi effect 1 lengthens happy time
constexpr int kLongerHappyTimeEffect = 1;
constexpr float kPulseSeconds = 1.0f;
constexpr float kFreezeFadeSeconds = 1.0f;
constexpr float kHourglassSeconds = 0.5f;
constexpr float kHourglassTurn = 180.0f;
constexpr float kSparkFrameSeconds = 0.1f;
constexpr int kMarkerParticles = 20;
constexpr int kMarkerZ = 99;
constexpr int kFrontZ = 1;
constexpr float kCounterPoints = 20;
const Vec2 kHourglassOffset(18, 18); // from the background's lower-left corner
// Tags of the one-off actions the bar replaces when it starts them again.
constexpr int kRefillTag = 1001;
constexpr int kFadeTag = 1002;

const char* const kAddTimeSound = "sfx/comboAddTime.mp3";
const char* const kOfferTimeSound = "sfx/otoAddTime.mp3";

} // namespace

RefPtr<KEPTimeBar> KEPTimeBar::create(KEPTimeBarOwner* owner, Vec2 position) {
    return engine::createWith<KEPTimeBar>([&](KEPTimeBar& b) { return b.initByPos(owner, position); });
}

bool KEPTimeBar::initByPos(KEPTimeBarOwner* owner, Vec2 position) {
    // A null owner is refused here because readBoard() and finishMatch() use owner_ without a
    // check.
    if (!owner || !init()) return false;
    owner_ = owner;
    clock_.setLimits(readLimits());
    // The pictures come first: buildEndMarker() places its node with barEnd(), which reads
    // mainBar_.
    buildPictures(position);
    buildEndMarker();
    buildRefillSpark();
    return true;
}

// --- building -------------------------------------------------------------------------

void KEPTimeBar::buildPictures(Vec2 position) {
    background_ = engine::Sprite::create("battle_bg_timebar.png");
    background_->setPosition(position);
    addChild(background_);

    hourglass_ = engine::Sprite::create("UI/gamefield/icon_hourglass.png");
    const engine::Rect track = background_->boundingBox();
    hourglass_->setPosition(track.origin + kHourglassOffset);
    addChild(hourglass_, kFrontZ);

    counter_ = engine::Label::create("0", "fonts/aklatan.ttf", kCounterPoints);
    counter_->enableShadow(engine::Size(1.5f, -1.5f), 0.7f, engine::Color3B(60, 20, 70)); // white reads on the yellow bar too
    counter_->setPosition(position);
    addChild(counter_, kFrontZ);

    mainBar_ = makeBar("UI/gamefield/battle_timebar.png", position);
    addChild(mainBar_);
    refillBar_ = makeBar("UI/gamefield/battle_timebar_2.png", position);
    refillBar_->setVisible(false);
    addChild(refillBar_);

    freezeOverlay_ = engine::Sprite::createWithSpriteFrameName("freeze_0.png");
    freezeOverlay_->setScale(KEPGlobal::scaleFactor);
    freezeOverlay_->setPosition(position);
    freezeOverlay_->setVisible(false);
    addChild(freezeOverlay_);
}

RefPtr<engine::ProgressTimer> KEPTimeBar::makeBar(const char* picture, Vec2 position) {
    auto bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    // Midpoint x 0 with a change rate of (1, 0) fills from the left edge along x only, as barEnd()
    // assumes.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(100);
    bar->setPosition(position);
    return bar;
}

void KEPTimeBar::buildEndMarker() {
    endMarker_ = engine::Node::create();
    endMarker_->setPosition(barEnd(100));
    endMarker_->setVisible(false);
    addChild(endMarker_, kMarkerZ);
    auto sparkles = engine::ParticleFlower::create("UI/result/effect_sparkle_01.png", kMarkerParticles);
    // The marker sparkles for as long as it shows, not in one burst.
    engine::ParticleEmitterConfig& c = sparkles->config();
    c.duration = engine::ParticleEmitterConfig::kForever;
    c.autoRemoveOnFinish = false;
    // Spreads the particles evenly over one lifetime: with a life of 4 s, 20 particles come out at
    // 5 a second.
    c.emissionRate = float(kMarkerParticles) / c.life;
    endMarker_->addChild(sparkles);
}

void KEPTimeBar::buildRefillSpark() {
    refillSpark_ = engine::Sprite::create("UI/gamefield/spark_time_1.png");
    refillSpark_->setVisible(false);
    addChild(refillSpark_, kMarkerZ);
    auto frames = engine::Animation::createWithFilePattern("UI/gamefield/spark_time_%d.png", 1, 3, kSparkFrameSeconds);
    // This loop carries no tag, so refillTo() can stop the spark's move by tag while the frames go
    // on. Without an animation the spark keeps its first picture.
    if (auto animate = engine::Animate::create(frames)) refillSpark_->runAction(engine::RepeatForever::create(animate));
}

Vec2 KEPTimeBar::barEnd(float percent) const {
    // The fill's share of the width is added to the left edge: a box starting at x 40 and 200 wide
    // gives 40 + 50 = 90 at 25 percent.
    const engine::Rect box = mainBar_->boundingBox();
    return Vec2(box.minX() + percent * box.size.width / 100, box.midY());
}

// --- running and holding --------------------------------------------------------------

void KEPTimeBar::startRun() {
    // Serves both the first start and the end of a refill, so it also puts the refill pictures
    // away.
    refillSpark_->setVisible(false);
    refillBar_->setVisible(false);
    mainBar_->setVisible(true);
    started_ = true;
    // Only the refill hold is dropped; a banner or tutorial that is still showing keeps the clock
    // stopped.
    holds_ &= ~unsigned(kHoldRefill);
    // With dt 0 the counter and fill catch up with the clock without time passing. Another hold
    // skips even this.
    if (holds_ == 0) update(0);
    // Comes after update(0), which may itself take a new refill hold.
    refreshStepping();
}

void KEPTimeBar::pauseForHappyTimeAnim() {
    holdClock(kHoldBanner);
    scheduleOnce("resumeForHappyTimeAnim", [this](float) { resumeForHappyTimeAnim(); }, kHappyBannerSeconds);
}

void KEPTimeBar::resumeForHappyTimeAnim() {
    // Cancels the timer, so that an early call does not leave it to release a later banner's hold.
    unschedule("resumeForHappyTimeAnim");
    releaseClock(kHoldBanner);
}

void KEPTimeBar::pauseForBombTutorial() { holdClock(kHoldTutorial); }

void KEPTimeBar::resumeForBombTutorial() { releaseClock(kHoldTutorial); }

void KEPTimeBar::holdClock(Hold h) {
    holds_ |= h;
    refreshStepping();
}

void KEPTimeBar::releaseClock(Hold h) {
    // Each reason has its own bit: when a tutorial ends during a refill, 6 becomes 4 and the clock
    // stays held. Holds are not counted, so one release undoes repeated calls for the same reason.
    holds_ &= ~unsigned(h);
    refreshStepping();
}

// A clock that has run out stays stopped through every resume; only the offer's extra time
// starts it again, so the match ends once per run-out.
void KEPTimeBar::refreshStepping() {
    const bool step = started_ && holds_ == 0 && !clock_.isOver();
    // Schedules or unschedules only on a real change, since several callers may ask for the same
    // state in a row.
    if (step == updating_) return;
    updating_ = step;
    if (step) scheduleUpdate();
    else unscheduleUpdate();
}

// --- the frame ------------------------------------------------------------------------

MatchClock::Limits KEPTimeBar::readLimits() const {
    const KEPBalancing* rules = KEPBalancing::singleton();
    MatchClock::Limits l;
    l.duration = float(rules->getGameDuration());
    l.freezeDuration = float(rules->getFreezeDuration());
    l.happyDuration = KEPGlobal::COMBO_HAPPYTIME_DURATION +
                      (rules->getChibiEffect() == kLongerHappyTimeEffect ? kHappyBonusSeconds : 0.0f);
    return l;
}

MatchClock::BoardState KEPTimeBar::readBoard() const {
    MatchClock::BoardState s;
    // Without a board the flags keep their defaults, so just the match clock runs.
    if (const KEPBoardNode* board = owner_->getBoard()) {
        s.freezeActive = board->isFreezeActive();
        s.happyTime = board->isHappyTime();
        s.happyElapsed = board->getHappyElapsed();
        s.comboMoving = board->isBeadMovingByCombo();
        s.addTimePending = board->isAddTimePending();
    }
    return s;
}

void KEPTimeBar::update(float dt) {
    clock_.setLimits(readLimits());
    const MatchClock::Events e = clock_.step(dt, readBoard());
    // Hurry and freeze events are applied before the early return, because step() can report them
    // in the same step that gives time back.
    applyHurry(e);
    applyFreeze(e);
    if (e.timeGivenBack) {
        giveBackAddTime();
        // showClock() must not run here: it would overwrite or interfere with the old fill from
        // which the refill starts. Happy time did not advance in this step either.
        return;
    }
    applyHappyTime(e);
    showClock(e);
    if (e.gameOver) finishMatch();
}

void KEPTimeBar::applyHurry(const MatchClock::Events& e) {
    if (e.hurryStarted) {
        if (KEPBoardNode* board = owner_->getBoard()) board->playHurryFx();
        startPulse();
    }
    if (e.hurryEnded) stopPulse();
}

void KEPTimeBar::startPulse() {
    // Takes green and blue away and then adds them back, so the bar swings between its own colours
    // and red until stopPulse() finds the tag.
    auto redden = engine::TintBy::create(kPulseSeconds, 0, -255, -255);
    auto pulse = engine::RepeatForever::create(engine::Sequence::create({redden, redden->reverse()}));
    pulse->setTag(kHurryActionTag);
    mainBar_->runAction(pulse);
}

void KEPTimeBar::stopPulse() {
    mainBar_->stopActionByTag(kHurryActionTag);
    // The tint stops wherever it was in its swing; white brings back the picture's own colours.
    mainBar_->setColor(engine::Color3B(255, 255, 255));
}

void KEPTimeBar::applyFreeze(const MatchClock::Events& e) {
    if (e.freezeRunning) showFreezeOverlay();
    if (!e.freezeEnded) return;
    // The clock has already reset its freeze count, so a flag left set would begin another full
    // freeze in the next step.
    if (KEPBoardNode* board = owner_->getBoard()) board->clearFreezeActive();
    auto fade = engine::Sequence::create({engine::FadeOut::create(kFreezeFadeSeconds), engine::Hide::create()});
    fade->setTag(kFadeTag);
    freezeOverlay_->runAction(fade);
}

void KEPTimeBar::showFreezeOverlay() {
    // Called on every freeze step, so an overlay that is already up is left alone. A freeze that
    // begins during the fade-out goes on to cancel it; otherwise the pending Hide would remove the
    // new overlay.
    if (freezeOverlay_->isVisible() && !freezeOverlay_->getActionByTag(kFadeTag)) return;
    freezeOverlay_->stopActionByTag(kFadeTag);
    freezeOverlay_->setOpacity(255);
    freezeOverlay_->setVisible(true);
}

void KEPTimeBar::applyHappyTime(const MatchClock::Events& e) {
    KEPBoardNode* board = owner_->getBoard();
    if (!board || !board->isHappyTime()) return;
    // The board stores the happy-time count between frames: readBoard() passes it in and the
    // stepped value is written back here.
    board->setHappyElapsed(e.happyElapsed);
    if (e.happyEnded) owner_->stopHappyTime();
}

void KEPTimeBar::showClock(const MatchClock::Events& e) {
    char text[32];
    std::snprintf(text, sizeof text, "%i/%i", clock_.remainingSeconds(), clock_.totalSeconds());
    counter_->setString(text);
    mainBar_->setPercentage(clock_.percentage());
    // The match clock stood still, for example in a freeze, a combo or happy time, so the marker
    // is hidden until time runs again.
    if (!e.moved) {
        endMarker_->setVisible(false);
        return;
    }
    if (e.secondTurned) hourglass_->runAction(engine::RotateBy::create(kHourglassSeconds, kHourglassTurn));
    endMarker_->setPosition(barEnd(clock_.percentage()));
    endMarker_->setVisible(true);
}

void KEPTimeBar::finishMatch() {
    endMarker_->setVisible(false);
    refreshStepping(); // stopped before the owner hears of it
    const KEPBattleScene* battle = owner_->getBattle();
    // With no battle the match counts as lost.
    owner_->gameOver(battle && battle->isMonsterDefeated());
}

// --- giving time back -----------------------------------------------------------------

void KEPTimeBar::giveBackAddTime() {
    holdClock(kHoldRefill);
    engine::AudioEngine::instance().playEffect(kAddTimeSound);
    // step() has already moved the clock back, so this is the new fill. In a 60 s match, 40.5 s
    // elapsed becomes 30.5 s; 29 whole seconds are left and the bar grows to about 48.3 percent.
    refillTo(clock_.percentage());
    // Left set, the flag would give the same time back again on the next step.
    if (KEPBoardNode* board = owner_->getBoard()) board->clearAddTimePending();
}

void KEPTimeBar::addOneTimeAddTime() {
    // Must come before restart(), which clears the warning without a hurryEnded event; the pulse
    // would otherwise go on.
    if (clock_.hurry()) stopPulse();
    clock_.restart();
    // Keeps the revived clock still until the refill finishes and calls startRun().
    holdClock(kHoldRefill);
    engine::AudioEngine::instance().playEffect(kOfferTimeSound);
    refillTo(100);
}

// The main bar moves to the new fill unseen and takes over again at the end; meanwhile the
// refill bar grows from the old fill with the spark riding its end.
void KEPTimeBar::refillTo(float percent) {
    // Read before the new move starts, so that the refill bar takes over at the fill the main bar
    // had reached, even partway through an earlier refill.
    const float from = mainBar_->getPercentage();
    // Stops an earlier refill together with its callback, which would otherwise call startRun() in
    // the middle of this one.
    mainBar_->stopActionByTag(kRefillTag);
    mainBar_->setVisible(false);
    // The hidden bar's move is also the timer for the whole refill: its last action restarts the
    // clock and swaps the bars back.
    auto mainMove = engine::Sequence::create(
        {engine::ProgressTo::create(kRefillSeconds, percent), engine::CallFunc::create([this] { startRun(); })});
    mainMove->setTag(kRefillTag);
    mainBar_->runAction(mainMove);

    refillBar_->stopActionByTag(kRefillTag);
    refillBar_->setPercentage(from);
    refillBar_->setVisible(true);
    auto refillMove = engine::ProgressTo::create(kRefillSeconds, percent);
    refillMove->setTag(kRefillTag);
    refillBar_->runAction(refillMove);

    endMarker_->setVisible(false);
    refillSpark_->stopActionByTag(kRefillTag);
    refillSpark_->setPosition(barEnd(from));
    refillSpark_->setVisible(true);
    // barEnd() is linear in the percentage, so an even move over the same time stays level with
    // the growing fill.
    auto sparkMove = engine::MoveTo::create(kRefillSeconds, barEnd(percent));
    sparkMove->setTag(kRefillTag);
    refillSpark_->runAction(sparkMove);
}
