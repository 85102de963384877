/*
 * Shows the fight: heroine with dress, pet and monster on a region panel with score and hit-point
 * bar. An attack runs as a chain of callbacks: charaAttack starts the heroine and the pet, the end
 * of the pet's attack starts the monster's hit, and the end of that hit applies the pending damage
 * and moves the bar. Three flags let an attack or hit in progress finish when charaAttack is
 * called again, while its damage is booked in ledger_ on each call. The last attack, the kill and
 * the final poses work on the same actors.
 */
#include "match/KEPBattleScene.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "match/KEPBalancing.h"
#include "particles/ParticleExplosion.h"
#include "particles/ParticleFlower.h"

using engine::Animation;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Layout, in design points.
constexpr float kStageCentreDrop = 140;  // stage centre below the top of the screen
constexpr float kMonsterInset = 50;      // the monster's right edge from the screen's
constexpr float kPanelTopInset = 36;     // the region panel's top edge from the screen's
constexpr float kScoreFromPanelTop = 46; // score centre below the panel's top edge
constexpr int kMirroredMonster = 44;     // drawn facing the other way
constexpr float kPetJump = 100;
constexpr float kPetJumpSeconds = 0.1f;

// Drawing order inside the stage: the panel at the back, the actors on it.
constexpr int kPanelZ = -2;
constexpr int kActorZ = 0;
constexpr int kBehindActorZ = kActorZ - 1;
constexpr int kMonsterFxZ = 1;
constexpr int kInFrontZ = kActorZ + 1;
constexpr int kEffectZ = 100;
// Inside the region panel.
constexpr int kBarZ = 1;
constexpr int kScorePanelZ = 99;
constexpr int kScoreLabelZ = 100;

// Seconds per frame.
constexpr float kIdleSeconds = 0.2f;
constexpr float kAttackSeconds = 0.1f;
constexpr float kSlowAttackSeconds = 0.5f;
constexpr float kPoseSeconds = 0.2f;
constexpr float kPetIdleSeconds = 0.15f;
constexpr float kPetAttackSeconds = 0.2f;
constexpr float kMonsterIdleSeconds = 0.15f;
constexpr float kMonsterHitSeconds = 0.3f;

// Effects over the stage, whole pictures numbered from 0 to `last`. Their animations are made
// on the effect's first play, so building the stage decodes only each first picture.
struct EffectFrames {
    const char* pattern;
    // The last number is played too: 4 means five pictures, 0.5 s at 0.1 s apiece.
    int last;
    float delay;
};
constexpr EffectFrames kNormalAttack{"hd/normal_atk%d.png", 4, 0.1f};
constexpr EffectFrames kLastAttack{"hd/last_atk_new%d.png", 11, 0.2f};
constexpr EffectFrames kBook{"hd/new_book%d.png", 15, 0.1f};

// Fills the caller's own member through the reference, so the animation is made once and later
// plays reuse it.
const RefPtr<Animation>& madeOnFirstPlay(RefPtr<Animation>& animation, const EffectFrames& frames) {
    if (!animation) animation = Animation::createWithFilePattern(frames.pattern, 0, frames.last, frames.delay);
    return animation;
}

constexpr int kStarBurstParticles = 30;
const char* const kStar = "UI/effects/star_1.png";
const char* const kScoreFont = "fonts/aklatan.ttf";
constexpr float kScoreFontSize = 40;
const engine::Color3B kScoreColour{250, 112, 120};
const engine::Color3B kScoreShadowColour{90, 40, 60};
constexpr float kScoreShadowOpacity = 0.6f;

// Freeze and bomb pictures on the monster.
const char* const kFreezePicture = "UI/effects/effects_freeze_all.png";
const char* const kBombPicture = "UI/effects/effects_bomb_all.png";
constexpr float kFreezeDropSeconds = 0.1f;
constexpr float kFreezeFadeSeconds = 1.0f;
constexpr float kBombFadeSeconds = 0.5f;

// Last attack: 20 % plus up to 14 % of the score.
constexpr int kLastAttackMinPercent = 20;
constexpr int kLastAttackPercentSpread = 15;

// Kill monster.
const char* const kMagicSound = "sfx/sfx_magic_diary_atk.mp3";
constexpr float kKillFadeSeconds = 1.0f;
constexpr float kKillWaitSeconds = 2.0f;

