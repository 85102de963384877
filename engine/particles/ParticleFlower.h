// A soft burst of petals and sparkles: pastel, drifting outwards on a gentle spiral, shrinking
// and fading; the system leaves its parent when the last one is gone.
#pragma once

#include "particles/ParticleSystem.h"

namespace engine {

class ParticleFlower : public ParticleSystem {
public:
    static RefPtr<ParticleFlower> create(const std::string& picture, int totalParticles);
    static ParticleEmitterConfig preset(int totalParticles);
    const char* className() const override { return "ParticleFlower"; }
};

} // namespace engine
