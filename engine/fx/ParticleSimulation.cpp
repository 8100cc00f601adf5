// ParticleSimulation: emission, motion and expiry of particles.
#include "engine/fx/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ParticleSimulation::ParticleSimulation() : ParticleSimulation(Settings{}) {}

ParticleSimulation::ParticleSimulation(Settings settings, std::uint32_t seed)
    : random_(seed == 0 ? 1 : seed) {
    SetSettings(settings);
}

// Room for the most particles is taken when the emitter is built, so emitting never allocates.
void ParticleSimulation::SetSettings(const Settings& settings) {
    settings_ = settings;
    particles_.reserve(static_cast<std::size_t>(std::max(0, settings_.maxParticles)));
}

float ParticleSimulation::NextUnit() {
    // xorshift32: cheap, deterministic per emitter, so runs and pictures repeat exactly.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulation::Step(float seconds, bool emitting) {
    const float dt = std::max(0.0f, seconds);
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= settings_.lifetime; });
    if (!emitting) {
        pending_ = 0;
        return;
    }
    pending_ += settings_.rate * dt;
    const auto limit = static_cast<std::size_t>(std::max(0, settings_.maxParticles));
    while (pending_ >= 1) {
        pending_ -= 1;
        if (particles_.size() >= limit) {
            continue;
        }
        const float angle = NextUnit() * 2 * std::numbers::pi_v<float>;
        particles_.push_back(
            {{}, {std::cos(angle) * settings_.speed, std::sin(angle) * settings_.speed, 0}, 0});
    }
}

void ParticleSimulation::Clear() {
    particles_.clear();
    pending_ = 0;
}

}  // namespace engine