// Final poses.
constexpr float kLoseShift = 20;
constexpr float kSunburstBelowPet = 40;
constexpr float kPulseFrom = 0.8f;
constexpr float kPulseTo = 1.8f;
constexpr float kPulseSeconds = 0.7f;
constexpr int kSparkleParticles = 15;
constexpr float kSweatFadeSeconds = 1.0f;

/// "%s%d_%s.png": a single-frame action.
std::string frameName(const char* actor, int id, const char* action) {
    return std::string(actor) + std::to_string(id) + "_" + action + ".png";
}

/// Frames "%s%d_%s%d.png" numbered 0 .. frames - 1.
RefPtr<Animation> framesOf(const char* actor, int id, const char* action, int frames, float delay) {
    // The %d stays in the pattern for the engine to fill in: pet 7, idle, 3 frames gives
    // pet7_idle0.png to pet7_idle2.png.
    const std::string pattern = std::string(actor) + std::to_string(id) + "_" + action + "%d.png";
    return Animation::createWithFramePattern(pattern, 0, frames - 1, delay);
}

RefPtr<Animation> singleFrame(const char* actor, int id, const char* action, float delay) {
    auto a = Animation::create();
    a->setDelayPerUnit(delay);
    a->addSpriteFrameWithName(frameName(actor, id, action));
    return a;
}

// Stopping first keeps one animation at a time on the sprite and drops a pending end callback with
// it.
void loop(Sprite* sprite, const RefPtr<Animation>& animation) {
    sprite->stopAllActions();
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

// The bounding box already includes anchor, scale and position, so this works alike for actors
// anchored at a left or a right corner.
Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    return {box.midX(), box.midY()};
}

float scaledWidth(const Sprite* s) { return s->getContentSize().width * s->getScaleX(); }

} // namespace

RefPtr<KEPBattleScene> KEPBattleScene::createBattleScene(void* params) {
    // The pointer must be to a MATCH_PARAMS, as the cast cannot check it; null gives an empty
    // pointer. The record is read during this call and not kept.
    if (!params) return {};
    const auto& record = *static_cast<const MATCH_PARAMS*>(params);
    return engine::createWith<KEPBattleScene>([&](KEPBattleScene& b) { return b.initWithParams(record); });
}

bool KEPBattleScene::initWithParams(const MATCH_PARAMS& params) {
    if (!Node::init()) return false;
    auto* rules = KEPBalancing::singleton();
    chibiId_ = params.chibiId;
    dressId_ = params.dressId;
    dressSet_ = rules->getDressIdForLoadAnimation(params.dressId);
    petId_ = params.petId;
    monsterId_ = params.monsterId;
    level_ = params.level;
    region_ = params.region;
    engine::log("BATTLE >> CHIBI: %d", chibiId_);
    engine::log("BATTLE >> DRESS: %d", dressId_);
    engine::log("BATTLE >> PET: %d", petId_);
    engine::log("BATTLE >> MONSTER: %d", monsterId_);
    engine::log("BATTLE >> REGION: %d", region_);
    engine::log("BATTLE >> LEVEL: %d", level_);
    // Needs the ids above; initBattleDisplay in turn needs them and stageCentre_, so it comes
    // last.
    ledger_ = BattleLedger(rules->getMonsterHP(monsterId_, region_, level_));
    const engine::Size screen = engine::Director::instance().getWinSize();
    stageCentre_ = {screen.width / 2, screen.height - kStageCentreDrop};
    initBattleDisplay();
    return true;
}

// ---- display ----------------------------------------------------------------------------

void KEPBattleScene::initBattleDisplay() {
    initAnimations();
    initActors();
    initPanel();
    initEffects();
    loop(heroine_.get(), heroineAnim_.idle);
    loop(dress_.get(), dressAnim_.idle);
    loop(pet_.get(), petAnim_.idle);
    loop(monster_.get(), monsterIdle_);
}

