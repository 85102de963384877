/*
 * Simulates particles in the emitter's node space and draws them with one texture. update() emits
 * first and then advances the live particles, so a new one already moves in the frame it is born,
 * and at the end the system may remove itself. spawn() rolls the random values once and turns
 * start and end values into changes per second, which advance() applies. Gravity is read from the
 * config each frame, so a change to it also bends the paths of live particles.
 */
#include "particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "director/Director.h"
#include "render/Renderer.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 0.017453292519943295f;

/// Uniform in [-1, 1).
float randomMinus1To1() { return float(double(lrand48()) / 1073741824.0 - 1.0); }

// A value of 50 with a var of 10 gives 40 to 60.
float spread(float value, float var) { return value + var * randomMinus1To1(); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F spreadColor(const Color4F& c, const Color4F& var) {
    return {clamp01(spread(c.r, var.r)), clamp01(spread(c.g, var.g)), clamp01(spread(c.b, var.b)),
            clamp01(spread(c.a, var.a))};
}

/// Maps the texture's w x h quad to a square of `size` points centred on the particle.
AffineTransform particleTransform(const Particle& p, float w, float h) {
    // A size of 16 on a texture 64 wide gives a scale of 0.25. A zero width gives scale 0 instead
    // of a division by zero.
    const float s = w > 0 ? p.size / w : 0;
    // Rotation is in degrees clockwise, while cos and sin turn counter-clockwise with y up, hence
    // the minus.
    const float rad = -p.rotation * kRadiansPerDegree;
    const float cs = std::cos(rad) * s, sn = std::sin(rad) * s;
    AffineTransform t{cs, sn, -sn, cs, 0, 0};
    // Puts the turned and scaled centre of the quad on the particle's position, so that it spins
    // about its middle.
    t.tx = p.pos.x - (t.a * w + t.c * h) * 0.5f;
    t.ty = p.pos.y - (t.b * w + t.d * h) * 0.5f;
    return t;
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const ParticleEmitterConfig& config, const std::string& picture) {
    return createWith<ParticleSystem>([&](ParticleSystem& s) { return s.initWithConfig(config, picture); });
}

bool ParticleSystem::initWithConfig(const ParticleEmitterConfig& config, const std::string& picture) {
    config_ = config;
    if (!picture.empty()) texture_ = Director::instance().textureCache().addImage(picture);
    // A negative count is raised to 0 first, as it would become a huge number when converted to
    // size_t.
    particles_.reserve(size_t(std::max(0, config_.totalParticles)));
    scheduleUpdate(); // paused until the system enters the running scene
    return true;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
}

void ParticleSystem::update(float dt) {
    emit(dt);
    for (size_t i = 0; i < particles_.size();) {
        if (advance(particles_[i], config_.gravity, dt)) {
            ++i;
        } else {
            // The last particle takes the dead one's place, which saves shifting the rest but
            // changes the draw order. The index stays put because the moved particle has not been
            // advanced yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
    removeIfFinished();
}

void ParticleSystem::emit(float dt) {
    if (!active_) return;
    const size_t total = size_t(std::max(0, config_.totalParticles));
    if (config_.emissionRate > 0) {
        const float interval = 1.0f / config_.emissionRate;
        // The counter holds time not yet turned into particles: at rate 10, a dt of 0.25 spawns
        // two and carries 0.05 over. No time is added while the system is full, so a long full
        // spell does not end in a sudden flood.
        if (particles_.size() < total) emitCounter_ += dt;
        while (particles_.size() < total && emitCounter_ > interval) {
            spawn();
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // Checked after spawning, so the frame that passes the duration still emits. A burst shorter
    // than one frame would otherwise produce nothing.
    if (config_.duration != ParticleEmitterConfig::kForever && config_.duration < elapsed_) stopSystem();
}

void ParticleSystem::spawn() {
    const ParticleEmitterConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, spread(c.life, c.lifeVar));
    p.pos = Vec2(c.posVar.x * randomMinus1To1(), c.posVar.y * randomMinus1To1());
    const float angle = spread(c.angle, c.angleVar) * kRadiansPerDegree;
    const float speed = spread(c.speed, c.speedVar);
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);
    const Color4F start = spreadColor(c.startColor, c.startColorVar), end = spreadColor(c.endColor, c.endColorVar);
    const float startSize = std::max(0.0f, spread(c.startSize, c.startSizeVar));
    const float endSize = std::max(0.0f, spread(c.endSize, c.endSizeVar));
    const float startSpin = spread(c.startSpin, c.startSpinVar), endSpin = spread(c.endSpin, c.endSpinVar);
    // A life of 2 s turns a size change from 16 to 8 into -4 per second. A zero life gives zero
    // rates instead of infinite ones, and advance() drops that particle on its first step.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0;
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * perSecond;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;
    particles_.push_back(p);
}

// Radial acceleration pushes along the direction from the emitter, tangential turns it
// counter-clockwise; false once the particle's life is over.
bool ParticleSystem::advance(Particle& p, Vec2 gravity, float dt) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) return false;
    const float dist = p.pos.length();
    // A particle exactly on the emitter has no direction, so both pushes are zero there and only
    // gravity acts.
    const Vec2 radial = dist > 0 ? p.pos / dist : Vec2();
    const Vec2 tangential(-radial.y, radial.x);
    p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity) * dt;
    // Uses the velocity just updated; swapping the two steps would change the paths.
    p.pos += p.velocity * dt;
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

void ParticleSystem::removeIfFinished() {
    // Waits for both the end of emission and the last death, since an emitter may be empty for a
    // moment between spawns.
    if (active_ || !particles_.empty() || !config_.autoRemoveOnFinish || !getParent()) return;
    unscheduleUpdate();
    removeFromParent();
}

void ParticleSystem::draw(Renderer* r, const AffineTransform& world, Color4B color) {
    if (!texture_ || color.a == 0) return;
    const float w = float(texture_->width()), h = float(texture_->height());
    const Rect src(0, 0, w, h);
    for (const Particle& p : particles_) {
        // The node's colour is in bytes and the particle's in 0..1, so a particle alpha of 0.5
        // under a node alpha of 128 comes to about 0.25.
        const Color4B c = Color4F(p.color.r * color.r / 255.0f, p.color.g * color.g / 255.0f,
                                  p.color.b * color.b / 255.0f, p.color.a * color.a / 255.0f)
                              .toBytes();
        if (c.a == 0 || p.size <= 0) continue;
        r->drawTexture(texture_.get(), src, world * particleTransform(p, w, h), false, false, c);
    }
}

} // namespace engine
