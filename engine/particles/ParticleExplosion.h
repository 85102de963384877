// A quick, bright radial burst: every particle leaves at once, fast, and is gone within about
// half a second; the system then leaves its parent.
#pragma once

#include "particles/ParticleSystem.h"

namespace engine {

class ParticleExplosion : public ParticleSystem {
public:
    static RefPtr<ParticleExplosion> create(const std::string& picture, int totalParticles);
    static ParticleEmitterConfig preset(int totalParticles);
    const char* className() const override { return "ParticleExplosion"; }
};

} // namespace engine
