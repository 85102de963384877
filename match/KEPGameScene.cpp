/*
 * Assembles one match out of board, battle, time bar and pause screen, passes touches to the board
 * and brings the match to its end. init builds the parts and a countdown leads to startPlay; beads
 * reported to playFxParticleBeadToChibi then fly as a light to the chibi and become an attack on
 * landing. gameOver is the gate to the ending: it may wait for attacks under way, offer a rescue
 * after a loss, and then send the result; the server's success reply brings up the result layer.
 * The flags touchesEnabled_, resultSent_, holdingForAttacks_ and abandoned_ decide which of these
 * steps may still run.
 */
#include "match/KEPGameScene.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "match/AttackTag.h"
#include "match/KEPBalancing.h"
#include "match/KEPBanner.h"
#include "match/KEPEffect.h"
#include "match/KEPGameOverScene.h"
#include "match/KEPOTOfferScene.h"
#include "match/MatchPictures.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "progression/KEPTutorial.h"

using engine::RefPtr;
using engine::Vec2;

namespace {
constexpr int kRegions = 9;
constexpr int kBackgroundZ = 0, kBoardZ = 1, kBackdropZ = 1, kBattleZ = 2, kTimeBarZ = 3, kPauseZ = 3, kResultZ = 3;
constexpr int kOfferZ = 3;
constexpr int kBannerZ = 99, kFxZ = 100, kCountdownZ = 100, kCoverZ = 9999, kTutorialZ = 9999;
constexpr float kCountdownFrame = 0.75f;
// The four countdown pictures take 4 x 0.75 = 3 seconds, so play starts one second after the last
// is gone.
constexpr float kCountdownLength = 4.0f;
constexpr float kHappyStep = 0.5f;
constexpr float kBannerHeight = 380, kHappyBannerHeight = 400;
constexpr float kParticleFlight = 0.5f, kParticleFade = 0.3f;
constexpr int kMinScore = 5;
constexpr float kAttackWaitLimit = 5.0f; // longest the ending waits for attacks under way
constexpr int kChibiExtraBead = 3; // chibi effect that adds one bead to every attack

const char* const kHappyMusic = "bgm/BGM_Happy_Time.mp3";
const char* const kPreloadKey = "matchTexturePreload";
constexpr std::chrono::milliseconds kPreloadSlice{4}; // a quarter of a 60 Hz frame; one more file may run over it

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
} // namespace

// The screen that asks keeps drawing: each of its frames decodes for about kPreloadSlice (at
// least one file), and the screen's going takes the rest along. Whatever is still undecoded
// when the reply arrives, building the match decodes itself. Without a running screen all
// decodes at once.
void KEPGameScene::preloadTextures(const MATCH_PARAMS& params) {
    struct Queue {
        std::vector<std::string> sheets, pictures;
        size_t next = 0;
        bool done() const { return next == sheets.size() + pictures.size(); }
        void decodeNext() {
            auto& director = engine::Director::instance();
            // One running index covers both lists, sheets first: with 3 sheets, index 4 is
            // pictures[1].
            const size_t i = next++;
            if (i < sheets.size()) director.spriteFrameCache().preloadTexture(sheets[i]);
            else director.textureCache().addImage(pictures[i - sheets.size()]);
        }
    };
    auto queue = std::make_shared<Queue>(Queue{MatchPictures::sheets(params), MatchPictures::pictures(params)});
    engine::Scene* screen = engine::Director::instance().getRunningScene();
    if (!screen) {
        while (!queue->done()) queue->decodeNext();
        return;
    }
    screen->schedule(kPreloadKey, [screen, queue](float) {
        const auto start = std::chrono::steady_clock::now();
        do queue->decodeNext();
        while (!queue->done() && std::chrono::steady_clock::now() - start < kPreloadSlice);
        if (queue->done()) screen->unschedule(kPreloadKey);
    });
}

