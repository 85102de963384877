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
};
constexpr SpecialPicture kSpecialPictures[] = {
    {"", false},
    {"bomb_area", true},  {"rem_token", true},  {"bomb_ver", true},          {"bomb_hor", true},
    {"two_token", true},  {"one_token", true},  {"bomb_happy_time.png", false}, {"bomb_freeze.png", false},
    {"score_booster.png", false}, {"add_time.png", false},
};
constexpr float kDropSecondsPerCell = 0.075f;
constexpr float kBounceHeight = 20;
constexpr float kBounceSeconds = 0.1f;
constexpr float kSpecialSettleSeconds = 0.25f;
} // namespace

engine::RefPtr<KEPBead> KEPBead::createWithData(engine::Vec2 scenePos, bool special, int kind) {
    return engine::createWith<KEPBead>([&](KEPBead& b) { return b.initWithData(scenePos, special, kind); });
}

engine::RefPtr<KEPBead> KEPBead::createNormal(engine::Vec2 scenePos, int colour) {
    return engine::createWith<KEPBead>([&](KEPBead& b) { return b.initNormal(scenePos, colour); });
}

bool KEPBead::initWithData(engine::Vec2 scenePos, bool isSpecial, int kind) {
    if (kind < 0 || kind > 10 || (isSpecial != (kind != 0))) return false;
    indexColor = int(lrand48() % KEPGlobal::maxBeadsCol);
    special = isSpecial;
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
    return true;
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
    if (special) return;
    sprite->setSpriteFrame(std::string(KEPGlobal::beadNames[size_t(indexColor)]) + "_" + std::to_string(glow) + ".png");
}

void KEPBead::showFullGlow() { showFrame(2); }
void KEPBead::removeGlow() { showFrame(0); }

void KEPBead::moveBead(engine::Vec2 delta, engine::Vec2 target, int cells) {
    using namespace engine;
    if (moving) return;
    moving = true;
    newCoord = target;
    beadCoord = target;
    std::vector<RefPtr<FiniteTimeAction>> steps = {
        MoveBy::create(float(cells) * kDropSecondsPerCell, delta),
        MoveBy::create(kBounceSeconds, Vec2(0, kBounceHeight)),
        MoveBy::create(kBounceSeconds, Vec2(0, -kBounceHeight)),
    };
    if (special) steps.push_back(DelayTime::create(kSpecialSettleSeconds));
    steps.push_back(CallFunc::create([this] { moving = false; }));
    sprite->runAction(Sequence::create(steps));
}
