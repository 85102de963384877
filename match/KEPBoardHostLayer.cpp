#include "match/KEPBoardHostLayer.h"

#include <cstdio>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "director/Director.h"

using engine::RefPtr;

namespace {
constexpr int kRegions = 9;
constexpr int kBoardZ = 1;
constexpr int kReadoutZ = 5;
const char* const kReadoutFont = "fonts/Cutie Patootie.ttf";
const char* const kNumberFont = "fonts/aklatan.ttf";
const char* const kMusic = "bgm/bgm_1.mp3";
} // namespace

RefPtr<engine::Scene> KEPBoardHostLayer::scene(int region) {
    auto s = engine::Scene::create();
    s->addChild(create(region));
    return s;
}

RefPtr<KEPBoardHostLayer> KEPBoardHostLayer::create(int region) {
    return engine::createWith<KEPBoardHostLayer>([&](KEPBoardHostLayer& l) { return l.initWithRegion(region); });
}

bool KEPBoardHostLayer::initWithRegion(int region) {
    if (!Layer::init()) return false;
    if (region < 1 || region > kRegions) region = 1;
    auto& frames = engine::Director::instance().spriteFrameCache();
    frames.removeSpriteFrames();
    for (const char* sheet : {"beads.plist", "puff.plist", "light.plist"}) frames.addSpriteFramesWithFile(sheet);

    char bg[64];
    std::snprintf(bg, sizeof bg, "UI/gamefield/battle_bg_%i.png", region);
    auto background = engine::Sprite::create(bg);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);

    board_ = KEPBoardNode::createBoardNode(false, false, false, 0);
    board_->setBoardRect(0, 0, 640, 690);
    addChild(board_, kBoardZ);
    buildReadout();

    auto& audio = engine::AudioEngine::instance();
    audio.setEffectsVolume(KEPGlobal::SFX_VOL);
    audio.setBackgroundMusicVolume(KEPGlobal::BGM_VOL);
    audio.playBackgroundMusic(kMusic, true);
    setTouchEnabled(true);
    return true;
}

void KEPBoardHostLayer::buildReadout() {
    auto panel = engine::Sprite::create("UI/gamefield/score_panel.png");
    panel->setPosition(320, 860);
    addChild(panel, kReadoutZ);
    beadsLabel_ = engine::Label::create("0", kNumberFont, 40);
    beadsLabel_->setColor(engine::Color3B(250, 112, 120));
    beadsLabel_->enableShadow(engine::Size(3, -3), 0.6f, engine::Color3B(90, 40, 60));
    beadsLabel_->setPosition(320, 864);
    addChild(beadsLabel_, kReadoutZ + 1);
    chainsLabel_ = engine::Label::create("Draw a chain of three or more!", kReadoutFont, 30);
    chainsLabel_->setColor(engine::Color3B(255, 255, 255));
    chainsLabel_->enableShadow(engine::Size(2, -2), 0.6f, engine::Color3B(90, 40, 60));
    chainsLabel_->setPosition(320, 790);
    addChild(chainsLabel_, kReadoutZ);
}

void KEPBoardHostLayer::updateReadout() {
    beadsLabel_->setString(std::to_string(beads_));
    char text[64];
    std::snprintf(text, sizeof text, chains_ == 1 ? "%d chain" : "%d chains", chains_);
    chainsLabel_->setString(text);
    beadsLabel_->stopAllActions();
    beadsLabel_->setScale(1.0f);
    beadsLabel_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.08f, 1.25f), engine::ScaleTo::create(0.12f, 1.0f)}));
}

bool KEPBoardHostLayer::onTouchBegan(engine::Touch* touch) {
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

void KEPBoardHostLayer::playFxParticleBeadToChibi(int count, bool, bool, bool, bool) {
    beads_ += count;
    ++chains_;
    updateReadout();
}
