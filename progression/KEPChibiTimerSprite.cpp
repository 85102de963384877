/*
 * Builds a node from a base picture and a progress bar, both standing on the node's origin by
 * their bottom centre so that they coincide. setCounter then drives the bar and the visibility
 * together, and needs initByFile to have succeeded because it uses the bar unchecked.
 */
#include "progression/KEPChibiTimerSprite.h"

#include "progression/SleepCountdown.h"

namespace {
const engine::Color3B kBarTint{166, 166, 166};
constexpr int kBarZ = 1;
} // namespace

engine::RefPtr<KEPChibiTimerSprite> KEPChibiTimerSprite::createByFile(const char* basePicture, const char* barPicture) {
    return engine::createWith<KEPChibiTimerSprite>(
        [&](KEPChibiTimerSprite& t) { return t.initByFile(basePicture, barPicture); });
}

bool KEPChibiTimerSprite::initByFile(const char* basePicture, const char* barPicture) {
    if (!basePicture || !barPicture || !init()) return false;
    base_ = engine::Sprite::create(basePicture);
    bar_ = engine::ProgressTimer::create(engine::Sprite::create(barPicture));
    if (!base_ || !bar_) return false;
    base_->setAnchorPoint({0.5f, 0});
    base_->setPosition(0, 0);
    addChild(base_);
    // Fills from the bottom edge and shrinks downwards as the percentage falls.
    bar_->setColor(kBarTint);
    bar_->setMidpoint({0, 0});
    // The rate is vertical alone, so the bar keeps its full width while its height follows the
    // percentage.
    bar_->setBarChangeRate({0, 1});
    bar_->setAnchorPoint({0.5f, 0});
    bar_->setPosition(0, 0);
    bar_->setPercentage(0);
    addChild(bar_, kBarZ);
    setVisible(false);
    return true;
}

void KEPChibiTimerSprite::setCounter(int value, int maximum) {
    const int percent = SleepCountdown::percentage(value, maximum);
    bar_->setPercentage(float(percent));
    // Visibility follows the whole-number percentage, so bar and node cannot disagree.
    setVisible(percent > 0);
}
