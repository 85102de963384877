/*
 * Groups a panel and a bead under one node, so that moving the node carries both. Starting low and
 * sliding away are just changes to the node's y, and the hit test subtracts the node's position so
 * that it follows them.
 */
#include "match/KEPPowerUpButton.h"

#include "actions/Actions.h"
#include "app/KEPGlobal.h"

namespace {
const char* const kPanelPicture = "UI/gamefield/battle_panel_powerup.png";
constexpr float kButtonBelowPanelCentre = 13;
constexpr float kHiddenShare = 0.65f;      // share of the panel height below the screen edge
constexpr float kUnboughtExtraDrop = 13;
constexpr float kUsedExtraDrop = 10;
constexpr float kUsedSlideSeconds = 0.5f;
const engine::Color3B kUsedTint(166, 166, 166);
} // namespace

engine::RefPtr<KEPPowerUpButton> KEPPowerUpButton::createWithKind(int kind, float centreX, bool bought) {
    return engine::createWith<KEPPowerUpButton>([&](KEPPowerUpButton& b) { return b.initWithKind(kind, centreX, bought); });
}

bool KEPPowerUpButton::initWithKind(int kind, float centreX, bool bought) {
    if (kind < 8 || kind > 10) return false;
    kind_ = kind;
    bought_ = bought;
    panel_ = engine::Sprite::create(kPanelPicture);
    panel_->setScale(KEPGlobal::scaleFactor);
    // Half the scaled height rests the panel's bottom edge on the node's y 0: 200 high at scale 1
    // gives centre 100 and button 87.
    const float panelCentreY = panel_->getContentSize().height * KEPGlobal::scaleFactor * 0.5f;
    panel_->setPosition(centreX, panelCentreY);
    addChild(panel_);
    button_ = KEPBead::createWithData(engine::Vec2(centreX, panelCentreY - kButtonBelowPanelCentre), true, kind);
    if (!button_) return false;
    addChild(button_);
    if (!bought_) setPositionY(-(kHiddenShare * panel_->getContentSize().height + kUnboughtExtraDrop));
    return true;
}

bool KEPPowerUpButton::containsPoint(engine::Vec2 boardPoint) const {
    // The sprite's box is relative to the bead, so both parent offsets come off first.
    const engine::Vec2 local = boardPoint - getPosition() - button_->getPosition();
    return button_->getSprite()->boundingBox().contains(local);
}

void KEPPowerUpButton::markUsed() {
    // Set before the slide starts, so canReact() is already false while the button moves.
    used_ = true;
    button_->getSprite()->setColor(kUsedTint);
    // A 200 high panel at scale 1 drops 0.65 * 200 + 10 = 140 from wherever the node stands.
    const float drop = kHiddenShare * panel_->getContentSize().height * KEPGlobal::scaleFactor + kUsedExtraDrop;
    runAction(engine::MoveBy::create(kUsedSlideSeconds, engine::Vec2(0, -drop)));
}