RefPtr<engine::Scene> KEPGameScene::scene(void* params) {
    auto layer = create(params);
    if (!layer) return nullptr;
    auto s = engine::Scene::create();
    s->addChild(layer);
    layer->scheduleUpdate(); // the layer's own update does nothing; the parts update themselves
    return s;
}

RefPtr<KEPGameScene> KEPGameScene::create(void* params) {
    if (!params) return nullptr;
    // The caller must pass a MATCH_PARAMS: the cast from void cannot check it.
    const auto& record = *static_cast<const MATCH_PARAMS*>(params);
    return engine::createWith<KEPGameScene>([&](KEPGameScene& s) { return s.init(record); });
}

// The order matters: sheets are loaded before sprites that name their frames, and maxBeadsCol and
// the balancing effects are set before the board and the battle are created.
bool KEPGameScene::init(const MATCH_PARAMS& params) {
    if (!Layer::init()) return false;
    copyParams(params);
    KEPGlobal::maxBeadsCol = params.removeColour ? 5 : 6;
    loadSheets(params);
    auto* rules = KEPBalancing::singleton();
    rules->activateChibiAndPetEffect(chibiId_, petId_, petLevel_);
    rules->activateDressEffect(dressId_);
    resetAudio();
    addBackgrounds();
    MATCH_PARAMS stage = params;
    // The stage is given the region whose pictures are shown; region_ itself keeps 0 for an
    // unknown region.
    stage.region = shownRegion();
    buildPlayfield(stage);
    buildCountdown();
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void KEPGameScene::copyParams(const MATCH_PARAMS& params) {
    monsterId_ = params.monsterId;
    level_ = params.level;
    // A region outside 1 to 9, for example 12, becomes 0; shownRegion decides what is drawn for
    // it.
    region_ = (params.region >= 1 && params.region <= kRegions) ? params.region : 0;
    chibiId_ = params.chibiId;
    dressId_ = params.dressId;
    petId_ = params.petId;
    petLevel_ = KEPConnect::singleton()->getPetLevel(petId_);
    otOfferItem_ = 0;
    // Counts the matches started with each chibi, under the keys NUM_CHIBI1 to NUM_CHIBI9; other
    // ids are not counted.
    if (chibiId_ >= 1 && chibiId_ <= 9) {
        auto& settings = engine::UserDefault::instance();
        const std::string key = engine::format("NUM_CHIBI%d", chibiId_);
        settings.setIntegerForKey(key, settings.getIntegerForKey(key, 0) + 1);
        settings.flush();
    }
}

void KEPGameScene::loadSheets(const MATCH_PARAMS& params) {
    auto& frames = engine::Director::instance().spriteFrameCache();
    // Frames left from earlier screens go first, so only this match's sheets are registered;
    // sprites created by frame name must come after this.
    frames.removeSpriteFrames();
    for (const std::string& sheet : MatchPictures::sheets(params)) frames.addSpriteFramesWithFile(sheet);
}

void KEPGameScene::resetAudio() {
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    audio().setEffectsVolume(KEPGlobal::SFX_VOL);
    audio().setBackgroundMusicVolume(KEPGlobal::BGM_VOL);
}

// Only the region's background is built with the match; happy time builds each of the others
// when it first steps to it, so that their pictures are not decoded before they are seen.
void KEPGameScene::addBackgrounds() {
    backgrounds_.assign(kRegions, nullptr);
    showBackground(shownRegion());
}

int KEPGameScene::shownRegion() const { return MatchPictures::shownRegion(region_); }

void KEPGameScene::showBackground(int index) {
    bgIndex_ = index;
    for (int i = 1; i <= kRegions; ++i) {
        // Regions count from 1 and the vector from 0. A background is built on its first showing
        // and then kept, so later rounds only toggle visibility.
        RefPtr<engine::Sprite>& background = backgrounds_[size_t(i - 1)];
        if (i == index && !background) background = addBackground(i);
        if (background) background->setVisible(i == index);
    }
}

RefPtr<engine::Sprite> KEPGameScene::addBackground(int region) {
    auto background = engine::Sprite::create(MatchPictures::background(region));
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background, kBackgroundZ);
    return background;
}