void KEPBattleScene::initAnimations() {
    heroineAnim_ = {framesOf("chibi", chibiId_, "idle", 2, kIdleSeconds), framesOf("chibi", chibiId_, "attack", 3, kAttackSeconds),
                    framesOf("chibi", chibiId_, "win", 18, kAttackSeconds), singleFrame("chibi", chibiId_, "lose", kPoseSeconds)};
    // The dress's idle frames follow the chibi's body; its other actions are shared.
    const std::string dressIdle = "dress" + std::to_string(dressSet_) + "_idle%d_" + std::to_string(chibiId_) + ".png";
    // For set 2 and chibi 5 the idle frames are dress2_idle0_5.png and dress2_idle1_5.png.
    dressAnim_ = {Animation::createWithFramePattern(dressIdle, 0, 1, kIdleSeconds), framesOf("dress", dressSet_, "attack", 2, kAttackSeconds),
                  framesOf("dress", dressSet_, "win", 18, kAttackSeconds), singleFrame("dress", dressSet_, "lose", kPoseSeconds)};
    petAnim_ = {framesOf("pet", petId_, "idle", 3, kPetIdleSeconds), framesOf("pet", petId_, "attack", 6, kPetAttackSeconds),
                singleFrame("pet", petId_, "win", kPoseSeconds), singleFrame("pet", petId_, "lose", kPoseSeconds)};
    monsterIdle_ = framesOf("monster", monsterId_, "idle", 3, kMonsterIdleSeconds);
    monsterHit_ = framesOf("monster", monsterId_, "hit", 4, kMonsterHitSeconds);
    monsterLose_ = singleFrame("monster", monsterId_, "lose", kMonsterIdleSeconds);
}

// Stands the actors on one base line, heroineY, worked out from the heroine's scaled height so
// that she is centred on the stage. The dress shares her scale, anchor and position and is added
// after her, which lays its picture over hers.
void KEPBattleScene::initActors() {
    const float s = KEPGlobal::scaleFactor;
    const float screenWidth = stageCentre_.x * 2;
    heroine_ = Sprite::createWithSpriteFrameName("chibi" + std::to_string(chibiId_) + "_idle0.png");
    heroine_->setScale(s);
    heroine_->setAnchorPoint({0, 0});
    const float heroineY = stageCentre_.y - heroine_->getContentSize().height * s / 2;
    heroine_->setPosition(stageCentre_.x - screenWidth / 2, heroineY);
    addChild(heroine_, kActorZ);

    dress_ = Sprite::createWithSpriteFrameName("dress" + std::to_string(dressSet_) + "_idle0_" + std::to_string(chibiId_) + ".png");
    dress_->setScale(s);
    dress_->setAnchorPoint({0, 0});
    dress_->setPosition(heroine_->getPosition());
    addChild(dress_, kActorZ);

    pet_ = Sprite::createWithSpriteFrameName("pet" + std::to_string(petId_) + "_idle0.png");
    pet_->setScale(s);
    pet_->setAnchorPoint({0, 0});
    pet_->setPosition(heroine_->getPositionX() + scaledWidth(pet_.get()), heroineY);
    addChild(pet_, kActorZ);

    monster_ = Sprite::createWithSpriteFrameName("monster" + std::to_string(monsterId_) + "_idle0.png");
    monster_->setScale(s);
    // Anchored at the right corner, so monsters of different widths keep the same distance of 50
    // from the right edge.
    monster_->setAnchorPoint({1, 0});
    monster_->setPosition(screenWidth / 2 + stageCentre_.x - kMonsterInset, heroineY);
    monster_->setFlipX(monsterId_ == kMirroredMonster);
    addChild(monster_, kActorZ);
}

// Hangs the panel by its top edge and nests time bar, hit-point bar and score in it, so their
// positions count from the panel's own corner and move with it.
void KEPBattleScene::initPanel() {
    const engine::Size screen = engine::Director::instance().getWinSize();
    panel_ = Sprite::create(engine::format("UI/gamefield/battle%i.png", region_));
    panel_->setAnchorPoint({0.5f, 1});
    panel_->setPosition(stageCentre_.x, screen.height - kPanelTopInset);
    addChild(panel_, kPanelZ);
    const engine::Size size = panel_->getContentSize();

    auto timebar = Sprite::create("UI/gamefield/battle_panel_timebar.png");
    timebar->setPosition(timebar->getContentSize().width / 2, 0);
    panel_->addChild(timebar);

    bar_ = KEPBar::create(nullptr);
    bar_->setPosition(size.width, size.height / 2);
    panel_->addChild(bar_, kBarZ);

    const Vec2 scorePos(size.width / 2, size.height - kScoreFromPanelTop);
    scorePanel_ = Sprite::create("UI/gamefield/score_panel.png");
    scorePanel_->setPosition(scorePos);
    panel_->addChild(scorePanel_, kScorePanelZ);
    scoreLabel_ = engine::Label::create("0", kScoreFont, kScoreFontSize);
    scoreLabel_->setColor(kScoreColour);
    scoreLabel_->enableShadow(engine::Size(3, 3), kScoreShadowOpacity, kScoreShadowColour);
    scoreLabel_->setPosition(scorePos);
    panel_->addChild(scoreLabel_, kScoreLabelZ);
}

