// RegisterFxComponents: the template names and JSON fields of the effect components.
//   {"type": "ParticleSystem", "playOnAwake": false, "rate": 20, "lifetime": 1, "speed": 1,
//    "maxParticles": 100, "size": 0.1, "color": [1, 1, 1, 1]}
//   {"type": "UiParticleEmitter", ...the same fields, speed and size in canvas pixels}
//   {"type": "Animator", "bools": {"Open": false, ...}}
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "ParticleSystem", "UiParticleEmitter" and "Animator".
void RegisterFxComponents(ComponentRegistry& registry);

}  // namespace engine