void KEPGameScene::buildPlayfield(const MATCH_PARAMS& params) {
    board_ = KEPBoardNode::createBoardNode(params.freeze, params.addTime, params.scoreBooster, 0);
    board_->setBoardRect(0, 0, 640, 690);
    addChild(board_, kBoardZ);

    backdrop_ = engine::Sprite::create("UI/details_bg.png");
    backdrop_->setAnchorPoint({0, 0});
    backdrop_->setPosition(0, 0);
    // Hidden until showWinLoseScene puts it in the board's place.
    backdrop_->setVisible(false);
    addChild(backdrop_, kBackdropZ);

    MATCH_PARAMS record = params;
    battle_ = KEPBattleScene::createBattleScene(&record);
    battle_->setPosition(0, 0);
    battle_->setGameOverHandler([this](bool win) { gameOver(win); });
    addChild(battle_, kBattleZ);

    timeBar_ = KEPTimeBar::create(this, Vec2(320, 690));
    addChild(timeBar_, kTimeBarZ);

    pause_ = KEPPauseScreen::create(this);
    addChild(pause_, kPauseZ);
}

void KEPGameScene::buildCountdown() {
    countdown_ = engine::Sprite::create("UI/effects/effects_count_1.png");
    countdown_->setPosition(320, 400);
    addChild(countdown_, kCountdownZ);
    countdownAnim_ = engine::Animation::createWithFilePattern("UI/effects/effects_count_%d.png", 1, 4, kCountdownFrame);
}

void KEPGameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The layer can finish entering more than once; a second countdown would call startPlay again.
    if (started_) return;
    started_ = true;
    using namespace engine;
    countdown_->runAction(Sequence::create(
        {Animate::create(countdownAnim_), Hide::create(), CallFunc::create([this] { pause_->enableBtnPause(true); })}));
    audio().playEffect("sfx/vo_chibi_321.mp3");
    // Runs on the layer, separate from the countdown sprite's actions: the pause button is enabled
    // at 3 seconds, touches and clock at 4.
    runAction(Sequence::create({DelayTime::create(kCountdownLength), CallFunc::create([this] { startPlay(); })}));
    decodeEffectsDuringCountdown();
}

// The battle stage reads its effects' pictures on their first play; they decode here, one a
// frame while the countdown runs, so that no attack waits for them.
void KEPGameScene::decodeEffectsDuringCountdown() {
    auto pending = std::make_shared<std::vector<std::string>>(MatchPictures::effectFrames());
    auto next = std::make_shared<size_t>(0);
    schedule("decodeEffects", [this, pending, next](float) {
        // Tested before the access, so an empty list ends at once.
        if (*next == pending->size()) return unschedule("decodeEffects");
        engine::Director::instance().textureCache().addImage((*pending)[(*next)++]);
    });
}

void KEPGameScene::startPlay() {
    touchesEnabled_ = true;
    playRegionMusic();
    timeBar_->startRun();
    if (!engine::UserDefault::instance().getBoolForKey("tutorialGameplayShow", false)) showGameplayTutorial();
}

// The first-time pages over the whole match, with the clock stopped; the overlay starts the
// clock again when its last page is gone. The flag stays unset: the first area bomb's
// tutorial sets it.
void KEPGameScene::showGameplayTutorial() {
    timeBar_->pauseForBombTutorial();
    auto tutorial = KEPTutorial::create();
    tutorial->show("gameplay", Vec2(0, 0));
    tutorial->setPosition(0, 0);
    addChild(tutorial, kTutorialZ);
}

void KEPGameScene::playRegionMusic() {
    // With the volume at 0 no music starts; musicSwitchedOn can start it later.
    if (KEPGlobal::BGM_VOL > 0) audio().playBackgroundMusic(engine::format("bgm/bgm_%d.mp3", shownRegion()), true);
}

// Two separate switches: touchesEnabled_ follows the match's phases, holdsMatch the pause screen.
// Closing the pause screen therefore does not open the board again after the match has ended.
bool KEPGameScene::boardTakesTouches() const { return touchesEnabled_ && !pause_->holdsMatch(); }

