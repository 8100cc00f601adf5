// UiParticleEmitter: playback of a canvas particle emitter.
#include "engine/fx/UiParticleEmitter.h"

#include "engine/core/Scene.h"

namespace engine {

// Drives one simulation on unscaled time, with defaults sized for pixels; enabling can start
// playback but does not stop it.
UiParticleEmitter::UiParticleEmitter()
    : simulation_({.rate = 20, .lifetime = 1, .speed = 200, .maxParticles = 100, .size = 16}) {}

void UiParticleEmitter::OnEnable() {
    if (playOnAwake_) {
        playing_ = true;
    }
}

void UiParticleEmitter::Update() {
    // Stepped while stopped too, so live particles still age and expire.
    simulation_.Step(GetScene().Time().unscaledDeltaTime, playing_);
}

}  // namespace engine
