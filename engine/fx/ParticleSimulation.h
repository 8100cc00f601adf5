// ParticleSimulation: the particles of one emitter, emitted at a rate, moved and aged on a clock.
// Positions are relative to the emitter; the renderer places and draws them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

class ParticleSimulation {
public:
    struct Settings {
        float rate = 20;     // particles per second while emitting
        float lifetime = 1;  // seconds each particle lives
        float speed = 1;     // units (world or canvas) per second, in a random ground direction
        int maxParticles = 100;
        float size = 0.1f;
        Color color = Color::White();
    };

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
    };

    ParticleSimulation();
    explicit ParticleSimulation(Settings settings, std::uint32_t seed = 1);

    // Ages and moves the particles by `seconds`, drops the expired ones and, while `emitting`,
    // emits as many as the rate gives (fractions carry over to the next step).
    void Step(float seconds, bool emitting);
    void Clear();

    const std::vector<Particle>& Particles() const { return particles_; }
    const Settings& GetSettings() const { return settings_; }
    void SetSettings(const Settings& settings);

private:
    float NextUnit();

    Settings settings_;
    std::vector<Particle> particles_;
    float pending_ = 0;
    std::uint32_t random_;
};

}  // namespace engine