bool KEPGameScene::onTouchBegan(engine::Touch* touch) {
    if (!boardTakesTouches()) return false;
    // Remembers whether the board took this touch; moves and the end are passed on only then.
    tracking_ = board_->onTouchBegan(touch);
    return tracking_;
}

void KEPGameScene::onTouchMoved(engine::Touch* touch) {
    if (tracking_ && boardTakesTouches()) board_->onTouchMoved(touch);
}

void KEPGameScene::onTouchEnded(engine::Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    // A chain still being drawn when the match stopped taking touches (its end, a pause) is
    // dropped, so that none of its beads is left over for the next chain.
    if (boardTakesTouches()) board_->onTouchEnded();
    else board_->cancelChain();
}

// Sends a light from the last bead to the chibi and lets the attack wait for its landing, 0.5 +
// 0.3 = 0.8 seconds later. The attack's details travel in the light's tag, so several lights can
// fly at once without mixing their reports.
void KEPGameScene::playFxParticleBeadToChibi(int count, bool happyTime, bool scoreBoost, bool red, bool purple) {
    using namespace engine;
    engine::log("PLAY PARTICLE");
    if (KEPBalancing::singleton()->getChibiEffect() == kChibiExtraBead) count += 1;
    auto light = KEPEffect::createWithData("light", 3, board_->getLastBeadPos());
    light->setScale(KEPGlobal::scaleFactor);
    // Encoded after the extra bead is added, so a count of 4 with that chibi effect attacks as 5.
    light->setTag(AttackTag::encode({count, happyTime, scoreBoost, red, purple}));
    addChild(light, kFxZ);
    light->runFxWithLoop();

    const Vec2 target = battle_->getChibiPos();
    const BezierConfig curve{Vec2(float(lrand48() % 100), 0.3f * target.x * float(randomSign())),
                             Vec2(float(lrand48() % 100), 0.6f * target.x * float(randomSign())), target};
    // A plain pointer, because the light's own action holding a RefPtr to the light would make the
    // two keep each other alive.
    KEPEffect* carrier = light.get();
    ++lightsInFlight_;
    light->runAction(Sequence::create({BezierTo::create(kParticleFlight, curve), FadeOut::create(kParticleFade),
                                       CallFunc::create([this, carrier] { landParticle(carrier); })}));
}

void KEPGameScene::landParticle(engine::Node* particle) {
    // The tag is read first, since removal may free the particle.
    const AttackReport r = AttackTag::decode(particle->getTag());
    particle->removeFromParent();
    // Lowered before the attack, so an ending that the attack might set off does not wait for this
    // light.
    --lightsInFlight_;
    battle_->charaAttack(r.count, r.happyTime, r.scoreBoost, r.red, r.purple);
}

int KEPGameScene::randomSign() { return (lrand48() & 1) ? 1 : -1; }

void KEPGameScene::doHappyTime() {
    timeBar_->pauseForHappyTimeAnim();
    audio().stopBackgroundMusic();
    if (KEPGlobal::BGM_VOL > 0) audio().playBackgroundMusic(kHappyMusic, false);
    showBanner("UI/effects/effects_happytime_all.png", kHappyBannerHeight);
    happyTimeRunning_ = true;
    // Steps one region further every half second and wraps round: from 8 to 9, from 9 to 1.
    schedule("happyBackground", [this](float) { showBackground(bgIndex_ % kRegions + 1); }, kHappyStep);
}

void KEPGameScene::stopHappyTime() {
    unschedule("happyBackground");
    happyTimeRunning_ = false;
    // The cycle may have stopped on any region, so the match's own is restored.
    showBackground(shownRegion());
    board_->stopHappyTime();
    playRegionMusic();
}

void KEPGameScene::showBanner(const std::string& caption, float height) {
    if (auto banner = KEPBanner::createWithData(caption, height)) addChild(banner, kBannerZ);
}

