/*
 * Sets up a match screen from MATCH_PARAMS and joins the board to the battle stage. Initialisation
 * settles region and monster first, because the sheets, background and stage work from the stored
 * params_, and then adds board and stage as children. Touches go down to the board, which calls
 * back through KEPBoardHost; its damage reports are passed straight on to the stage. A touch is
 * followed only while tracking_ is set, and happy time is ended by a timer started here.
 */
#include "match/KEPBoardHostLayer.h"

#include <cstdio>

#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "director/Director.h"
#include "match/KEPBalancing.h"

using engine::RefPtr;

namespace {
constexpr int kRegions = 9;
constexpr int kBoardZ = 1;
constexpr int kBattleZ = 2;
const char* const kMusic = "bgm/bgm_1.mp3";
const char* const kHappyMusic = "bgm/BGM_Happy_Time.mp3";
const char* const kBoardSheets[] = {"beads.plist",     "bomb_area.plist", "bomb_hor.plist",  "bomb_ver.plist",
                                    "rem_token.plist", "one_token.plist", "two_token.plist", "freeze_fx.plist",
                                    "puff.plist",      "light.plist"};

// The buffer takes 63 characters and the terminator; snprintf cuts a longer result short instead
// of writing past the end.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}
} // namespace

RefPtr<engine::Scene> KEPBoardHostLayer::scene(const MATCH_PARAMS& params, int petLevel, bool monsterChosen) {
    auto s = engine::Scene::create();
    s->addChild(create(params, petLevel, monsterChosen));
    return s;
}

RefPtr<KEPBoardHostLayer> KEPBoardHostLayer::create(const MATCH_PARAMS& params, int petLevel, bool monsterChosen) {
    return engine::createWith<KEPBoardHostLayer>(
        [&](KEPBoardHostLayer& l) { return l.initWithParams(params, petLevel, monsterChosen); });
}

bool KEPBoardHostLayer::initWithParams(MATCH_PARAMS params, int petLevel, bool monsterChosen) {
    if (!Layer::init()) return false;
    auto* rules = KEPBalancing::singleton();
    // A region outside 1 to 9 is stored as 0, for example 12 becomes 0. The monster draw and the
    // background then use region 1, while params_ keeps the 0.
    if (params.region < 1 || params.region > kRegions) params.region = 0;
    if (!monsterChosen) {
        rules->generateRandMonster(params.region < 1 ? 1 : params.region, true);
        // Must follow the draw and come before params_ is set, since loadSheets picks the
        // monster's sheets by this number.
        params.monsterId = rules->getRandMonster();
    }
    params_ = params;
    // A token board draws its colours below this limit, so with a colour removed it uses 0 to 4.
    KEPGlobal::maxBeadsCol = params.removeColour ? 5 : 6;
    loadSheets();
    rules->activateChibiAndPetEffect(params.chibiId, params.petId, petLevel);
    rules->activateDressEffect(params.dressId);

    auto& audio = engine::AudioEngine::instance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.setEffectsVolume(KEPGlobal::SFX_VOL);
    audio.setBackgroundMusicVolume(KEPGlobal::BGM_VOL);
    audio.playBackgroundMusic(kMusic, true);

    addBackground();
    board_ = KEPBoardNode::createBoardNode(params.freeze, params.addTime, params.scoreBooster, 0);
    board_->setBoardRect(0, 0, 640, 690);
    addChild(board_, kBoardZ);
    // The stage gets the address of the member, as the by-value parameter is gone when this
    // function returns.
    battle_ = KEPBattleScene::createBattleScene(&params_);
    addChild(battle_, kBattleZ);
    setTouchEnabled(true);
    return true;
}

void KEPBoardHostLayer::loadSheets() {
    auto& frames = engine::Director::instance().spriteFrameCache();
    frames.removeSpriteFrames();
    const int dressSet = KEPBalancing::singleton()->getDressIdForLoadAnimation(params_.dressId);
    for (const std::string& sheet : {numbered("chibi/chibi%i.plist", params_.chibiId), numbered("dress%i.plist", dressSet),
                                     numbered("pet%i.plist", params_.petId), numbered("monster%i.plist", params_.monsterId),
                                     numbered("pet%i.plist", params_.monsterId)}) {
        frames.addSpriteFramesWithFile(sheet);
    }
    for (const char* sheet : kBoardSheets) frames.addSpriteFramesWithFile(sheet);
}

void KEPBoardHostLayer::addBackground() {
    auto background = engine::Sprite::create(numbered("UI/gamefield/battle_bg_%i.png", params_.region < 1 ? 1 : params_.region));
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
}

bool KEPBoardHostLayer::onTouchBegan(engine::Touch* touch) {
    // A tapped special bead, a pressed button and a miss all give false. The board has dealt with
    // them on touch-down, and its onTouchEnded, which judges a chain, must not run for them.
    tracking_ = board_->onTouchBegan(touch);
    return tracking_;
}

void KEPBoardHostLayer::onTouchMoved(engine::Touch* touch) {
    if (tracking_) board_->onTouchMoved(touch);
}

void KEPBoardHostLayer::onTouchEnded(engine::Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    board_->onTouchEnded();
}

void KEPBoardHostLayer::playFxParticleBeadToChibi(int count, bool happyTime, bool scoreBoostUsed, bool pink, bool purple) {
    // Counts reports, not beads: a chain of 5 adds one, and so does a combo wave.
    ++chains_;
    battle_->charaAttack(count, happyTime, scoreBoostUsed, pink, purple);
}

void KEPBoardHostLayer::doHappyTime() {
    // Without the match clock the host keeps the happy-time length itself.
    engine::AudioEngine::instance().playBackgroundMusic(kHappyMusic, true);
    // The board sets its happy-time flag after doHappyTime returns, so the end has to come later;
    // ending it inside this call would be overwritten.
    scheduleOnce("endHappyTime", [this](float) { endHappyTime(); }, KEPGlobal::COMBO_HAPPYTIME_DURATION);
}

void KEPBoardHostLayer::endHappyTime() {
    // Until this clears the flag, the board ignores any further happy time that chains earn.
    board_->stopHappyTime();
    engine::AudioEngine::instance().playBackgroundMusic(kMusic, true);
}