void KEPBattleScene::initEffects() {
    normalAttackFx_ = addEffectSprite(kNormalAttack.pattern);
    lastAttackFx_ = addEffectSprite(kLastAttack.pattern);
    bookFx_ = addEffectSprite(kBook.pattern);
}

// Makes the sprite from picture 0 of its pattern and leaves it hidden until playEffect shows it.
// Anchored at the top centre, it hangs from the same height as the panel.
RefPtr<Sprite> KEPBattleScene::addEffectSprite(const char* pattern) {
    auto sprite = Sprite::create(engine::format(pattern, 0));
    sprite->setAnchorPoint({0.5f, 1});
    sprite->setPosition(stageCentre_.x, engine::Director::instance().getWinSize().height - kPanelTopInset);
    sprite->setVisible(false);
    addChild(sprite, kEffectZ);
    return sprite;
}

Vec2 KEPBattleScene::getChibiPos() const { return centreOf(heroine_.get()); }

Vec2 KEPBattleScene::monsterCentre() const { return centreOf(monster_.get()); }

// ---- attacks ----------------------------------------------------------------------------

void KEPBattleScene::charaAttack(int count, bool happyTime, bool scoreBoost, bool red, bool purple) {
    if (auto burst = engine::ParticleExplosion::create(kStar, kStarBurstParticles)) {
        burst->setPosition(heroine_->getPosition());
        addChild(burst, heroine_->getZOrder() - 1);
    }
    // A busy actor is left to finish, so quick chains do not restart its animation; their damage
    // is still added below.
    if (!heroineAttacking_ && !ledger_.monsterDefeated()) startCharaAttack();
    if (!petAttacking_ && !ledger_.monsterDefeated()) startPetAttack();
    // The score label is refreshed at once, while the bar waits for the end of the monster's hit.
    ledger_.addAttack(KEPBalancing::singleton()->getModDamage(count, happyTime, scoreBoost, red, purple));
    updateScoreLabel();
}

void KEPBattleScene::startCharaAttack() {
    using namespace engine;
    heroineAttacking_ = true;
    heroine_->stopAllActions();
    // Her 3 frames of 0.1 s outlast the dress's 2, so her callback ends the attack for both.
    heroine_->runAction(Sequence::create({Animate::create(heroineAnim_.attack), CallFunc::create([this] { endCharaAttack(); })}));
    dress_->stopAllActions();
    dress_->runAction(Animate::create(dressAnim_.attack));
}

void KEPBattleScene::endCharaAttack() {
    loop(heroine_.get(), heroineAnim_.idle);
    loop(dress_.get(), dressAnim_.idle);
    heroineAttacking_ = false;
}

// Slows both attack animations before the attack is built from them: 3 frames at 0.5 s take 1.5 s.
// startCharaAttack does not test heroineAttacking_, so an attack still running is cut off and
// begun anew.
void KEPBattleScene::runCharaAttackAnimationDelayed() {
    heroineAnim_.attack->setDelayPerUnit(kSlowAttackSeconds);
    dressAnim_.attack->setDelayPerUnit(kSlowAttackSeconds);
    // Through the ordinary attack, so the attacking flag clears when it ends and later
    // chains (after extra time) still animate her.
    startCharaAttack();
}

// Runs the attack frames and a jump to the right together. The jump is over after 0.2 s, the 6
// frames after 1.2 s, and the callback waits for the longer. The two relative moves cancel out, so
// the pet is back where it started.
void KEPBattleScene::startPetAttack() {
    using namespace engine;
    petAttacking_ = true;
    pet_->stopAllActions();
    auto jump = Sequence::create({MoveBy::create(kPetJumpSeconds, {kPetJump, 0}), MoveBy::create(kPetJumpSeconds, {-kPetJump, 0})});
    pet_->runAction(Sequence::create({Spawn::create({Animate::create(petAnim_.attack), jump}), CallFunc::create([this] { endPetAttack(); })}));
}

// Passes the attack on to the monster. A monster still reacting is not hit anew; the damage waits
// in the ledger for the end of the hit already running.
void KEPBattleScene::endPetAttack() {
    playEffect(normalAttackFx_.get(), madeOnFirstPlay(normalAttackAnim_, kNormalAttack));
    loop(pet_.get(), petAnim_.idle);
    petAttacking_ = false;
    // A monster defeated while the pet attacked keeps its defeated pose.
    if (!monsterReacting_ && !ledger_.monsterDefeated()) startMonsterGetHit();
}