void KEPGameScene::pauseForBombTutorial(bool paused) {
    if (paused) timeBar_->pauseForBombTutorial();
    else timeBar_->resumeForBombTutorial();
}

void KEPGameScene::gameOver(bool win) {
    // A rescue sets none of these flags, so the end of a rescued match passes here again.
    if (resultSent_ || holdingForAttacks_ || abandoned_) return; // the result goes to the server once
    pause_->enableBtnPause(false);
    // Closed before the wait, so that no new chain can start while earlier attacks land.
    touchesEnabled_ = false;
    if (attacksUnderway()) return holdForAttacks(win);
    decideEnding(win);
}

void KEPGameScene::decideEnding(bool win) {
    if (happyTimeRunning_) stopHappyTime();
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    board_->unglowAll();
    isWin_ = win;
    // A first loss gets a last attack if the balancing grants it, otherwise the offer.
    // oneTimeOffer sets rescueUsed_, so a loss after the offer goes straight to the server.
    if (!win && !rescueUsed_) {
        if (KEPBalancing::singleton()->isGetLastAttackChance()) doLastAttack();
        else oneTimeOffer();
        return;
    }
    sendResult(this);
}

bool KEPGameScene::attacksUnderway() const {
    if (lightsInFlight_ > 0) return true;
    // Damage waits for the monster's next reaction, which the pet's attack leads to.
    const bool damageWaits = battle_->getLedger().pendingDamage() > 0 && !battle_->isMonsterDefeated();
    // Waiting damage counts only while the pet attacks or the monster reacts; without either,
    // nothing under way would deliver it and the ending would only run into its time limit.
    return damageWaits && (battle_->isPetAttacking() || battle_->isMonsterReacting());
}

// Chains released just before the clock ran out are still flying or hitting: their damage
// decides the match too, so the ending waits until they have landed (a few seconds at most).
void KEPGameScene::holdForAttacks(bool win) {
    holdingForAttacks_ = true;
    auto waited = std::make_shared<float>(0.0f);
    schedule("holdForAttacks", [this, waited, win](float dt) {
        *waited += dt;
        // Asked every frame; at 5 seconds the ending goes on even with attacks still under way.
        if (attacksUnderway() && *waited < kAttackWaitLimit) return;
        unschedule("holdForAttacks");
        holdingForAttacks_ = false;
        // Damage landed during the wait can turn a loss into a win, never a win into a loss.
        decideEnding(win || battle_->isMonsterDefeated());
    });
}

void KEPGameScene::sendResult(KEPConnectListener* listener) {
    resultSent_ = true;
    const int score = std::max(battle_->getScore(), kMinScore);
    // Ten levels to a region, counted through: region 3, level 7 gives 27.
    const int levelIndex = (region_ - 1) * 10 + level_;
    auto* connect = KEPConnect::singleton();
    // The listener gets the server's reply: this scene for a normal ending, the caller's for an
    // abandoned match.
    connect->setListener(listener);
    connect->reqEndMatch(isWin_ ? "win" : "lose", monsterId_, levelIndex, petId_, score, otOfferItem_);
}

// Laid over the frozen match; it calls back with the rescue bought, or gameOver(false).
void KEPGameScene::oneTimeOffer() {
    rescueUsed_ = true;
    auto offer = KEPOTOfferScene::create();
    offer->setContentSize(engine::Director::instance().getWinSize());
    offer->setPosition(0, 0);
    addChild(offer, kOfferZ);
    offer->showOffer();
}

