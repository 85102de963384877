/*
 * Fills in the settings of a slower burst whose particles curve sideways as they spread, and hands
 * them to the particle system's initialiser.
 */
#include "particles/ParticleFlower.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kBurstSeconds = 0.3f;
} // namespace

ParticleEmitterConfig ParticleFlower::preset(int totalParticles) {
    ParticleEmitterConfig c;
    c.totalParticles = std::max(0, totalParticles);
    c.duration = kBurstSeconds;
    // 60 particles over 0.3 s make 200 per second.
    c.emissionRate = float(c.totalParticles) / kBurstSeconds;
    c.autoRemoveOnFinish = true;
    c.life = 1.0f, c.lifeVar = 0.3f;
    c.angle = 90, c.angleVar = 180; // every direction
    c.speed = 70, c.speedVar = 25;
    c.radialAccel = -30, c.radialAccelVar = 10;      // slows as it opens
    c.tangentialAccel = 60, c.tangentialAccelVar = 20; // the spiral
    c.gravity = Vec2(0, -15);
    // At the exact centre a particle has no radial direction, so the spread lets the radial and
    // tangential pushes act from the first step.
    c.posVar = Vec2(6, 6);
    c.startSize = 26, c.startSizeVar = 8;
    c.endSize = 8, c.endSizeVar = 4;
    c.startColor = {1.0f, 0.82f, 0.92f, 1.0f}, c.startColorVar = {0.0f, 0.12f, 0.08f, 0.0f};
    c.endColor = {0.9f, 0.9f, 1.0f, 0.0f}, c.endColorVar = {0.1f, 0.1f, 0.0f, 0.0f};
    c.startSpin = 0, c.startSpinVar = 90;
    // Spins start within -90..90 and end within 90..270, so a particle turns clockwise by 0 to 360
    // degrees over its life.
    c.endSpin = 180, c.endSpinVar = 90;
    return c;
}

RefPtr<ParticleFlower> ParticleFlower::create(const std::string& picture, int totalParticles) {
    return createWith<ParticleFlower>([&](ParticleFlower& s) { return s.initWithConfig(preset(totalParticles), picture); });
}

} // namespace engine
