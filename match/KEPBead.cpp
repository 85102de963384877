/*
 * Builds a bead's picture as a child sprite and animates it. Both init paths put the scene
 * position on the sprite, not on the node, and store the kind in the node's tag, which later picks
 * the picture and glow frames. Drops and glow run as separate actions on that sprite, so they can
 * overlap. The logical cell changes at once while the picture catches up, and the moving flag
 * covers the gap.
 */
#include "match/KEPBead.h"

#include <cstdlib>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"

namespace {
/// Picture of each special kind 1..10: atlas frame stems for the kinds on the grid, image files
/// for happy time and the power-up buttons.
struct SpecialPicture {
    const char* name;
    bool frame;
    int frames; ///< frames of the glow animation (atlas kinds only)
};
// Indexed directly by kind, so the order matters; the blank first entry stands for kind 0, which
// takes its picture from its colour instead.
constexpr SpecialPicture kSpecialPictures[] = {
    {"", false, 0},
    {"bomb_area", true, 4},  {"rem_token", true, 5},  {"bomb_ver", true, 4},
    {"bomb_hor", true, 4},   {"two_token", true, 4},  {"one_token", true, 5},
    {"bomb_happy_time.png", false, 0}, {"bomb_freeze.png", false, 0},
    {"score_booster.png", false, 0},   {"add_time.png", false, 0},
};
constexpr float kGlowSecondsPerFrame = 0.05f;
constexpr float kGlowPauseSeconds = 1.0f;
constexpr float kDropSecondsPerCell = 0.075f;
constexpr float kBounceHeight = 20;
constexpr float kBounceSeconds = 0.1f;
constexpr float kSpecialSettleSeconds = 0.25f;
constexpr int kDropActionTag = 1; ///< the drop, so that a new one can replace it (the glow keeps running)
} // namespace

engine::RefPtr<KEPBead> KEPBead::createWithData(engine::Vec2 scenePos, bool special, int kind) {
    return engine::createWith<KEPBead>([&](KEPBead& b) { return b.initWithData(scenePos, special, kind); });
}

engine::RefPtr<KEPBead> KEPBead::createNormal(engine::Vec2 scenePos, int colour) {
    return engine::createWith<KEPBead>([&](KEPBead& b) { return b.initNormal(scenePos, colour); });
}

bool KEPBead::initWithData(engine::Vec2 scenePos, bool isSpecial, int kind) {
    // The flag and the kind must agree: (true, 0) and (false, 3) both fail. The range check also
    // keeps the table lookup below in bounds.
    if (kind < 0 || kind > 10 || (isSpecial != (kind != 0))) return false;
    // Special beads draw a colour too, so each successful call uses up one random number whatever
    // the kind.
    indexColor = int(lrand48() % KEPGlobal::maxBeadsCol);
    special = isSpecial;
    // Must come before loadBombAnim(), which reads the kind back from the tag.
    setTag(kind);
    if (!special) {
        sprite = engine::Sprite::createWithSpriteFrameName(std::string(KEPGlobal::beadNames[size_t(indexColor)]) + "_0.png");
    } else {
        const SpecialPicture& p = kSpecialPictures[kind];
        sprite = p.frame ? engine::Sprite::createWithSpriteFrameName(std::string(p.name) + "_0.png") : engine::Sprite::create(p.name);
    }
    sprite->setPosition(scenePos);
    sprite->setScale(KEPGlobal::scaleFactor);
    addChild(sprite);
    if (special && kSpecialPictures[kind].frame) {
        loadBombAnim();
        runGlowAnim();
    }
    return true;
}

void KEPBead::loadBombAnim() {
    const SpecialPicture& p = kSpecialPictures[getKind()];
    // The last frame index is inclusive: 4 frames run from _0 to _3.
    bombAnim = engine::Animation::createWithFramePattern(std::string(p.name) + "_%d.png", 0, p.frames - 1,
                                                         kGlowSecondsPerFrame);
}

void KEPBead::runGlowAnim() {
    using namespace engine;
    if (!bombAnim) return;
    auto once = Animate::create(bombAnim);
    if (!once) return; // no frames in the cache: the bead keeps its still picture
    // One round with 5 frames lasts 5 x 0.05 + 1.0 = 1.25 s.
    sprite->runAction(RepeatForever::create(Sequence::create({once, DelayTime::create(kGlowPauseSeconds)})));
}

bool KEPBead::initNormal(engine::Vec2 scenePos, int colour) {
    if (colour < 0 || colour >= int(KEPGlobal::beadNames.size())) return false;
    indexColor = colour;
    setTag(0);
    sprite = engine::Sprite::createWithSpriteFrameName(std::string(KEPGlobal::beadNames[size_t(colour)]) + "_0.png");
    sprite->setPosition(scenePos);
    sprite->setScale(KEPGlobal::scaleFactor);
    addChild(sprite);
    return true;
}

engine::Vec2 KEPBead::getSpritePosition() const { return sprite->getPosition() + getPosition(); }

void KEPBead::showFrame(int glow) {
    // Special pictures have no colour glow frames, so the call leaves them unchanged.
    if (special) return;
    sprite->setSpriteFrame(std::string(KEPGlobal::beadNames[size_t(indexColor)]) + "_" + std::to_string(glow) + ".png");
}

void KEPBead::showFullGlow() { showFrame(2); }
void KEPBead::removeGlow() { showFrame(0); }

void KEPBead::moveBead(engine::Vec2 delta, engine::Vec2 target, float rows) {
    using namespace engine;
    // Stopping the old drop also drops its final callback, so moving stays true until the new drop
    // ends.
    if (moving) sprite->stopActionByTag(kDropActionTag);
    moving = true;
    newCoord = target;
    beadCoord = target;
    // The two bounce moves cancel out, leaving the picture exactly `delta` away. Two rows take
    // 0.15 + 0.2 = 0.35 s, or 0.6 s for a special bead.
    std::vector<RefPtr<FiniteTimeAction>> steps = {
        MoveBy::create(rows * kDropSecondsPerCell, delta),
        MoveBy::create(kBounceSeconds, Vec2(0, kBounceHeight)),
        MoveBy::create(kBounceSeconds, Vec2(0, -kBounceHeight)),
    };
    if (special) steps.push_back(DelayTime::create(kSpecialSettleSeconds));
    steps.push_back(CallFunc::create([this] { moving = false; }));
    auto drop = Sequence::create(steps);
    drop->setTag(kDropActionTag);
    sprite->runAction(drop);
}