// Sets monsterReacting_ for the 4 frames of 0.3 s, so for 1.2 s further pet attacks do not cut the
// hit short.
void KEPBattleScene::startMonsterGetHit() {
    using namespace engine;
    monsterReacting_ = true;
    monster_->stopAllActions();
    monster_->runAction(Sequence::create({Animate::create(monsterHit_), CallFunc::create([this] { endMonsterGetHit(); })}));
}

// Applies the damage still pending. The monster goes to idle first, and the lose pose takes over
// when applyPending returns true.
void KEPBattleScene::endMonsterGetHit() {
    loop(monster_.get(), monsterIdle_);
    engine::log("total beads: %i", ledger_.pendingDamage());
    if (ledger_.applyPending()) loop(monster_.get(), monsterLose_);
    updateBar();
    monsterReacting_ = false;
}

// Restarts the effect from its first picture if it is still playing. Show and Hide around the
// frames keep the sprite invisible between plays.
void KEPBattleScene::playEffect(Sprite* sprite, const RefPtr<Animation>& animation) {
    using namespace engine;
    sprite->stopAllActions();
    sprite->runAction(Sequence::create({Show::create(), Animate::create(animation), Hide::create()}));
}

void KEPBattleScene::updateScoreLabel() { scoreLabel_->setString(std::to_string(ledger_.score())); }

void KEPBattleScene::updateBar() { bar_->setVal(ledger_.hpRatio()); }

void KEPBattleScene::doLastAttack() {
    playEffect(lastAttackFx_.get(), madeOnFirstPlay(lastAttackAnim_, kLastAttack));
    // A draw of 29 gives 20 + 29 % 15 = 34, the highest percentage; 30 gives 20, the lowest.
    ledger_.applyLastAttack(kLastAttackMinPercent + int(lrand48() % kLastAttackPercentSpread));
    updateBar();
    updateScoreLabel();
}

void KEPBattleScene::runKillMonsterAnimation() {
    using namespace engine;
    AudioEngine::instance().playEffect(kMagicSound);
    playEffect(bookFx_.get(), madeOnFirstPlay(bookAnim_, kBook));
    monster_->runAction(FadeOut::create(kKillFadeSeconds));
    // Runs on the scene node itself, since other methods stop the monster's own actions. After 1 +
    // 2 seconds both the fade and the book, 16 pictures of 0.1 s, are done.
    runAction(Sequence::create({DelayTime::create(kKillFadeSeconds + kKillWaitSeconds), CallFunc::create([this] { finishKillMonster(); })}));
}

// Applies the kill before it reports, so the callback gets the final state: true when the hit
// points are 0. An unset gameOver_ is skipped.
void KEPBattleScene::finishKillMonster() {
    ledger_.applyKillMonster();
    updateBar();
    updateScoreLabel();
    if (gameOver_) gameOver_(ledger_.monsterHP() == 0);
}

// ---- effects on the monster -------------------------------------------------------------

void KEPBattleScene::monsterRetrieveFreeze() {
    using namespace engine;
    const Vec2 centre = monsterCentre();
    auto ice = Sprite::create(kFreezePicture);
    ice->setPosition(centre.x, Director::instance().getWinSize().height);
    addChild(ice, kMonsterFxZ);
    // The drop counts as part of the freeze: 5 s leave 4.9 s to hold, then the 1 s fade begins.
    // The limit at 0 covers a duration shorter than the drop.
    const float hold = std::max(0.0f, float(KEPBalancing::singleton()->getFreezeDuration()) - kFreezeDropSeconds);
    ice->runAction(Sequence::create({MoveTo::create(kFreezeDropSeconds, centre), DelayTime::create(hold),
                                     FadeOut::create(kFreezeFadeSeconds), RemoveSelf::create()}));
}

void KEPBattleScene::monsterRetrieveBomb() {
    using namespace engine;
    auto blast = Sprite::create(kBombPicture);
    blast->setPosition(monsterCentre());
    addChild(blast, kMonsterFxZ);
    blast->runAction(Sequence::create({FadeOut::create(kBombFadeSeconds), RemoveSelf::create()}));
}

// ---- final poses ------------------------------------------------------------------------

