/*
 * Runs the strip and the caption as two separate action sequences on the same clock. initWithData
 * makes both sprites first and fails if either cannot be made, then places and starts them. The
 * last step of the strip's sequence takes the banner off its parent.
 */
#include "match/KEPBanner.h"

#include "actions/Actions.h"
#include "app/KEPGlobal.h"

using engine::RefPtr;
using engine::Vec2;

namespace {
const char* const kStrip = "UI/effects/effects_bg.png";
constexpr float kStartHeight = 380;
constexpr float kSlide = 0.5f, kStay = 2.0f;
constexpr float kCaptionFade = 0.2f, kCaptionStay = 1.6f;
} // namespace

RefPtr<KEPBanner> KEPBanner::createWithData(const std::string& caption, float height) {
    return engine::createWith<KEPBanner>([&](KEPBanner& b) { return b.initWithData(caption, height); });
}

bool KEPBanner::initWithData(const std::string& caption, float height) {
    strip_ = engine::Sprite::create(kStrip);
    caption_ = engine::Sprite::create(caption);
    if (!strip_ || !caption_) return false;
    addChild(strip_);
    addChild(caption_);
    runStrip(height);
    caption_->setPosition(KEPGlobal::screenSize.width / 2, height);
    runCaption();
    return true;
}

void KEPBanner::runStrip(float height) {
    using namespace engine;
    const float width = KEPGlobal::screenSize.width;
    const float half = strip_->getContentSize().width / 2;
    // Half its width left of the edge, so it starts just out of sight; the way out ends at width +
    // half for the same reason.
    strip_->setPosition(-half, kStartHeight);
    // 0.5 + 2 + 0.5 seconds make up kLength.
    strip_->runAction(Sequence::create({MoveTo::create(kSlide, Vec2(width / 2, height)), DelayTime::create(kStay),
                                        MoveTo::create(kSlide, Vec2(width + half, height)),
                                        CallFunc::create([this] { removeFromParent(); })}));
}

void KEPBanner::runCaption() {
    using namespace engine;
    // Waits out the 0.5 s slide, then 0.2 + 1.6 + 0.2 seconds fill the strip's 2 s stay.
    caption_->setOpacity(0);
    caption_->runAction(Sequence::create({DelayTime::create(kSlide), FadeIn::create(kCaptionFade),
                                          DelayTime::create(kCaptionStay), FadeOut::create(kCaptionFade)}));
}