// A fixed timetable, counted from the call: banner at 2 seconds, the blow at 5.5, and the verdict
// at 7.5, which leaves two seconds for the health to fall. Only a health of exactly 0 wins, and
// the verdict goes through gameOver again.
void KEPGameScene::doLastAttack() {
    using namespace engine;
    touchesEnabled_ = false;
    battle_->runCharaAttackAnimationDelayed();
    audio().playEffect("sfx/vo_chibi_lastattack.mp3");
    engine::log("sfx last attack 1");
    auto at = [this](float delay, std::function<void()> fn) {
        runAction(Sequence::create({DelayTime::create(delay), CallFunc::create(std::move(fn))}));
    };
    at(2.0f, [this] {
        engine::log("sfx last attack 2");
        audio().playEffect("sfx/sfx_last_atk.mp3");
        showBanner("UI/effects/effects_finalattack_all.png", kBannerHeight);
    });
    at(5.0f, [] { audio().playEffect("sfx/sfx_last_atk.mp3"); });
    at(5.5f, [this] { battle_->doLastAttack(); });
    at(5.6f, [this] { battle_->runCharaAttackAnimationDelayed(); });
    at(6.0f, [] { audio().playEffect("sfx/sfx_last_atk2.mp3"); });
    at(7.5f, [this] { gameOver(battle_->getMonsterHP() == 0); });
}

// Takes up play again after a loss: besides adding time, it turns on the music, touches and pause
// button that the ending had turned off.
void KEPGameScene::doAddTime() {
    timeBar_->addOneTimeAddTime();
    playRegionMusic();
    touchesEnabled_ = true;
    showBanner("UI/effects/effects_extratime_all.png", kBannerHeight);
    pause_->enableBtnPause(true);
}

void KEPGameScene::doKillMonster() {
    using namespace engine;
    runAction(Sequence::create({DelayTime::create(1.5f), CallFunc::create([this] { battle_->runCharaAttackAnimationDelayed(); })}));
}

// Sends nothing itself; that is left to reportAbandonedMatch. abandoned_ makes gameOver ignore an
// ending that still arrives, and a chain being drawn is dropped before the nodes are paused.
void KEPGameScene::abandonMatch() {
    abandoned_ = true;
    touchesEnabled_ = false;
    if (tracking_) board_->cancelChain();
    tracking_ = false;
    walk([](engine::Node* n) { n->pauseSchedulerAndActions(); });
}

void KEPGameScene::reportAbandonedMatch(KEPConnectListener* listener) {
    // A result already sent stands; otherwise the abandoned match counts as a loss.
    if (resultSent_) return;
    isWin_ = false;
    sendResult(listener);
}

void KEPGameScene::musicSwitchedOn() {
    // Happy time has its own music, which must not be replaced by the region's.
    if (!happyTimeRunning_ && !audio().isBackgroundMusicPlaying()) playRegionMusic();
}

void KEPGameScene::onRequestSuccess() {
    using namespace engine;
    auto cover = Sprite::create("white.png");
    cover->setColor(Color3B(0, 0, 0));
    cover->setScale(48);
    cover->setPosition(320, 480);
    cover->setOpacity(0);
    addChild(cover, kCoverZ);
    // The layers are exchanged while the cover is fully black, at 0.25 seconds, so the change
    // itself is not seen.
    cover->runAction(Sequence::create({FadeIn::create(0.25f), CallFunc::create([this] { showWinLoseScene(); }),
                                       FadeOut::create(0.1f), RemoveSelf::create()}));
}

void KEPGameScene::onRequestError(const std::string&) {
    // The match stays frozen; the server client's own error path takes over.
}

void KEPGameScene::showWinLoseScene() {
    timeBar_->setVisible(false);
    board_->setVisible(false);
    pause_->setVisible(false);
    backdrop_->setVisible(true);
    result_ = KEPGameOverScene::create();
    result_->setCharaID(chibiId_);
    result_->setContentSize(engine::Director::instance().getWinSize());
    result_->setGameOverHeader(engine::Size(), Vec2());
    result_->setPosition(0, 0);
    addChild(result_, kResultZ);
    // The ids must be set before onWin or onLose, which build the panel from them.
    result_->setRegionAndLevel(region_, level_);
    result_->setDressID(dressId_);
    result_->setPetID(petId_);
    result_->setMonsterID(monsterId_);
    if (isWin_) {
        battle_->showWinAnimation();
        result_->onWin();
    } else {
        battle_->showLoseAnimation();
        result_->onLose();
    }
}
