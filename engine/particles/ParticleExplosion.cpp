/*
 * Fills in the settings of a short radial burst and hands them to the particle system's
 * initialiser, which then runs them like any other config.
 */
#include "particles/ParticleExplosion.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kBurstSeconds = 0.05f;
} // namespace

ParticleEmitterConfig ParticleExplosion::preset(int totalParticles) {
    ParticleEmitterConfig c;
    c.totalParticles = std::max(0, totalParticles);
    c.duration = kBurstSeconds;
    // Fits the whole count into the burst: 100 particles in 0.05 s make 2000 per second.
    c.emissionRate = float(c.totalParticles) / kBurstSeconds;
    c.autoRemoveOnFinish = true;
    c.life = 0.45f, c.lifeVar = 0.15f;
    // 90 plus or minus 180 degrees covers the full circle.
    c.angle = 90, c.angleVar = 180;
    c.speed = 260, c.speedVar = 80;
    // At the middle values a particle loses about 300 * 0.45 = 135 of its 260 points/s before it
    // dies.
    c.radialAccel = -300, c.radialAccelVar = 60; // brakes hard after the pop
    c.startSize = 30, c.startSizeVar = 10;
    c.endSize = 4, c.endSizeVar = 2;
    c.startColor = {1.0f, 0.9f, 0.45f, 1.0f}, c.startColorVar = {0.0f, 0.1f, 0.3f, 0.0f};
    c.endColor = {1.0f, 0.35f, 0.15f, 0.0f}, c.endColorVar = {0.0f, 0.15f, 0.1f, 0.0f};
    c.startSpin = 0, c.startSpinVar = 180;
    c.endSpin = 0, c.endSpinVar = 360;
    return c;
}

RefPtr<ParticleExplosion> ParticleExplosion::create(const std::string& picture, int totalParticles) {
    return createWith<ParticleExplosion>(
        [&](ParticleExplosion& s) { return s.initWithConfig(preset(totalParticles), picture); });
}

} // namespace engine