void KEPBattleScene::showWinAnimation() {
    const float hw = scaledWidth(heroine_.get());
    // Centres heroine and pet as one pair: widths of 100 and 60 put her left edge 80 left of the
    // middle and the pet's 20 right of it.
    const float heroineX = stageCentre_.x - (hw + scaledWidth(pet_.get())) / 2;
    showFinalPose(heroineX, heroineX + hw, true);
    // Comes after showFinalPose, because the decoration is placed from the actors' new positions.
    addWinDecoration();
}

void KEPBattleScene::showLoseAnimation() {
    const float hw = scaledWidth(heroine_.get());
    // With a width of 100 she starts 70 left of the middle and the pet 10 right of it, so the two
    // overlap by 20.
    const float heroineX = stageCentre_.x - hw / 2 - kLoseShift;
    showFinalPose(heroineX, heroineX + hw - kLoseShift, false);
    addLoseDecoration();
}

// Clears the stage for the result: score, bar and monster go, and the others move to the given
// left edges and loop their win or lose frames.
void KEPBattleScene::showFinalPose(float heroineX, float petX, bool win) {
    scoreLabel_->setVisible(false);
    scorePanel_->setVisible(false);
    monster_->setVisible(false);
    bar_->setVisible(false);
    monster_->stopAllActions();
    heroine_->setPositionX(heroineX);
    dress_->setPositionX(heroineX);
    // An absolute position also undoes a jump cut off halfway.
    pet_->setPosition(petX, heroine_->getPositionY());
    pet_->setFlipX(true);
    // The poses replace any attack or hit still running, end callbacks and all.
    loop(heroine_.get(), win ? heroineAnim_.win : heroineAnim_.lose);
    loop(dress_.get(), win ? dressAnim_.win : dressAnim_.lose);
    loop(pet_.get(), win ? petAnim_.win : petAnim_.lose);
}

void KEPBattleScene::addWinDecoration() {
    using namespace engine;
    const Vec2 petCentre = centreOf(pet_.get());
    // The sunbursts sit behind the actors and the sparkles in front; the pet's pair is 40 lower
    // than the pet's centre.
    const std::pair<const char*, Vec2> bursts[] = {
        {"UI/result/result_sunburst2_m.png", getChibiPos()},
        {"UI/result/result_sunburst2_s.png", {petCentre.x, petCentre.y - kSunburstBelowPet}},
    };
    for (const auto& [picture, at] : bursts) {
        auto sun = Sprite::create(picture);
        sun->setPosition(at);
        sun->setScale(kPulseFrom);
        // One pulse takes 1.4 s, from 0.8 up to 1.8 and back, and ends at the scale it began with,
        // so the loop repeats smoothly.
        sun->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(kPulseSeconds, kPulseTo), ScaleTo::create(kPulseSeconds, kPulseFrom)})));
        addChild(sun, kBehindActorZ);
        if (auto sparkles = ParticleFlower::create("UI/result/effect_sparkle_01.png", kSparkleParticles)) {
            sparkles->setPosition(at);
            addChild(sparkles, kInFrontZ);
        }
    }
}

void KEPBattleScene::addLoseDecoration() {
    using namespace engine;
    const float top = panel_->getPositionY();
    const float screenWidth = stageCentre_.x * 2;
    // The anchor is the picture's top outer corner, so it hangs inward from its side of the
    // screen.
    const std::tuple<const char*, Vec2, float> sweat[] = {
        {"UI/result/result_effect_sweatleft.png", {0, 1}, 0},
        {"UI/result/result_effect_sweatright.png", {1, 1}, screenWidth},
    };
    for (const auto& [picture, anchor, x] : sweat) {
        auto drop = Sprite::create(picture);
        drop->setAnchorPoint(anchor);
        drop->setPosition(x, top);
        drop->setOpacity(0);
        drop->runAction(FadeIn::create(kSweatFadeSeconds));
        addChild(drop, kInFrontZ);
    }
    auto gloom = Sprite::create("UI/result/result_effect_depression.png");
    gloom->setAnchorPoint({0.5f, 1});
    gloom->setPosition(panel_->getPosition());
    addChild(gloom, kBehindActorZ);
    // The lights stand on the actors' base line, centred on their pictures, so showFinalPose must
    // have moved both actors before.
    for (const Sprite* actor : {heroine_.get(), pet_.get()}) {
        auto light = Sprite::create("UI/result/result_effect_spotlight_2.png");
        light->setAnchorPoint({0.5f, 0});
        light->setPosition(centreOf(actor).x, actor->getPositionY());
        addChild(light, kBehindActorZ);
    }
}
