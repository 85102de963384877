// What a particle emitter makes: how many, how often, for how long, and how each particle
// starts and ends. "Var" fields are the half-width of a uniform random spread around the
// value. Units: seconds, design points, degrees (angles counter-clockwise from +x, spins
// clockwise like node rotation), colours 0..1.
#pragma once

#include "math/Color.h"
#include "math/Vec2.h"

namespace engine {

struct ParticleEmitterConfig {
    static constexpr float kForever = -1;

    int totalParticles = 50; ///< most particles alive at once
    float emissionRate = 10; ///< particles per second
    float duration = kForever; ///< seconds of emission; kForever never stops
    bool autoRemoveOnFinish = false; ///< leave the parent once emission stopped and all died

    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 50, speedVar = 0;
    Vec2 gravity; ///< points/s^2
    float radialAccel = 0, radialAccelVar = 0;         ///< away from the emitter, points/s^2
    float tangentialAccel = 0, tangentialAccelVar = 0; ///< counter-clockwise around it
    Vec2 posVar; ///< spawn offset spread

    float startSize = 16, startSizeVar = 0; ///< diameter in points
    float endSize = 16, endSizeVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
};

} // namespace engine
