// One live particle, in the emitter's node space.
#pragma once

#include "math/Color.h"
#include "math/Vec2.h"

namespace engine {

struct Particle {
    Vec2 pos;
    Vec2 velocity; ///< points/s
    float radialAccel = 0, tangentialAccel = 0;
    Color4F color, deltaColor; ///< delta per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0; ///< degrees clockwise
    float timeToLive = 0;
};

} // namespace engine
