// A CPU particle emitter: spawns particles at a rate, moves, colours, sizes and spins them
// over their life and draws each as the system's texture (one drawTexture per particle).
// Randomness comes from lrand48, so a run after srand48(seed) repeats exactly. A missing
// texture is reported by the texture cache; the system then runs but draws nothing.
#pragma once

#include <string>
#include <vector>

#include "nodes/Node.h"
#include "particles/Particle.h"
#include "particles/ParticleEmitterConfig.h"
#include "render/Texture.h"

namespace engine {

class ParticleSystem : public Node {
public:
    /// `picture` is loaded through the director's texture cache.
    static RefPtr<ParticleSystem> create(const ParticleEmitterConfig& config, const std::string& picture);

    const char* className() const override { return "ParticleSystem"; }
    bool initWithConfig(const ParticleEmitterConfig& config, const std::string& picture);

    const ParticleEmitterConfig& config() const { return config_; }
    /// Changes take effect for particles emitted from then on.
    ParticleEmitterConfig& config() { return config_; }
    void setTexture(const RefPtr<Texture>& texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }

    /// Stops emitting; live particles play out.
    void stopSystem() { active_ = false; }
    /// Drops every particle and starts emitting again from time zero.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void update(float dt) override;
    void draw(Renderer* r, const AffineTransform& world, Color4B color) override;

private:
    void emit(float dt);
    void spawn();
    static bool advance(Particle& p, Vec2 gravity, float dt);
    void removeIfFinished();

    ParticleEmitterConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

} // namespace engine
