/*
 * Builds a node around one child sprite and a frame animation, then plays that animation either
 * once or without end. initWithData makes both members, so the run methods may be called only on
 * an effect that createWithData returned.
 */
#include "match/KEPEffect.h"

#include "actions/Actions.h"
#include "app/KEPGlobal.h"

namespace {
constexpr float kSecondsPerFrame = 0.1f;
}

engine::RefPtr<KEPEffect> KEPEffect::createWithData(const std::string& name, int frames, engine::Vec2 position) {
    return engine::createWith<KEPEffect>([&](KEPEffect& e) { return e.initWithData(name, frames, position); });
}

bool KEPEffect::initWithData(const std::string& name, int frames, engine::Vec2 position) {
    if (frames <= 0) return false;
    sprite_ = engine::Sprite::createWithSpriteFrameName(name + "_0.png");
    sprite_->setPosition(position);
    sprite_->setScale(KEPGlobal::scaleFactor);
    addChild(sprite_);
    // Frame numbers start at 0, so a count of 3 plays _0 to _2, 0.3 seconds in all.
    animation_ = engine::Animation::createWithFramePattern(name + "_%d.png", 0, frames - 1, kSecondsPerFrame);
    return true;
}

void KEPEffect::runFxSequenceAction() {
    using namespace engine;
    sprite_->runAction(Sequence::create({Animate::create(animation_), CallFunc::create([this] {
                                             sprite_->stopAllActions();
                                             sprite_->setVisible(false);
                                             removeFromParent();
                                         })}));
}

void KEPEffect::runFxWithLoop() {
    sprite_->runAction(engine::RepeatForever::create(engine::Animate::create(animation_)));
}
