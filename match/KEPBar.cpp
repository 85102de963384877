/*
 * Draws a frame with a fill inside it and animates the fill's height. The fill's bottom anchor
 * makes a change of vertical scale move its top edge alone, and setVal ends by throwing sparkles
 * at that edge.
 */
#include "match/KEPBar.h"

#include "actions/Actions.h"
#include "particles/ParticleFlower.h"

namespace {
constexpr float kScaleSeconds = 1.0f;
constexpr float kEmptyScale = 0.001f;
constexpr float kEmptyFadeSeconds = 0.1f;
constexpr int kSparkles = 15;
constexpr int kSparkleZ = 99;
} // namespace

engine::RefPtr<KEPBar> KEPBar::create(void*) {
    return engine::createWith<KEPBar>([](KEPBar& b) { return b.init(); });
}

bool KEPBar::init() {
    frame_ = engine::Sprite::create("UI/gamefield/battle_panel_monsterbar.png");
    frame_->setPosition(-frame_->getContentSize().width / 2, 0);
    frame_->setAnchorPoint({0, 0});
    addChild(frame_);
    fill_ = engine::Sprite::create("UI/gamefield/battle_monsterbar.png");
    fill_->setAnchorPoint({0.5f, 0});
    fill_->setPosition(10, 10);
    frame_->addChild(fill_, 1);
    return true;
}

void KEPBar::setVal(float ratio) {
    using namespace engine;
    // A newer value takes over from the height the running scale action has reached.
    fill_->stopAllActions();
    if (ratio > 0) {
        fill_->setOpacity(255);
        fill_->runAction(ScaleTo::create(kScaleSeconds, 1.0f, ratio));
    } else {
        // Nothing in this class shows the fill again, so the bar stays empty even if a later ratio
        // is above 0.
        fill_->setVisible(false);
        fill_->runAction(Sequence::create({ScaleTo::create(kScaleSeconds, 1.0f, kEmptyScale), FadeOut::create(kEmptyFadeSeconds)}));
    }
    sparkle();
}

void KEPBar::sparkle() {
    using namespace engine;
    auto holder = Node::create();
    // Fill and holder are both children of the frame, so the fill's box serves directly as the
    // holder's position.
    Rect box = fill_->boundingBox();
    holder->setPosition(box.midX(), box.maxY());
    if (auto stars = ParticleFlower::create("UI/effects/star_1.png", kSparkles)) holder->addChild(stars);
    frame_->addChild(holder, kSparkleZ);
    holder->runAction(Sequence::create({FadeOut::create(kScaleSeconds), RemoveSelf::create()}));
}
